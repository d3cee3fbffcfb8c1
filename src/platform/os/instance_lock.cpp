#include "platform/os/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>

namespace trq::platform {

LockResult InstanceLock::acquire(const std::filesystem::path& dir) {
    release();
    error_.clear();
    std::filesystem::path file = dir / kFileName;
    detail::UniqueFd fd = detail::open_fd(file.c_str(), O_RDWR | O_CREAT, 0644);
    if (!fd.valid()) {
        // An existing lock file we may not write still locks; otherwise the reason the
        // file could not be created is the one to tell.
        error_ = detail::last_error();
        fd = detail::open_fd(file.c_str(), O_RDONLY);
        if (!fd.valid()) return LockResult::Failed;
        error_.clear();
    }
    int rc = 0;
    do rc = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        error_ = detail::last_error();
        return errno == EWOULDBLOCK ? LockResult::HeldByAnother : LockResult::Failed;
    }
    fd_ = std::move(fd);
    return LockResult::Acquired;
}

void InstanceLock::release() { fd_.close(); }

}  // namespace trq::platform
