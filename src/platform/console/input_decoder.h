// Terminal input bytes to console events: UTF-8 characters (to CP850), control keys,
// the escape sequences of xterm, VTE, rxvt, PuTTY and the Linux console, and xterm mouse
// reports (SGR and X10 forms). Pure: bytes and their arrival times in, events out.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console/event.h"

namespace trq::platform {

class InputDecoder {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// An Esc with nothing after it for this long is the Esc key itself, not the start of
    /// a sequence (the same delay curses is given).
    static constexpr std::chrono::milliseconds kEscDelay{25};
    /// A second left press on the same cell within this time is a double click.
    static constexpr std::chrono::milliseconds kDoubleClick{500};

    /// Bytes read from the terminal at `now`.
    void feed(std::string_view bytes, TimePoint now);
    /// Settles an unfinished sequence once `now` is past its deadline: a lone Esc becomes
    /// the Esc key, any other unfinished sequence is dropped.
    void expire(TimePoint now);
    /// When the bytes held back must be settled (nothing when none are held).
    [[nodiscard]] std::optional<TimePoint> deadline() const;

    /// Next decoded event, in arrival order.
    [[nodiscard]] std::optional<Event> next();
    [[nodiscard]] bool has_events() const { return !events_.empty(); }

private:
    enum class Step { Done, NeedMore };
    Step decode_one(TimePoint now);
    Step decode_escape(TimePoint now);
    Step decode_csi(TimePoint now);
    void csi_key(std::string_view body, unsigned char final_byte, TimePoint now);
    Step decode_ss3();
    Step decode_utf8();
    void decode_control(unsigned char b);
    void mouse(int button, int col, int row, bool release, TimePoint now);
    void consume(std::size_t n) { buf_.erase(0, n); }
    void drop_overlong();

    std::string buf_;
    TimePoint last_feed_{};
    std::deque<Event> events_;
    bool skipping_ = false;   // inside the dropped tail of an overlong sequence
    // Last left press, to tell a double click.
    std::optional<TimePoint> press_time_;
    int press_row_ = -1, press_col_ = -1;
    bool press_was_double_ = false;
};

}  // namespace trq::platform
