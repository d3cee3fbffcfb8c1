/*
 * Builds the backend and its console as one heap object owned by the caller.
 */
#include "platform/console/terminal_console.h"

namespace trq::platform {

std::unique_ptr<TerminalConsole> make_terminal_console(const Clock& clock, const TerminalOptions& options) {
    return std::make_unique<TerminalConsole>(clock, options);
}

}  // namespace trq::platform
