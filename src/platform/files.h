#pragma once

// Files: the program's own executable and the score file in the current
// directory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The path of the running program's executable, or none. Used to hash it.
std::optional<std::string> ProgramPath();

// The first bytes of a plain file, at most `maxBytes`; none when it cannot be
// opened or read, or is not a plain file (a folder, pipe or device). Never
// waits on a pipe. Called by the score table's load.
std::optional<std::vector<std::uint8_t>> ReadFileStart(const char* name, std::size_t maxBytes);

// Replaces the file with these bytes in one step: they are written beside it
// under a name no other save holds and moved over it, so a crash, a full disk
// or the file size limit midway leaves the old file whole, and a link of that
// name is replaced, not written through. The new file keeps the old one's
// permissions. Where the folder refuses new files, the file is written in
// place instead. What is there stays as it is unless it is a plain file the
// user may read and write. Files of a save's name left by saves that were
// killed are removed once they are old. False on failure, the old file then
// as it was. Called by the score table's save.
bool ReplaceFile(const char* name, std::span<const std::uint8_t> bytes);

}  // namespace platform
