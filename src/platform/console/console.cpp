/*
 * Drawing calls change an in-memory screen, and the backend sees it only on refresh(), which
 * inkey() and pause_exact() call before they wait. Reads go through next_raw(), which empties the
 * pushed keys, then the type-ahead, and only then polls the backend; inkey() filters and records
 * what it gets, and wait_key() and pause() are loops over inkey(). Timed waits fix one deadline on
 * the monotonic clock at the start, so further rounds do not lengthen them.
 */
#include "platform/console/console.h"

#include "platform/text/cp850.h"

namespace trq::platform {

namespace {

using std::chrono::milliseconds;

// Waits longer than this (some 30 years) have no limit; it also keeps the conversion to
// clock ticks in range.
constexpr double kLongestWait = 1e9;

std::optional<std::chrono::steady_clock::time_point> deadline_of(const Clock& clock, std::optional<double> seconds) {
    if (!seconds) return std::nullopt;
    double s = *seconds > 0 ? *seconds : 0.0;   // negative or NaN: no wait
    if (s > kLongestWait) return std::nullopt;
    auto d = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
    return clock.monotonic() + d;
}

// Turns a deadline back into the seconds inkey() takes, so a loop hands on just the time still
// left; a passed deadline gives 0, and no deadline stays no limit.
std::optional<double> seconds_left(const Clock& clock, std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (!deadline) return std::nullopt;
    double left = std::chrono::duration<double>(*deadline - clock.monotonic()).count();
    return left < 0 ? 0.0 : left;
}

std::optional<milliseconds> remaining(const Clock& clock, std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (!deadline) return std::nullopt;
    auto left = *deadline - clock.monotonic();
    if (left <= std::chrono::steady_clock::duration::zero()) return milliseconds(0);
    // Rounded up, so 0.4 ms left gives 1 ms: zero then means the deadline has come, and a wait
    // neither ends early nor spins on zero-length polls.
    return std::chrono::ceil<milliseconds>(left);
}

// Runs a hot key's routine with the key marked as running, whatever the routine throws.
class RunningMark {
public:
    RunningMark(std::set<Key>& set, Key k) : set_(set), key_(k) { set_.insert(k); }
    ~RunningMark() { set_.erase(key_); }
    // A copy's destructor would erase the key while the routine is still running.
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    std::set<Key>& set_;
    Key key_;
};

}  // namespace

Console::Console(ConsoleBackend& backend, const Clock& clock) : backend_(backend), clock_(clock) {
    colors_ = parse_colors(color_text_);
}

void Console::set_color(std::string_view colors) {
    // The same string again changes nothing (a string names its slots; the others stay).
    if (colors == color_text_) return;
    colors_ = parse_colors(colors, colors_);
    color_text_ = std::string(colors);
}

void Console::say(int row, int col, std::string_view text) { say(row, col, text, attr()); }

void Console::say(int row, int col, std::string_view text, Attr a) {
    screen_.write(row, col, text, a);
    cursor_row_ = row;
    // One byte is one cell: five bytes at column 10 leave the cursor at 15. The column is not
    // limited to the screen width.
    cursor_col_ = col + static_cast<int>(text.size());
}

void Console::say(int row, int col, std::string_view text, std::string_view colors) {
    // The last string parsed over the same setting is not parsed again.
    if (colors != said_colors_ || colors_.slots != said_base_.slots) {
        said_attr_ = parse_colors(colors, colors_)[ColorSlot::Standard];
        said_colors_ = std::string(colors);
        // Slots the string leaves out come from colors_, so the cached attribute holds for this
        // base alone; a set_color() that changes a slot forces a new parse.
        said_base_ = colors_;
    }
    say(row, col, text, said_attr_);
}

void Console::clear() { clear(0, 0, kRows - 1, kCols - 1); }

void Console::clear(int top, int left, int bottom, int right) {
    screen_.fill(top, left, bottom, right, ' ', attr());
    cursor_row_ = top < 0 ? 0 : top;
    cursor_col_ = left < 0 ? 0 : left;
}

void Console::fill(int top, int left, int bottom, int right, unsigned char ch, Attr a) {
    screen_.fill(top, left, bottom, right, ch, a);
}

void Console::scroll(int top, int left, int bottom, int right, int n) {
    screen_.scroll(top, left, bottom, right, n, attr());
}

void Console::frame(int top, int left, int bottom, int right, const FrameChars& chars) {
    frame(top, left, bottom, right, chars, attr());
}

void Console::frame(int top, int left, int bottom, int right, const FrameChars& chars, Attr a) {
    screen_.frame(top, left, bottom, right, chars, a);
}

void Console::recolor(int top, int left, int bottom, int right, Attr a) { screen_.recolor(top, left, bottom, right, a); }

SavedRect Console::save(int top, int left, int bottom, int right) const { return screen_.save(top, left, bottom, right); }

void Console::restore(const SavedRect& r) { screen_.restore(r); }

void Console::set_cursor(CursorShape shape) { cursor_shape_ = shape; }

void Console::move_cursor(int row, int col) {
    cursor_row_ = row;
    cursor_col_ = col;
}

void Console::set_title(std::string_view cp850_title) { backend_.set_title(cp850_to_utf8(cp850_title)); }

void Console::refresh() { backend_.present(screen_, cursor_row_, cursor_col_, cursor_shape_); }

bool Console::masked_out(const Event& e) const {
    return mask_ == EventMask::KeysAndLeftClicks && e.key == Key::MouseOther;
}

std::optional<Event> Console::next_raw(std::optional<milliseconds> timeout) {
    if (!pushed_.empty()) {
        Event e = pushed_.front();
        pushed_.pop_front();
        return e;
    }
    if (!typeahead_.empty()) {
        Event e = typeahead_.front();
        typeahead_.pop_front();
        return e;
    }
    // The time-out matters only here; a queued event is returned at once.
    return backend_.poll(timeout);
}

Event Console::inkey(std::optional<double> seconds) {
    refresh();
    auto deadline = deadline_of(clock_, seconds);
    for (;;) {
        auto e = next_raw(remaining(clock_, deadline));
        if (!e) return Event{};
        if (masked_out(*e)) {
            // Dropped mouse events do not restart the time, and once it is up the next one ends
            // the read; otherwise a steady stream of them could keep an expired wait going.
            if (deadline && remaining(clock_, deadline) == milliseconds(0)) return Event{};
            continue;
        }
        if (e->is_mouse()) {
            mouse_row_ = e->row;
            mouse_col_ = e->col;
        }
        last_ = *e;
        return *e;
    }
}

Event Console::wait_key(std::optional<double> seconds) {
    auto deadline = deadline_of(clock_, seconds);
    for (;;) {
        Event e = inkey(seconds_left(clock_, deadline));
        if (e.key == Key::None) return e;
        auto hot = hot_keys_.find(e.key);
        // A key whose routine is already running is returned like an unbound one, so a wait inside
        // that routine can read it.
        if (hot == hot_keys_.end() || running_hot_keys_.count(e.key)) return e;
        {
            RunningMark mark(running_hot_keys_, e.key);
            // Called through a copy, since bind() or unbind() would destroy the stored function
            // during its own call.
            auto routine = hot->second;   // the routine may rebind its own key
            routine();
        }
        // The routine's own time counts: a 5 s wait whose routine took 6 s ends here instead of
        // reading again.
        if (deadline && clock_.monotonic() >= *deadline) return Event{};
    }
}

void Console::flush_input() {
    pushed_.clear();
    typeahead_.clear();
    while (auto e = backend_.poll(milliseconds(0))) {
    }
}

void Console::push_keys(std::initializer_list<Event> events) {
    for (const auto& e : events) pushed_.push_back(e);
}

void Console::push_key(const Event& e) { pushed_.push_back(e); }

void Console::bind(Key key, std::function<void()> routine) { hot_keys_[key] = std::move(routine); }

void Console::unbind(Key key) { hot_keys_.erase(key); }

void Console::pause_exact(double seconds) {
    refresh();
    auto deadline = deadline_of(clock_, seconds);
    for (;;) {
        auto left = remaining(clock_, deadline);
        if (left && *left == milliseconds(0)) return;
        // Polled directly, since next_raw() would hand back the events just stored here. The mask
        // is not applied until inkey() reads them.
        if (auto e = backend_.poll(left)) typeahead_.push_back(*e);
    }
}

bool Console::pause(double seconds) {
    auto deadline = deadline_of(clock_, seconds);
    for (;;) {
        // inkey() and not wait_key(), so a bound key ends the pause without running its routine.
        Event e = inkey(seconds_left(clock_, deadline));
        if (e.key == Key::None) return false;
        if (e.key != Key::MouseOther) return true;
    }
}

}  // namespace trq::platform
