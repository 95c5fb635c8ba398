// Files of the Windows game: its own executable and the score file.

#include <string>

#include "platform/files.h"
#include "platform/save_leftovers.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/win32.h"

namespace platform {

std::optional<std::string> ProgramPath() {
    // The path may be longer than MAX_PATH: grow until it fits.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::nullopt;
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::optional<std::vector<std::uint8_t>> ReadFileStart(const char* name, std::size_t maxBytes) {
    const win32::FileHandle file = win32::FileHandle::OpenForReading(name);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(maxBytes);
    const std::optional<std::size_t> filled = file.Read(bytes);
    if (!filled) return std::nullopt;
    bytes.resize(*filled);
    return bytes;
}

namespace {

// A save's name beside the file is "<name>.<process id>.new", or, where that
// is taken (a save of an earlier run with the same id was killed before its
// move), "<name>.<process id>n<attempt>.new".
constexpr int SaveNameAttempts = 100;
// FILETIME counts in these.
constexpr ULONGLONG FileTimeUnitsPerSecond = 10'000'000;

ULONGLONG Ticks(FILETIME time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Writes the file over its old bytes, as the game always did where it cannot
// write beside the file: a crash midway can then cut the table short, but the
// table is kept where the folder refuses new files.
bool WriteInPlace(const char* name, std::span<const std::uint8_t> bytes) {
    const win32::FileHandle file = win32::FileHandle::CreateAlways(name);
    return file && file.WriteAll(bytes) && file.Flush();
}

// Whether a save may put new bytes in place of this existing file: only a
// file, not a folder or a device, without the read-only attribute (written in
// place, it would keep its bytes), which the load could open (otherwise its
// table was never seen and must not be lost to the defaults).
bool MayReplace(const char* name, DWORD attributes) {
    constexpr DWORD Kept =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY;
    return (attributes & Kept) == 0 && win32::FileHandle::OpenForReading(name);
}

// Removes what saves that were killed before their move left beside the
// file: files of the save's names that hold no more than a save writes and
// have not changed for a while. A save going on holds its file open without
// sharing, so it could not be removed in any case.
void RemoveSaveLeftovers(const std::string& path, std::size_t savedBytes) {
    const std::size_t slash = path.find_last_of("\\/:");
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = path.substr(folder.size());
    WIN32_FIND_DATAA found{};
    const HANDLE search =
        FindFirstFileA((path + ".*" + std::string(SaveFileSuffix)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG oldest = Ticks(now) - SaveLeftoverAgeSeconds * FileTimeUnitsPerSecond;
    do {
        constexpr DWORD NotASaveFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        const ULONGLONG size =
            (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        if (IsSaveFileName(found.cFileName, base) && (found.dwFileAttributes & NotASaveFile) == 0 &&
            size <= savedBytes && Ticks(found.ftLastWriteTime) <= oldest) {
            DeleteFileA((folder + found.cFileName).c_str());
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

bool ReplaceFile(const char* name, std::span<const std::uint8_t> bytes) {
    const DWORD attributes = GetFileAttributesA(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && !MayReplace(name, attributes)) return false;
    RemoveSaveLeftovers(name, bytes.size());

    // A name of our own beside the file; CREATE_NEW never opens an existing file.
    const std::string stem = std::string(name) + "." + std::to_string(GetCurrentProcessId());
    std::optional<std::string> temporary;
    bool written = false;
    for (int attempt = 0; attempt < SaveNameAttempts && !temporary; ++attempt) {
        std::string candidate = stem;
        if (attempt > 0) {
            candidate += 'n';
            candidate += std::to_string(attempt);
        }
        candidate += SaveFileSuffix;
        const win32::FileHandle file = win32::FileHandle::CreateNew(candidate.c_str());
        if (!file) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            // A folder the user may not write: the table can still go in place.
            // Anything else (no room, no folder) leaves the old file as it is.
            return error == ERROR_ACCESS_DENIED && WriteInPlace(name, bytes);
        }
        temporary = candidate;
        written = file.WriteAll(bytes) && file.Flush();
    }
    if (!temporary) return false;  // every name was taken
    // Replacing the name replaces a link of that name rather than writing through it.
    if (!written || !MoveFileExA(temporary->c_str(), name,
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary->c_str());
        return false;
    }
    return true;
}

}  // namespace platform
