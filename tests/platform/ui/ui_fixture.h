// A console over the memory backend, and small builders for key scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/text/cp850.h"

namespace trq::platform::testing {

/// A key script; `+` joins two.
struct Keys {
    std::vector<Event> events;
    Keys() = default;
    Keys(std::initializer_list<Event> e) : events(e) {}
    Keys(std::size_t n, const Event& e) : events(n, e) {}
};

/// Characters of a UTF-8 text, as the keyboard delivers them (CP850 bytes).
inline Keys typed(std::string_view utf8) {
    Keys k;
    for (char c : cp850(utf8)) k.events.push_back(Event::character(static_cast<unsigned char>(c)));
    return k;
}

inline Keys key(Key k) { return Keys{Event::of(k)}; }
inline Keys click(int row, int col) { return Keys{Event::click(row, col)}; }

inline Keys operator+(Keys a, const Keys& b) {
    a.events.insert(a.events.end(), b.events.begin(), b.events.end());
    return a;
}

struct UiFixture {
    ManualClock clock{Date::parse("21.12.2026")};
    MemoryBackend backend{clock};
    Console con{backend, clock};

    UiFixture() { con.set_color("n/w,w+/r,,,gr+/b"); }
    void script(const Keys& keys) {
        for (const Event& e : keys.events) backend.script(e);
    }
    /// A screen segment as UTF-8.
    [[nodiscard]] std::string at(int row, int col, int len) const { return text_at(con.screen(), row, col, len); }
    [[nodiscard]] Attr attr_at(int row, int col) const { return con.screen().at(row, col).attr; }
    [[nodiscard]] Attr standard() const { return con.attr(ColorSlot::Standard); }
    [[nodiscard]] Attr enhanced() const { return con.attr(ColorSlot::Enhanced); }
    [[nodiscard]] Attr unselected() const { return con.attr(ColorSlot::Unselected); }
};

/// An 80-column row holding `utf8` from column `col`, blanks elsewhere (as UTF-8).
inline std::string row_with(int col, std::string_view utf8) {
    std::size_t len = cp850(utf8).size();
    return std::string(static_cast<std::size_t>(col), ' ') + std::string(utf8) +
           std::string(static_cast<std::size_t>(80 - col) - len, ' ');
}

}  // namespace trq::platform::testing
