// One copy of the program per directory: an exclusive, non-blocking flock on TRQ.LCK in
// the program directory, taken before anything is created or opened and held until the
// process ends. The kernel drops the lock when the process dies, however it dies, so a
// crash never leaves the directory locked. The file itself is never deleted: deleting it
// would let a third copy lock a new file while a second still holds the old one.
#pragma once

#include <filesystem>
#include <system_error>

#include "platform/os/fd.h"

namespace trq::platform {

enum class LockResult { Acquired, HeldByAnother, Failed };

class InstanceLock {
public:
    static constexpr const char* kFileName = "TRQ.LCK";

    InstanceLock() = default;
    /// Takes the lock of `dir`. Failed when the file cannot be created or opened (a
    /// read-only directory); error() tells why.
    LockResult acquire(const std::filesystem::path& dir);
    void release();
    [[nodiscard]] bool held() const { return fd_.valid(); }
    [[nodiscard]] std::error_code error() const { return error_; }

private:
    detail::UniqueFd fd_;
    std::error_code error_;
};

}  // namespace trq::platform
