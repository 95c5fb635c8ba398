/*
 * Opens files through CreateFileA in three modes that differ only in access, sharing and creation
 * rule, and reads or writes through loops over ReadFile and WriteFile, because each call moves at
 * most a DWORD's count of bytes. The handle is owned alone and closed on destruction.
 * INVALID_HANDLE_VALUE marks a handle that failed to open or was moved from.
 */
#include "platform/win32/file_handle.h"

#include <algorithm>
#include <limits>

namespace platform::win32 {
namespace {

// ReadFile and WriteFile move at most this many bytes a call.
constexpr std::size_t LargestTransfer = std::numeric_limits<DWORD>::max();

}  // namespace

FileHandle FileHandle::OpenForReading(const char* name) {
    return FileHandle(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHandle FileHandle::CreateNew(const char* name) {
    return FileHandle(CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHandle FileHandle::CreateAlways(const char* name) {
    return FileHandle(CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHandle::~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

std::optional<std::size_t> FileHandle::Read(std::span<std::uint8_t> buffer) const {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        // Each call asks for what is left, clamped to the largest DWORD. For a 5 GiB buffer, the
        // first call asks 4294967295 bytes and the second asks the remaining 1073741825.
        const auto wanted = static_cast<DWORD>(std::min(buffer.size() - filled, LargestTransfer));
        DWORD got = 0;
        if (!ReadFile(handle_, buffer.data() + filled, wanted, &got, nullptr)) return std::nullopt;
        // A successful read of zero bytes stops the loop, so the count returned may be smaller
        // than the buffer.
        if (got == 0) break;  // the end of the file
        filled += got;
    }
    return filled;
}

bool FileHandle::WriteAll(std::span<const std::uint8_t> bytes) const {
    while (!bytes.empty()) {
        const auto wanted = static_cast<DWORD>(std::min(bytes.size(), LargestTransfer));
        DWORD written = 0;
        // A write that succeeds but moves nothing counts as failure; otherwise the loop would
        // never end.
        if (!WriteFile(handle_, bytes.data(), wanted, &written, nullptr) || written == 0) {
            return false;
        }
        // A partial write only advances the span, and the loop sends the rest.
        bytes = bytes.subspan(written);
    }
    return true;
}

bool FileHandle::Flush() const { return FlushFileBuffers(handle_) != 0; }

}  // namespace platform::win32
