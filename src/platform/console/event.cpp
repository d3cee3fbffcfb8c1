/*
 * Turns an event into text, such as Char(65) for 'A' or MouseLeft(3,10) for a click.
 */
#include "platform/console/event.h"

namespace trq::platform {

std::string describe(const Event& e) {
    // Indexed by the value of Key, so the names must keep the enum's order and a new key needs its
    // entry here.
    static constexpr const char* names[] = {
        "None", "Char", "Enter", "Esc", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",
        "Ins", "Del", "Backspace", "Tab", "ShiftTab", "CtrlU",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
        "ShiftF2", "ShiftF3", "ShiftF4", "MouseLeft", "MouseDouble", "MouseOther"};
    std::string s = names[static_cast<int>(e.key)];
    if (e.key == Key::Char) s += "(" + std::to_string(e.ch) + ")";
    if (e.is_mouse()) s += "(" + std::to_string(e.row) + "," + std::to_string(e.col) + ")";
    return s;
}

}  // namespace trq::platform
