// What a console backend does: show the screen model and deliver raw events.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/console/event.h"
#include "platform/console/screen.h"

namespace trq::platform {

class ConsoleBackend {
public:
    virtual ~ConsoleBackend() = default;
    /// Shows the screen as it now is, with the cursor at (row, col) in the given shape.
    virtual void present(const Screen& screen, int cursor_row, int cursor_col, CursorShape shape) = 0;
    /// Next raw event, waiting at most `timeout` (nullopt: no limit). Nothing on a time-out.
    virtual std::optional<Event> poll(std::optional<std::chrono::milliseconds> timeout) = 0;
    /// Window title, as UTF-8.
    virtual void set_title(std::string_view utf8) = 0;
};

}  // namespace trq::platform
