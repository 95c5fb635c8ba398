#pragma once

// What the fuzz targets share: a property that fails says which one it was
// and stops the run at once, so the fuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}

}  // namespace fuzz
