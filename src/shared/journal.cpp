// The journal of the legacy migration: lines appended, never rewritten.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "platform/os/paths.h"
#include "shared/migration.h"

namespace trq {

namespace {

// Must be called right after the failed call, before anything else can change errno.
std::error_code os_error() { return {errno, std::system_category()}; }

// Owns the descriptor. The destructor covers the early error returns and drops a close error;
// close() reports it.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    [[nodiscard]] int get() const { return fd_; }
    std::error_code close() {
        const int fd = fd_;
        // Given up before closing, so the destructor does not close the same number again, even
        // when the close fails.
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code() : os_error();
    }

private:
    int fd_;
};

// "hh:mm:ss" of the local time of day.
std::string time_text(const platform::Clock& clock) {
    // Fractions are cut: 3661.9 seconds gives "01:01:01".
    const long long s = static_cast<long long>(std::floor(clock.seconds_of_day()));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600 % 24, s / 60 % 60, s % 60);
    return buf;
}

// A journal written by the older program ends with an end-of-file mark; lines go before it.
std::error_code drop_end_mark(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return os_error();
    if (st.st_size == 0) return {};
    char last = 0;
    if (::pread(fd, &last, 1, st.st_size - 1) != 1) return os_error();
    if (last == 0x1A && ::ftruncate(fd, st.st_size - 1) != 0) return os_error();
    return {};
}

// Continues after a partial write and retries an interrupted one. A write of zero bytes is
// reported as a full device, since retrying it could loop forever.
std::error_code write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? os_error() : std::make_error_code(std::errc::no_space_on_device);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace

std::error_code append_journal(const std::filesystem::path& dir, const platform::Clock& clock, std::string_view text) {
    const auto file = platform::resolve_program_path(dir, kJournalName);
    // Reading is needed for the look at the last byte; append mode puts the line at the new end
    // once the mark is cut off.
    Fd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.get() < 0) return os_error();
    if (auto ec = drop_end_mark(fd.get())) return ec;
    const std::string line = std::string(text) + "  " + clock.today().text() + "  " + time_text(clock) + "\r\n";
    if (auto ec = write_all(fd.get(), line)) return ec;
    // Success is returned only after the data was synced and the descriptor closed without error.
    if (::fdatasync(fd.get()) != 0) return os_error();
    return fd.close();
}

}  // namespace trq
