// The console backend of the tests: a script of events and pauses, a virtual clock that
// jumps while the program waits with nothing scripted, the title recorded. A wait that
// could only end by input once the script is dry throws, so a test never hangs.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/console/backend.h"
#include "platform/text/clock.h"

namespace trq::platform {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("roteiro de teclas esgotado com o programa à espera") {}
};

/// A scripted pause: the clock moves on this much before the next scripted event.
struct Pause {
    std::chrono::milliseconds length;
};

class MemoryBackend final : public ConsoleBackend {
public:
    using Step = std::variant<Event, Pause>;
    explicit MemoryBackend(ManualClock& clock) : clock_(clock) {}

    void script(std::initializer_list<Step> steps);
    void script(const Step& step) { steps_.push_back(step); }
    /// Types a UTF-8 text as character events (converted to CP850).
    void type(std::string_view utf8);
    [[nodiscard]] bool script_empty() const { return steps_.empty(); }
    [[nodiscard]] std::size_t steps_left() const { return steps_.size(); }

    void present(const Screen& screen, int cursor_row, int cursor_col, CursorShape shape) override;
    std::optional<Event> poll(std::optional<std::chrono::milliseconds> timeout) override;
    void set_title(std::string_view utf8) override { title_ = std::string(utf8); }

    [[nodiscard]] const std::string& title() const { return title_; }
    [[nodiscard]] int presents() const { return presents_; }
    [[nodiscard]] const Screen& presented() const { return presented_; }
    /// The first row shown with a UTF-8 accented letter in it (the two bytes of "í" drawn
    /// as "├¡"): a text that reached the screen without its conversion to CP850.
    [[nodiscard]] const std::optional<std::string>& utf8_slip() const { return utf8_slip_; }

private:
    ManualClock& clock_;
    std::deque<Step> steps_;
    std::string title_;
    Screen presented_;
    int presents_ = 0;
    std::optional<std::string> utf8_slip_;
    std::chrono::milliseconds idle_{0};   // virtual time spent waiting with the script dry
};

/// Row of a screen as UTF-8 text, as the terminal would show it.
[[nodiscard]] std::string row_text(const Screen& screen, int row);
/// Text of a row segment (columns col .. col+len-1) as UTF-8.
[[nodiscard]] std::string text_at(const Screen& screen, int row, int col, int len);

}  // namespace trq::platform
