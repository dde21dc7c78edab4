#pragma once

#include <string>

namespace orvex::platform {

// An advisory lock on a file, shared by every process of the user that names the same path.
// It stands where a cross-process named mutex would: whoever holds it owns a multi-step update
// of some other file. The lock file itself is created when missing and stays in place; its
// contents are never used. The lock is released when the object goes away or its process dies.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to timeout_ms for the exclusive lock on path. False when the file cannot be
    // opened or created, or the lock stays taken for the whole wait.
    bool acquire(const std::string& path, int timeout_ms);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

}  // namespace orvex::platform
