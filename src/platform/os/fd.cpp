/*
 * Wraps opening, writing and closing descriptors so that interrupted calls and partial writes stay
 * hidden from callers, and failures come back as error codes or an invalid descriptor.
 */
#include "platform/os/fd.h"

#include <fcntl.h>
#include <unistd.h>

namespace trq::platform::detail {

UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
    if (this != &o) {
        close();
        fd_ = o.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() { close(); }

// Closing an empty or already closed descriptor does nothing and reports no error.
std::error_code UniqueFd::close() {
    if (fd_ < 0) return {};
    // Linux releases the descriptor even when close() fails, so it is never retried.
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 || errno == EINTR ? std::error_code{} : last_error();
}

std::error_code write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return last_error();
        }
        // If 4 of 10 bytes were written, the next round sends the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

UniqueFd open_fd(const char* path, int flags, unsigned mode) {
    for (;;) {
        int fd = ::open(path, flags | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EINTR) return UniqueFd(fd);
    }
}

}  // namespace trq::platform::detail
