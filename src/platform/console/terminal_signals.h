// What the terminal backend must do outside the normal flow: put the terminal back and
// end when the terminal closes or the process is told to stop (SIGHUP, SIGTERM, SIGINT:
// as closing the console window, without the orderly shutdown), and notice a resize
// (SIGWINCH) through a pipe the input loop watches.
#pragma once

#include <termios.h>

#include <csignal>
#include <memory>
#include <string_view>

namespace trq::platform::detail {

class TerminalSignals {
public:
    /// Takes the terminal settings of `in_fd` as they are now (the shell's) as the ones to
    /// give back. With `install` the handlers are set; only one instance may then exist
    /// in the process (a second throws std::logic_error), since signals reach one place.
    TerminalSignals(int in_fd, int out_fd, bool install);
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    /// The bytes that leave the program's terminal modes (mouse off, cursor, colours,
    /// normal screen); written, with the saved settings, by the handlers. At most 1 KiB.
    void set_restore_bytes(std::string_view bytes);
    /// Read end of the resize pipe (-1 without handlers).
    [[nodiscard]] int wake_fd() const { return wake_read_; }
    /// Empties the resize pipe; true when a resize came since the last call.
    bool take_resize();
    /// The terminal went away: restore what can be and end as SIGHUP ends the process.
    [[noreturn]] void hang_up();

    struct State;

private:
    std::unique_ptr<State> state_;
    bool installed_ = false;
    int wake_read_ = -1;
    struct sigaction old_[4]{};
};

}  // namespace trq::platform::detail
