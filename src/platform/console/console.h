// The console every widget and routine sees: the screen model with the current colour,
// cursor and insert mode, and the input rules (last key, type-ahead, pushed keys, hot
// keys served in wait states only, event masks, timed reads on the program's clock).
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/console/backend.h"
#include "platform/console/color.h"
#include "platform/console/event.h"
#include "platform/console/screen.h"
#include "platform/text/clock.h"

namespace trq::platform {

class Console {
public:
    Console(ConsoleBackend& backend, const Clock& clock);

    // --- colours
    /// Sets the current colour string; the text is kept as given and read back by color().
    void set_color(std::string_view colors);
    [[nodiscard]] const std::string& color() const { return color_text_; }
    [[nodiscard]] Attr attr(ColorSlot slot = ColorSlot::Standard) const { return colors_[slot]; }

    // --- output (CP850 bytes; standard colour unless an attribute or colour string is given)
    void say(int row, int col, std::string_view text);
    void say(int row, int col, std::string_view text, Attr attr);
    void say(int row, int col, std::string_view text, std::string_view color_spec);
    /// Blanks a rectangle in the standard colour (the whole screen without arguments).
    void clear();
    void clear(int top, int left, int bottom, int right);
    void fill(int top, int left, int bottom, int right, unsigned char ch, Attr attr);
    void scroll(int top, int left, int bottom, int right, int n);
    void frame(int top, int left, int bottom, int right, const FrameChars& chars);
    void frame(int top, int left, int bottom, int right, const FrameChars& chars, Attr attr);
    void recolor(int top, int left, int bottom, int right, Attr attr);
    [[nodiscard]] SavedRect save(int top, int left, int bottom, int right) const;
    void restore(const SavedRect& r);
    [[nodiscard]] const Screen& screen() const { return screen_; }

    // --- cursor, insert mode, title
    void set_cursor(CursorShape shape);
    [[nodiscard]] CursorShape cursor() const { return cursor_shape_; }
    void move_cursor(int row, int col);
    [[nodiscard]] int cursor_row() const { return cursor_row_; }
    [[nodiscard]] int cursor_col() const { return cursor_col_; }
    void set_insert(bool on) { insert_ = on; }
    [[nodiscard]] bool insert() const { return insert_; }
    void set_title(std::string_view cp850_title);

    // --- input
    /// Next event under the current mask, waiting at most `seconds` (nullopt: no limit;
    /// 0: only what is already there). A time-out gives Key::None and leaves the last key
    /// unchanged; an event read becomes the last key. Hot keys are not served here.
    Event inkey(std::optional<double> seconds);
    /// As inkey, inside a wait state: a bound hot key runs its routine (re-entrantly,
    /// but a key does not re-enter its own routine) and the wait goes on.
    Event wait_key(std::optional<double> seconds = std::nullopt);
    [[nodiscard]] const Event& last_key() const { return last_; }
    void set_last_key(const Event& e) { last_ = e; }
    /// Empties the type-ahead (pushed keys included).
    void flush_input();
    /// Keys read before any typed ones, in order.
    void push_keys(std::initializer_list<Event> events);
    void push_key(const Event& e);
    [[nodiscard]] int mouse_row() const { return mouse_row_; }
    [[nodiscard]] int mouse_col() const { return mouse_col_; }
    void set_mask(EventMask m) { mask_ = m; }
    [[nodiscard]] EventMask mask() const { return mask_; }

    // --- hot keys
    void bind(Key key, std::function<void()> routine);
    void unbind(Key key);
    [[nodiscard]] bool is_bound(Key key) const { return hot_keys_.count(key) != 0; }

    // --- delays on the monotonic clock
    /// Waits `seconds` whatever is typed; keys stay in the type-ahead.
    void pause_exact(double seconds);
    /// Waits up to `seconds`; a key or left click ends it early and is consumed (it
    /// becomes the last key). Hot keys only end the wait. True when ended early.
    bool pause(double seconds);

    /// Sends the screen to the backend (done before every wait; call after drawing
    /// when nothing will wait).
    void refresh();

private:
    std::optional<Event> next_raw(std::optional<std::chrono::milliseconds> timeout);
    [[nodiscard]] bool masked_out(const Event& e) const;

    ConsoleBackend& backend_;
    const Clock& clock_;
    Screen screen_;
    ColorSet colors_;
    std::string color_text_ = "W/N";
    std::string said_colors_;   // the colours of the last say() given a colour string
    ColorSet said_base_;
    Attr said_attr_ = make_attr(7, 0);
    CursorShape cursor_shape_ = CursorShape::Normal;
    int cursor_row_ = 0, cursor_col_ = 0;
    bool insert_ = false;
    Event last_;
    std::deque<Event> pushed_;
    std::deque<Event> typeahead_;
    int mouse_row_ = -1, mouse_col_ = -1;
    EventMask mask_ = EventMask::KeysAndLeftClicks;
    std::map<Key, std::function<void()>> hot_keys_;
    std::set<Key> running_hot_keys_;
};

}  // namespace trq::platform
