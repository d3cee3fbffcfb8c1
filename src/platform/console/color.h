// Colour strings as the screens write them ("w+/r", "n/w,w+/r,W,W,n/w") and the DOS-style
// attribute byte they give: foreground in the low nibble, background in the high one.
// Blinking is replaced by bright backgrounds, so '*' brightens the background.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trq::platform {

using Attr = std::uint8_t;

/// Attribute of a foreground and background colour number (0-15 each).
[[nodiscard]] constexpr Attr make_attr(int fg, int bg) { return static_cast<Attr>((bg & 0x0F) << 4 | (fg & 0x0F)); }
[[nodiscard]] constexpr int attr_fg(Attr a) { return a & 0x0F; }
[[nodiscard]] constexpr int attr_bg(Attr a) { return a >> 4; }

/// The five slots of a colour string: standard text, enhanced (highlighted item and
/// data-entry field), border, background, unselected field.
enum class ColorSlot { Standard = 0, Enhanced = 1, Border = 2, Background = 3, Unselected = 4 };

/// A parsed colour string. Slots the string does not name keep the previous setting.
struct ColorSet {
    std::array<Attr, 5> slots{make_attr(7, 0), make_attr(0, 7), make_attr(0, 0), make_attr(0, 0), make_attr(0, 7)};
    [[nodiscard]] Attr operator[](ColorSlot s) const { return slots[static_cast<std::size_t>(s)]; }
};

/// One pair "fg/bg": letters N B G BG R RB GR W (any case), '+' anywhere in the pair
/// brightens the foreground and '*' anywhere brightens the background, so a suffix
/// appended to a whole string changes its last pair only. A pair without "/bg" has a
/// black background. Nothing for a malformed pair.
[[nodiscard]] std::optional<Attr> parse_color_pair(std::string_view pair);

/// Up to five comma-separated pairs applied over `base`; an empty pair leaves its slot
/// as it was. A malformed pair also leaves its slot as it was.
[[nodiscard]] ColorSet parse_colors(std::string_view colors, const ColorSet& base = {});

/// "w+/r"-style text of an attribute (for messages and tests).
[[nodiscard]] std::string color_pair_text(Attr a);

}  // namespace trq::platform
