// Owned file descriptors and the error of the last failed system call; shared by the
// files of this folder only.
#pragma once

#include <cerrno>
#include <string_view>
#include <system_error>

namespace trq::platform::detail {

/// The error of the system call that just failed (errno).
[[nodiscard]] inline std::error_code last_error() { return {errno, std::system_category()}; }

/// A file descriptor closed on destruction. Every descriptor of this folder is opened
/// with O_CLOEXEC, so a program we start never inherits one (TRQ.LCK above all).
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& o) noexcept : fd_(o.release()) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    /// Closes the descriptor; the error of close() itself (NFS reports late write errors
    /// there), or none.
    std::error_code close();

private:
    int fd_ = -1;
};

/// Writes all bytes, going on after partial writes and EINTR.
[[nodiscard]] std::error_code write_all(int fd, std::string_view bytes);

/// Opens `path` with the given flags, O_CLOEXEC added, retrying on EINTR.
[[nodiscard]] UniqueFd open_fd(const char* path, int flags, unsigned mode = 0666);

}  // namespace trq::platform::detail
