// Fuzz target: the window size the command line asks for. The input is one
// command line in an allocation of exactly its bytes and a closing NUL, so
// a read past its end is caught however long a run of digits or blanks it
// holds. The same bytes, split at their NULs, are also the words of the
// Linux game's command line, whose remaining text is what the game reads
// its size from.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "fuzz_check.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/scale.h"

namespace {

constexpr std::int64_t DefaultSize = 64;
constexpr std::int64_t SmallestSize = 48;
constexpr int Decimal = 10;

// The size as the C library reads the first number of the line (blanks,
// an optional sign, digits), a number beyond the 32-bit range counting as
// the nearest 32-bit value; then raised to the smallest and made even.
std::int32_t LibrarySize(const char* line) {
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(line, &end, Decimal);
    std::int64_t n = DefaultSize;
    if (end != line) {
        n = std::clamp<long long>(read, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
    }
    n = std::max(n, SmallestSize);
    return static_cast<std::int32_t>(n / 2 * 2);
}

void CheckSize(const char* line) {
    const std::int32_t size = WindowSizeFromCommandLine(line);
    fuzz::Require(size >= SmallestSize && size % 2 == 0,
                  "the window size is even and at least the smallest");
    fuzz::Require(size == LibrarySize(line),
                  "the size is the line's first number as the C library reads it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto line = std::make_unique<char[]>(size + 1);
    std::memcpy(line.get(), data, size);
    line[size] = '\0';
    CheckSize(line.get());

    // The words after the program's name, each ending at a NUL of the input
    // or at its end.
    std::vector<std::string> words{"zumiasteroids"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (size > 0) words.push_back(std::move(word));
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    // Words that are no options, joined by single spaces, are what the
    // game reads.
    bool noOptions = true;
    std::string joined;
    for (std::size_t i = 1; i < words.size(); ++i) {
        noOptions = noOptions && !words[i].starts_with("--");
        if (i > 1) joined += ' ';
        joined += words[i];
    }

    using platform::sdl::CommandLine;
    const CommandLine parsed =
        platform::sdl::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    switch (parsed.action) {
        case CommandLine::Action::RunGame:
            fuzz::Require(!parsed.scale || (*parsed.scale >= platform::sdl::SmallestScale &&
                                            *parsed.scale <= platform::sdl::LargestScale),
                          "a scale the game runs with is one it offers");
            if (noOptions) {
                fuzz::Require(LibrarySize(parsed.gameText.c_str()) == LibrarySize(joined.c_str()),
                              "without options the words give the size they give joined");
            }
            CheckSize(parsed.gameText.c_str());
            break;
        case CommandLine::Action::Refuse:
            fuzz::Require(!parsed.error.empty(), "a refused command line says why");
            break;
        case CommandLine::Action::ShowHelp:
        case CommandLine::Action::ShowVersion:
            break;
    }
    return 0;
}
