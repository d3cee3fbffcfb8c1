/*
 * Paints the opening screen of an 80-column text console, with relief made from just two tones on
 * grey. `TELA_ENT` works from back to front: the status rows, the grey ground, the three frames,
 * the block letters and last the decoration that depends on `BRILHO`. Each layer overwrites the
 * one below, so the order of the calls matters. The console's current colour is shared state:
 * `show_user_name` writes in whatever colour is set, while the frames and letters pass their own.
 */
#include "startup/opening.h"

#include <array>
#include <string_view>

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq {

using namespace platform::literals;

namespace {

constexpr std::string_view kLight = "w+/w";
constexpr std::string_view kDark = "n/w";

// A block letter of 8 x 8 cells: its single-line strokes (CP850 box characters) and, cell
// by cell, the tone of each stroke: 'L' lit (top and right sides), 'D' shaded (left and
// bottom sides), so the letter looks raised like the panel around it.
struct BlockLetter {
    std::array<std::string_view, 8> strokes;
    std::array<std::string_view, 8> tones;
};

constexpr BlockLetter kT{
    {"┌──────┐"_cp, "└─┐  ┌─┘"_cp, "  │  │  "_cp, "  │  │  "_cp, "  │  │  "_cp, "  │  │  "_cp, "  │  │  "_cp,
     "  └──┘  "_cp},
    {"LLLLLLLL", "DDD  LDL", "  D  L  ", "  D  L  ", "  D  L  ", "  D  L  ", "  D  L  ", "  DDDD  "},
};
constexpr BlockLetter kR{
    {"┌─────┐ "_cp, "│ ┌─┐ │ "_cp, "│ └─┘ │ "_cp, "│ ┌┐ ┌┘ "_cp, "│ ││ └┐ "_cp, "│ ││  │ "_cp, "│ ││  │ "_cp,
     "└─┘└──┘ "_cp},
    {"LLLLLLL ", "D DDD L ", "D LLL L ", "D DL LL ", "D DL DL ", "D DL  L ", "D DL  L ", "DDDDDDD "},
};
constexpr BlockLetter kQ{
    {"┌──────┐"_cp, "│ ┌──┐ │"_cp, "│ │  │ │"_cp, "│ │  │ │"_cp, "│ │  │ │"_cp, "│ └──┘ │"_cp, "└───┐  │"_cp,
     "    └──┘"_cp},
    {"LLLLLLLL", "D DDDD L", "D L  D L", "D L  D L", "D L  D L", "D LLLL L", "DDDDL  L", "    DDDD"},
};

// Blank tones are skipped, not painted, so what lies behind the letter stays. Taking one byte per
// cell works because the strokes are CP850, where a box character is a single byte.
void draw_letter(Program& p, const BlockLetter& letter, int top, int left) {
    for (int r = 0; r < 8; ++r) {
        const auto strokes = letter.strokes[static_cast<std::size_t>(r)];
        const auto tones = letter.tones[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < strokes.size() && c < tones.size(); ++c) {
            if (tones[c] == ' ') continue;
            p.con.say(top + r, left + static_cast<int>(c), strokes.substr(c, 1), tones[c] == 'L' ? kLight : kDark);
        }
    }
}

}  // namespace

void embossed_frame(Program& p, int top, int left, int bottom, int right, bool sunken) {
    const std::string_view lit = sunken ? kDark : kLight;
    const std::string_view shaded = sunken ? kLight : kDark;
    const auto& f = platform::kSingleFrame;
    auto ch = [](unsigned char c) { return std::string(1, static_cast<char>(c)); };
    // The edge between the corners is `right - left - 1` characters, 70 for columns 4 to 75.
    // `right` must be greater than `left`, or the count turns negative and the cast makes it huge.
    p.con.say(top, left, ch(f.tl) + std::string(static_cast<std::size_t>(right - left - 1), static_cast<char>(f.top)) + ch(f.tr),
              lit);
    p.con.say(bottom, left, ch(f.bl) + std::string(static_cast<std::size_t>(right - left - 1), static_cast<char>(f.bottom)),
              shaded);
    // The bottom right corner belongs to the right edge, so it takes that edge's tone and is
    // written apart from the rest of the row.
    p.con.say(bottom, right, ch(f.br), lit);
    for (int r = top + 1; r < bottom; ++r) {
        p.con.say(r, left, ch(f.left), shaded);
        p.con.say(r, right, ch(f.right), lit);
    }
}

void show_user_name(Program& p, int row) {
    const std::string name = platform::trim(p.pub.MINDICENN);
    // The name's length cancels out, so the text ends at column 70 plus the label's length
    // whatever the name: a label of 9 characters ends at column 79. A name over 68 characters
    // would start left of the screen.
    const int col = 68 - static_cast<int>(name.size());
    p.con.say(row, col, platform::trim(p.pub.VARIA[7]) + ": " + name + " ");
}

void show_hot_key_line(Program& p) {
    constexpr std::string_view line = "<F1> = Ajuda;  <F8> = Calculadora;  <F6> =  Inf. Tabela;";
    p.con.say(19, platform::centre_column(line), line, "n+/w");
}

void TELA_ENT(Program& p) {
    auto& con = p.con;
    con.set_color("w/b");
    con.clear(0, 0, 0, 79);
    con.say(0, 15, " Sistema de Cálculo de Correção Monetária e Juros "_cp);
    con.clear(23, 0, 23, 79);
    con.say(23, 2, "Gerado em " + p.pub.DT_PROG);
    // Must come while "w/b" is still set, as it writes in the current colour.
    show_user_name(p, 23);
    con.set_color("n/w");
    con.clear(1, 0, 22, 79);
    embossed_frame(p, 4, 4, 17, 75);
    embossed_frame(p, 5, 6, 16, 73, true);
    embossed_frame(p, 18, 4, 21, 75);
    // Letters 8 cells wide with gaps of 2 cover columns 26 to 53, centred in the panel's 4 to 75.
    draw_letter(p, kT, 7, 26);
    draw_letter(p, kR, 7, 36);
    draw_letter(p, kQ, 7, 46);
    if (!p.pub.BRILHO.empty()) {
        con.say(11, 15, "▄▄▄▄"_cp, "gr+/g");
        con.say(11, 60, "▄▄▄▄"_cp, "gr+/g");
    } else {
        con.say(2, 0, std::string(80, static_cast<char>(0xDF)), "n+/w" + p.pub.BRILHO);
        con.say(22, 0, std::string(80, static_cast<char>(0xDC)), "n+/w" + p.pub.BRILHO);
    }
}

}  // namespace trq
