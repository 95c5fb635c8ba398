// Files on Linux, for the sdl and headless backends.

#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>

#include "platform/save_leftovers.h"

namespace platform {
namespace {

constexpr mode_t NewFileMode = 0666;  // before the user's umask, as any new file
constexpr mode_t PermissionBits = 0777;  // read, write and execute for all three classes

// The X's of a save's name, made unique by mkostemps.
constexpr std::string_view UniqueLetters = "XXXXXX";

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which would
// end the game at once. While this lives the signal is ignored, so such a
// write fails with EFBIG instead and the save gives up like on a full disk.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        restore_ = sigaction(SIGXFSZ, &ignore, &previous_) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (restore_) sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
    bool restore_ = false;
};

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a file without waiting: a pipe or a device of that name would block
// an ordinary open until something came along at its other end.
int OpenWithoutWaiting(const char* name, int flags, mode_t mode = 0) {
    return open(name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
}

bool IsRegularFile(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Writes the file over its old bytes, as the game always did where it cannot
// write beside the file: a crash midway can then damage the table, but a
// score file the user may write in a folder they may not is still kept. The
// old bytes are overwritten before the file is cut to the new length, so a
// write refused for want of room leaves them.
bool WriteInPlace(const char* name, std::span<const std::uint8_t> bytes) {
    const int fd = OpenWithoutWaiting(name, O_WRONLY | O_CREAT, NewFileMode);
    if (fd < 0) return false;
    const bool written = IsRegularFile(fd) && WriteAll(fd, bytes) &&
                         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    return close(fd) == 0 && written;
}

// The folder part of a path, with its slash ("" for the current folder), and
// the rest.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Removes what saves that were killed before their move left beside the file:
// files of the save's own names that belong to this user, hold no more than
// a save writes and have not changed for a while. Another user's files
// and a file a save is writing now are left alone; so is anything the user
// may have put there under such a name that is larger than a table.
void RemoveSaveLeftovers(const std::string& path, std::size_t savedBytes) {
    const auto [folder, base] = SplitPath(path);
    DIR* const dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        if (!IsSaveFileName(entry->d_name, base)) continue;
        struct stat info {};
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            static_cast<std::size_t>(info.st_size) <= savedBytes &&
            now - info.st_mtime >= SaveLeftoverAgeSeconds) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

// The mode of a new file under the user's umask, as open would give it.
mode_t NewFileModeUnderUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return NewFileMode & ~mask;
}

// Whether a save may put new bytes in place of this existing file: only a
// plain file the user may both read and write. A folder, pipe or device of
// that name is not the table; a file the user may not write would keep its
// bytes if written in place; and a file the user may not read gave the load
// nothing, so its table was never seen and must not be lost to the defaults.
// Root may read and write any file, so as root such a file is replaced.
bool MayReplace(const char* name, const struct stat& old) {
    return S_ISREG(old.st_mode) && faccessat(AT_FDCWD, name, R_OK | W_OK, AT_EACCESS) == 0;
}

}  // namespace

std::optional<std::string> ProgramPath() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return std::nullopt;
    return std::string(path.data(), static_cast<std::size_t>(length));
}

std::optional<std::vector<std::uint8_t>> ReadFileStart(const char* name, std::size_t maxBytes) {
    const int fd = OpenWithoutWaiting(name, O_RDONLY);
    if (fd < 0) return std::nullopt;
    // Only a plain file holds a table; a pipe's read could wait for ever.
    if (!IsRegularFile(fd)) {
        close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(maxBytes);
    std::size_t filled = 0;
    bool failed = false;
    while (filled < maxBytes) {
        const ssize_t got = read(fd, bytes.data() + filled, maxBytes - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    close(fd);
    if (failed) return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

bool ReplaceFile(const char* name, std::span<const std::uint8_t> bytes) {
    struct stat old {};
    const bool exists = stat(name, &old) == 0;
    if (exists && !MayReplace(name, old)) return false;
    RemoveSaveLeftovers(name, bytes.size());
    const FileSizeSignalIgnored fileSizeSignal;

    // A name no other save can hold, made and opened in one step; it never
    // opens an existing file or follows a link.
    std::string temporary =
        std::string(name) + "." + std::string(UniqueLetters) + std::string(SaveFileSuffix);
    const int fd = mkostemps(temporary.data(), static_cast<int>(SaveFileSuffix.size()), O_CLOEXEC);
    if (fd < 0) {
        // A folder the user may not write: the table can still go in place.
        // Anything else (no room, no folder) leaves the old file as it is.
        return (errno == EACCES || errno == EPERM) && WriteInPlace(name, bytes);
    }
    // The new file keeps the old one's permissions, or has a new file's.
    // Should that be refused, the table is still better saved than not.
    fchmod(fd, exists ? old.st_mode & PermissionBits : NewFileModeUnderUmask());
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), name) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
