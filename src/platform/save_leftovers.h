#pragma once

// What both file backends know of the files a save writes beside the file it
// replaces: their names, and when one that is still there belongs to a save
// that was killed rather than to one going on.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

// A save writes "<name>.<word>.new" beside the file, the word of letters and
// digits unique to that save; saves of earlier versions used their process
// id as the word.
inline constexpr std::string_view SaveFileSuffix = ".new";

// A save takes milliseconds; a save's file untouched for this long belongs to
// a save that was killed before its move.
inline constexpr int SaveLeftoverAgeSeconds = 60;

// True for "<base>.<letters and digits>.new".
inline bool IsSaveFileName(std::string_view entry, std::string_view base) {
    const std::size_t fixed = base.size() + 1 + SaveFileSuffix.size();
    if (entry.size() <= fixed || !entry.starts_with(base) || entry[base.size()] != '.' ||
        !entry.ends_with(SaveFileSuffix)) {
        return false;
    }
    const std::string_view word = entry.substr(base.size() + 1, entry.size() - fixed);
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace platform
