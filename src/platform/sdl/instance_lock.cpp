// Single instance: the first game holds an exclusive lock on a file named
// after the window class; the system releases it when that process ends,
// however it ends.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/window.h"

namespace platform {
namespace {

// The lock file in the per-user runtime directory, when the session names
// one.
std::filesystem::path RuntimeLockFile() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir == nullptr || *runtimeDir == '\0') return {};
    return std::filesystem::path(runtimeDir) / (std::string(WindowClassName) + ".lock");
}

// The lock file in the shared temporary directory, where the user id keeps
// the users apart.
std::filesystem::path TemporaryLockFile() {
    std::error_code error;
    std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) dir = "/tmp";
    return dir / (std::string(WindowClassName) + "-" + std::to_string(getuid()) + ".lock");
}

int OpenLockFile(const std::filesystem::path& path) {
    if (path.empty()) return -1;
    // O_CLOEXEC keeps the lock out of any child process, which would
    // otherwise hold it on after the game.
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

bool AnotherInstanceRunning() {
    // A runtime directory that cannot hold the file (missing, or not the
    // user's to write) sends every game to the temporary directory alike, so
    // two of them still meet at one lock.
    int fd = OpenLockFile(RuntimeLockFile());
    if (fd < 0) fd = OpenLockFile(TemporaryLockFile());
    // Without a lock file the game cannot tell, and a game that runs is
    // better than one that never starts.
    if (fd < 0) return false;
    // The descriptor stays open for the whole run and is never closed: the
    // lock must last until the process ends.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return false;
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return held;
}

}  // namespace platform
