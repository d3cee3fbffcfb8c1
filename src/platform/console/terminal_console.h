// The console of the real program: the terminal backend and the Console over it, built
// and torn down together.
#pragma once

#include <memory>

#include "platform/console/console.h"
#include "platform/console/terminal_backend.h"

namespace trq::platform {

class TerminalConsole {
public:
    TerminalConsole(const Clock& clock, const TerminalOptions& options) : backend_(options), console_(backend_, clock) {}
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    [[nodiscard]] Console& console() { return console_; }
    [[nodiscard]] TerminalBackend& backend() { return backend_; }

private:
    TerminalBackend backend_;
    Console console_;
};

/// The console on the process's terminal (standard input and output), waits measured on
/// `clock`, which must outlive it. Throws TerminalError when there is no usable terminal.
[[nodiscard]] std::unique_ptr<TerminalConsole> make_terminal_console(const Clock& clock,
                                                                     const TerminalOptions& options = {});

}  // namespace trq::platform
