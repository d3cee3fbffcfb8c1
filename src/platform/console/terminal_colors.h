// How a DOS attribute is shown on a terminal: the colour pair number and the terminal
// colours of each pair, for terminals with 16 colours and for those with only 8.
// DOS numbers its colours blue=1, green=2, red=4; ANSI numbers them red=1, green=2,
// blue=4, so bits 0 and 2 swap; the bright colours are 8-15 in both.
#pragma once

#include "platform/console/color.h"

namespace trq::platform {

enum class ColorMode {
    Colors16,   // 16 foreground x 16 background colours through 256 pairs
    Colors8,    // 8 x 8 through 64 pairs; bright foreground by bold, bright background lost
    Mono,       // no colours: a coloured background as reverse video, bright as bold
};

/// ANSI colour number of a DOS colour number (0-15).
[[nodiscard]] constexpr int ansi_color(int dos) {
    return (dos & 0x0A) | ((dos & 1) << 2) | ((dos & 4) >> 2);
}

/// Colour pair of an attribute. Pair 0 is fixed by curses as the default pair, so it is
/// given to white on black (attribute 0x07), and every pair is the attribute XOR 0x07.
[[nodiscard]] constexpr int color_pair_of(Attr a, ColorMode mode) {
    if (mode == ColorMode::Colors16) return a ^ 0x07;
    if (mode == ColorMode::Colors8) return (((attr_bg(a) & 7) << 3) | (attr_fg(a) & 7)) ^ 0x07;
    return 0;
}

/// Number of pairs the mode defines (0 .. count-1).
[[nodiscard]] constexpr int color_pair_count(ColorMode mode) {
    return mode == ColorMode::Colors16 ? 256 : mode == ColorMode::Colors8 ? 64 : 0;
}

/// The ANSI foreground and background of a pair number of the mode.
struct PairColors {
    int fg, bg;
    friend bool operator==(const PairColors&, const PairColors&) = default;
};
[[nodiscard]] constexpr PairColors pair_colors(int pair, ColorMode mode) {
    if (mode == ColorMode::Colors16) {
        int a = pair ^ 0x07;
        return {ansi_color(a & 0x0F), ansi_color(a >> 4)};
    }
    int a = pair ^ 0x07;
    return {ansi_color(a & 7), ansi_color((a >> 3) & 7)};
}

/// Whether the attribute needs bold (bright foreground without bright colours).
[[nodiscard]] constexpr bool needs_bold(Attr a, ColorMode mode) {
    return mode != ColorMode::Colors16 && (attr_fg(a) & 8) != 0;
}
/// Whether the attribute needs reverse video (a background without colours).
[[nodiscard]] constexpr bool needs_reverse(Attr a, ColorMode mode) {
    return mode == ColorMode::Mono && (attr_bg(a) & 7) != 0;
}

}  // namespace trq::platform
