// The console backend of a real terminal, on ncursesw: the 25 x 80 screen at the top left
// of the terminal in 16 colours (8 where the terminal has no more), the PC glyphs of
// CP850, keys and xterm mouse, resizes and the size check, the window title.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "platform/console/backend.h"
#include "platform/console/terminal_colors.h"

namespace trq::platform {

/// No usable terminal (not a terminal, unknown type, closed). The text is for the user.
struct TerminalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TerminalOptions {
    int in_fd = STDIN_FILENO;
    int out_fd = STDOUT_FILENO;
    /// Terminal type; empty: $TERM.
    std::string term;
    /// Install the handlers of SIGHUP, SIGTERM, SIGINT and SIGWINCH (one backend per
    /// process); without them resizes are not noticed.
    bool handle_signals = true;
};

class TerminalBackend final : public ConsoleBackend {
public:
    /// Takes over the terminal; throws TerminalError when there is none to use.
    explicit TerminalBackend(const TerminalOptions& options = {});
    /// Gives the terminal back as it was.
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    /// Sends only the cells that changed since the last call.
    void present(const Screen& screen, int cursor_row, int cursor_col, CursorShape shape) override;
    /// Keys and mouse events; while the terminal is smaller than 25 x 80 input waits
    /// unread. A closed terminal ends the process as SIGHUP does (throws TerminalError
    /// when the signal handlers are not installed).
    std::optional<Event> poll(std::optional<std::chrono::milliseconds> timeout) override;
    /// Shown through the xterm title sequence (or the terminal's status line), control
    /// characters left out; nothing on terminals that have neither.
    void set_title(std::string_view utf8) override;

    [[nodiscard]] ColorMode color_mode() const;
    /// Whether the terminal is at least 25 x 80 (otherwise a message asks to enlarge it).
    [[nodiscard]] bool size_ok() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trq::platform
