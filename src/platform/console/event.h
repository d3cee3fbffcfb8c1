// Input events: keys (named keys and printable CP850 bytes) and left mouse presses.
#pragma once

#include <string>

namespace trq::platform {

enum class Key {
    None,          // no event (a timed wait ran out)
    Char,          // a printable CP850 byte, in Event::ch
    Enter, Esc, Up, Down, Left, Right, Home, End, PgUp, PgDn,
    Ins, Del, Backspace, Tab, ShiftTab, CtrlU,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    ShiftF2, ShiftF3, ShiftF4,
    MouseLeft,     // left button pressed at (row, col)
    MouseDouble,   // left button double click at (row, col)
    MouseOther,    // any other mouse event, delivered only under the all-events mask
};

struct Event {
    Key key = Key::None;
    unsigned char ch = 0;   // for Key::Char
    int row = -1, col = -1; // for mouse events

    [[nodiscard]] static Event of(Key k) { return Event{k, 0, -1, -1}; }
    [[nodiscard]] static Event character(unsigned char c) { return Event{Key::Char, c, -1, -1}; }
    [[nodiscard]] static Event click(int row, int col) { return Event{Key::MouseLeft, 0, row, col}; }
    [[nodiscard]] static Event double_click(int row, int col) { return Event{Key::MouseDouble, 0, row, col}; }

    [[nodiscard]] bool is_mouse() const { return key == Key::MouseLeft || key == Key::MouseDouble || key == Key::MouseOther; }
    [[nodiscard]] bool is_click() const { return key == Key::MouseLeft || key == Key::MouseDouble; }
    [[nodiscard]] bool is_char(char c) const { return key == Key::Char && ch == static_cast<unsigned char>(c); }
    /// The character in upper case (ASCII letters only), 0 when not a character.
    [[nodiscard]] unsigned char upper() const {
        if (key != Key::Char) return 0;
        return (ch >= 'a' && ch <= 'z') ? static_cast<unsigned char>(ch - 'a' + 'A') : ch;
    }
    friend bool operator==(const Event&, const Event&) = default;
};

/// Which events a read delivers: keys and left presses, or every mouse event too.
enum class EventMask { KeysAndLeftClicks, All };

/// Readable name of an event, for test messages.
[[nodiscard]] std::string describe(const Event& e);

}  // namespace trq::platform
