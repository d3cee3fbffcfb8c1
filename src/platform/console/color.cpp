/*
 * Translates colour texts such as "w+/r" into screen attributes and back. parse_colors splits a
 * list at its commas and passes each piece to parse_color_pair, which separates foreground from
 * background and lets colour_number turn the letters into a number from 0 to 7; brightness adds 8.
 */
#include "platform/console/color.h"

#include <cctype>

namespace trq::platform {

namespace {

// Colour number of a letter group: N 0, B 1, G 2, BG 3, R 4, RB 5, GR 6, W 7.
std::optional<int> colour_number(std::string_view letters) {
    std::string s;
    for (char c : letters) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // No letters means black, so "w" without a slash is read as white on black.
    if (s.empty() || s == "N") return 0;
    bool b = s.find('B') != std::string::npos, g = s.find('G') != std::string::npos,
         r = s.find('R') != std::string::npos, w = s.find('W') != std::string::npos;
    if (w) return s == "W" ? std::optional<int>(7) : std::nullopt;
    for (char c : s)
        if (c != 'B' && c != 'G' && c != 'R') return std::nullopt;
    // Each letter sets its own bit, so order and repetition do not matter: BG and GB both give 3.
    return (b ? 1 : 0) | (g ? 2 : 0) | (r ? 4 : 0);
}

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<Attr> parse_color_pair(std::string_view pair) {
    pair = trim_blanks(pair);
    bool bright_fg = false, bright_bg = false;
    std::string fg, bg;
    bool in_bg = false;
    for (char c : pair) {
        // The two signs work on either side of the slash: + brightens the foreground and * the
        // background. Thus "gr+/b" gives 6 + 8 = 14 on 1.
        if (c == '+') bright_fg = true;
        else if (c == '*') bright_bg = true;
        else if (c == '/') {
            if (in_bg) return std::nullopt;
            in_bg = true;
        } else if (c != ' ') (in_bg ? bg : fg) += c;
    }
    auto f = colour_number(fg), b = colour_number(bg);
    if (!f || !b) return std::nullopt;
    return make_attr(*f | (bright_fg ? 8 : 0), *b | (bright_bg ? 8 : 0));
}

ColorSet parse_colors(std::string_view colors, const ColorSet& base) {
    ColorSet out = base;
    std::size_t slot = 0, start = 0;
    while (slot < out.slots.size() && start <= colors.size()) {
        auto comma = colors.find(',', start);
        auto piece = colors.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // An empty or unreadable piece leaves its slot as in base, but still uses up its place.
        if (!trim_blanks(piece).empty())
            if (auto a = parse_color_pair(piece)) out.slots[slot] = *a;
        ++slot;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string color_pair_text(Attr a) {
    static constexpr const char* names[8] = {"n", "b", "g", "bg", "r", "rb", "gr", "w"};
    std::string s = names[attr_fg(a) & 7];
    if (attr_fg(a) & 8) s += '+';
    s += '/';
    s += names[attr_bg(a) & 7];
    if (attr_bg(a) & 8) s += '*';
    return s;
}

}  // namespace trq::platform
