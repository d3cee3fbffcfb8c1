/*
 * Puts the terminal back when a signal ends the process and reports resizes to the input loop. The
 * constructor saves the terminal settings and, if asked, installs handlers that find their data
 * through one global pointer. An ending signal writes bytes prepared beforehand, restores the
 * settings and lets the signal act; a resize only puts a byte in a pipe, read later by ordinary
 * code.
 */
#include "platform/console/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace trq::platform::detail {

// What the handlers need, ready in advance, since they may not allocate or call curses. It lives
// on the heap, so its address stays the same while the global pointer refers to it.
struct TerminalSignals::State {
    int in_fd = -1, out_fd = -1;
    termios saved{};
    bool have_saved = false;
    std::array<char, 1024> restore{};
    std::size_t restore_len = 0;
    int wake_write = -1;
};

namespace {

constexpr std::array<int, 4> kSignals = {SIGHUP, SIGTERM, SIGINT, SIGWINCH};

// The only thing a signal handler can reach: the open terminal's state. Set while a
// backend with handlers is open; it holds no program state.
std::atomic<const TerminalSignals::State*> g_active{nullptr};

void write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Async-signal-safe: write(2) and tcsetattr(3) only.
void restore_terminal(const TerminalSignals::State& s) {
    // The bytes go first, while the terminal is still in the program's mode, and then the saved
    // settings return.
    if (s.out_fd >= 0) write_all(s.out_fd, s.restore.data(), s.restore_len);
    if (s.have_saved) tcsetattr(s.in_fd, TCSANOW, &s.saved);
}

extern "C" void on_end_signal(int sig) {
    int saved_errno = errno;
    if (const auto* s = g_active.load()) restore_terminal(*s);
    // The handler was installed with SA_RESETHAND | SA_NODEFER: this ends the process
    // with the signal's own status.
    raise(sig);
    errno = saved_errno;
}

extern "C" void on_resize_signal(int) {
    // The interrupted code may be about to test its own errno, so the handler must leave it
    // unchanged.
    int saved_errno = errno;
    if (const auto* s = g_active.load(); s && s->wake_write >= 0) {
        char b = 'w';
        (void)!::write(s->wake_write, &b, 1);
    }
    errno = saved_errno;
}

}  // namespace

TerminalSignals::TerminalSignals(int in_fd, int out_fd, bool install) : state_(std::make_unique<State>()) {
    state_->in_fd = in_fd;
    state_->out_fd = out_fd;
    // Read before curses alters them. If this fails, nothing is restored later.
    state_->have_saved = tcgetattr(in_fd, &state_->saved) == 0;
    if (!install) return;
    const State* expected = nullptr;
    // Only one instance may own the handlers. A refused one throws before its destructor can ever
    // run, so the first keeps its pointer.
    if (!g_active.compare_exchange_strong(expected, state_.get()))
        throw std::logic_error("só um terminal pode estar aberto por vez");
    int fds[2];
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and the reader can empty
    // it. On failure the ends stay at -1 and resizes go unnoticed.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        wake_read_ = fds[0];
        state_->wake_write = fds[1];
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // Saved even for a signal then skipped, because the destructor puts back all four.
        sigaction(kSignals[i], nullptr, &old_[i]);
        // A signal the parent set to be ignored (nohup) stays ignored.
        if (old_[i].sa_handler == SIG_IGN && kSignals[i] != SIGWINCH) continue;
        struct sigaction sa {};
        sigemptyset(&sa.sa_mask);
        if (kSignals[i] == SIGWINCH) {
            sa.sa_handler = on_resize_signal;
            sa.sa_flags = SA_RESTART;
        } else {
            sa.sa_handler = on_end_signal;
            sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        }
        sigaction(kSignals[i], &sa, nullptr);
    }
    installed_ = true;
}

TerminalSignals::~TerminalSignals() {
    if (!installed_) return;
    // Handlers go first, then the pointer, then the pipe, so that no handler can write to a closed
    // descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &old_[i], nullptr);
    g_active.store(nullptr);
    if (wake_read_ >= 0) ::close(wake_read_);
    if (state_->wake_write >= 0) ::close(state_->wake_write);
}

void TerminalSignals::set_restore_bytes(std::string_view bytes) {
    // Published length last, so a handler never sees a half-written buffer.
    state_->restore_len = 0;
    // Bytes beyond the buffer's 1024 are cut off.
    std::size_t n = bytes.size() < state_->restore.size() ? bytes.size() : state_->restore.size();
    bytes.copy(state_->restore.data(), n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    state_->restore_len = n;
}

// Empties the pipe, so a burst of resizes is reported once. The read returns -1 when nothing is
// left.
bool TerminalSignals::take_resize() {
    if (wake_read_ < 0) return false;
    bool any = false;
    char buf[64];
    while (::read(wake_read_, buf, sizeof buf) > 0) any = true;
    return any;
}

void TerminalSignals::hang_up() {
    restore_terminal(*state_);
    // The default action replaces our handler, so raise ends the process with SIGHUP's own status.
    // If the signal is blocked, _exit gives the shell's equivalent, 128 + 1.
    signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
    _exit(129);
}

}  // namespace trq::platform::detail
