/*
 * Draws the pop-up notices, yes/no questions, message row and box shadows, waits for the user or
 * the clock, and reports the choice. The boxes share one path: size_box works out `LARGJAN` and
 * `CES`, the rows beneath are saved, the box is drawn, a pause or a light-bar menu waits, and the
 * saved rows are put back. Texts and geometry travel through `p.pub`, so the text variables, and
 * `LES` where the caller picks the row, must be set beforehand. COR_MENU must run before
 * press_effect, which takes the pressed colour from `CORMENU`.
 */
#include "shared/dialogs.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/menu.h"
#include "platform/ui/text_layout.h"

namespace trq {

using namespace platform::literals;
using platform::centre_column;
using platform::ColorSlot;
using platform::CursorShape;
using platform::kSingleFrame;

namespace {

int text_len(std::string_view s) { return static_cast<int>(s.size()); }

// Box width from its longest line plus two blanks, at least 16 (26 for the timed notices).
void size_box(Program& p, std::initializer_list<std::string_view> lines, int minimum, int fallback) {
    int longest = 0;
    for (auto l : lines) longest = std::max(longest, text_len(l));
    // The frame ends one column past CES + LARGJAN: a 20-character text gives LARGJAN 22, CES 29
    // and a right edge at column 52. The fallback applies only below the minimum, so with 16 and
    // 26 a 10-character text gets width 26 but a 14-character one gets 16.
    p.pub.LARGJAN = longest + 2 < minimum ? fallback : longest + 2;
    p.pub.CES = (80 - p.pub.LARGJAN) / 2;
}

void say_centred(Program& p, int row, std::string_view text) { p.con.say(row, centre_column(text), text); }

// `les` must equal `LES`: the box is placed by the parameter, its shadow by the variable.
void timed_notice(Program& p, int les, double seconds, bool flush) {
    auto& v = p.pub;
    p.con.set_cursor(CursorShape::Off);
    size_box(p, {v.TEXTO}, 16, 26);
    // One row more than the box, because the shadow reaches les + 5. The area is saved before the
    // shadow is drawn, or the restore would leave the darkened cells behind.
    auto saved = p.con.save(les, 0, les + 5, 79);
    SOMBRA4(p);
    p.con.set_color(bright(p, "w+/b,n/w"));
    p.con.clear(les, v.CES, les + 4, v.CES + v.LARGJAN);
    say_centred(p, les + 2, v.TEXTO);
    p.con.frame(les, v.CES, les + 4, v.CES + v.LARGJAN + 1, kSingleFrame);
    COR_MENU(p);
    p.con.pause(seconds);
    if (flush) p.con.flush_input();
    p.con.set_cursor(CursorShape::Block);
    p.con.restore(saved);
}

// Points at a dialog variable instead of copying it; the variable must keep its text until the box
// is drawn.
struct NoticeLine {
    int row;
    const std::string* text;
};

// The width comes from `sized_by`, not from `lines`, since MENS7 leaves its first row out of the
// sizing. Only the rows from `save_top` to `save_bottom` are put back; where these stop above row
// 24, the message CONTINUAR writes there is not undone.
void continuar_notice(Program& p, std::initializer_list<NoticeLine> lines, std::initializer_list<std::string_view> sized_by,
                      int top, int bottom, int save_top, int save_bottom) {
    auto& v = p.pub;
    v.LES = top;
    size_box(p, sized_by, 16, 16);
    auto saved = p.con.save(save_top, 0, save_bottom, 79);
    p.con.set_color(bright(p, "w+/b,n/w"));
    p.con.clear(top, v.CES, bottom - 1, v.CES + v.LARGJAN);
    for (const auto& l : lines) say_centred(p, l.row, *l.text);
    p.con.frame(top, v.CES, bottom, v.CES + v.LARGJAN + 1, kSingleFrame);
    CONTINUAR(p);
    p.con.restore(saved);
}

// The values equal the menu choices, so that ask can cast a non-zero choice directly.
enum class Button { Sim = 1, Nao = 2 };

// `esc_shown_as` decides only which button is seen to go down after Esc; the answer returned is
// still 0.
struct QuestionStyle {
    std::string box_color;
    Button esc_shown_as = Button::Sim;
    bool redraw_nao_on_esc = false;   // the Não button first redrawn in "n+/b"
};

// Imitates a key going down: the half-block shade is blanked, the label is drawn one column to the
// left for 0.3 s, then everything returns to its place. The columns are those at which ask draws
// the buttons.
void press_effect(Program& p, Button b) {
    const int les = p.pub.LES;
    const bool sim = b == Button::Sim;
    const int left = sim ? 33 : 42;
    auto area = p.con.save(les + 3, 32, les + 4, 46);
    auto blank = platform::parse_colors("w/b")[ColorSlot::Standard];
    p.con.fill(les + 3, sim ? 38 : 47, les + 3, sim ? 38 : 47, ' ', blank);
    p.con.fill(les + 4, left, les + 4, left + 4, ' ', blank);
    const std::string label(sim ? " Sim "_cp : " Não "_cp);
    const auto pressed = platform::parse_colors(p.pub.CORMENU)[ColorSlot::Enhanced];
    p.con.say(les + 3, left, label, pressed);
    TEMPO03(p);
    // The saved area ends at column 46, while the Não label covers 43 to 47. Drawing the label at
    // its resting place refills column 47, which the restore below does not reach.
    p.con.say(les + 3, left + 1, label, pressed);
    p.con.restore(area);
    TEMPO05(p);
}

// `CONFIRMA` is both input and output: its value on entry is the button highlighted first, and the
// answer replaces it. The caller's colour is put back at the end, but row 24 keeps the prompt
// unless the saved rows, `LES` to `LES` + 6, include it.
int ask(Program& p, std::string_view question, const QuestionStyle& style) {
    auto& v = p.pub;
    const std::string caller_color = p.con.color();
    const int les = v.LES;
    p.con.set_cursor(CursorShape::Off);
    size_box(p, {question}, 16, 16);
    auto saved = p.con.save(les, 0, les + 6, 79);
    SOMBRA5(p);
    p.con.set_color(style.box_color);
    p.con.clear(les, v.CES, les + 4, v.CES + v.LARGJAN);
    p.con.say(les + 1, v.CES + 2, question);
    p.con.frame(les, v.CES, les + 5, v.CES + v.LARGJAN + 1, kSingleFrame);
    auto shade = platform::parse_colors("n/b")[ColorSlot::Standard];
    p.con.say(les + 3, 33, "▄"_cp, shade);
    p.con.say(les + 3, 42, "▄"_cp, shade);
    p.con.say(les + 4, 33, "▀▀▀▀▀"_cp, shade);
    p.con.say(les + 4, 42, "▀▀▀▀▀"_cp, shade);
    COR_MENU(p);
    v.MENS = "Pressione <S> para Sim ou <N> para Não !"_cp;
    MENSAGEM(p);
    // Set after MENSAGEM, which would otherwise put the menu colours back.
    p.con.set_color("w/n" + v.BRILHO + ",n/w" + v.BRILHO);
    platform::LightBarMenu menu;
    menu.add(les + 3, 34, " Sim ");
    menu.add(les + 3, 43, " Não "_cp);
    platform::MenuOptions options;
    // Sim covers columns 34 to 38 and Não 43 to 47, so a click in the gap between them takes the
    // highlighted button. Clicks elsewhere outside the buttons do nothing.
    options.click_rule = [les](int row, int col) {
        return row == les + 3 && col >= 34 && col <= 47 ? platform::ClickOutside::ChooseHighlighted
                                                       : platform::ClickOutside::Ignore;
    };
    v.CONFIRMA = menu.run(p.con, v.CONFIRMA, options).choice;
    if (v.CONFIRMA == 0 && style.redraw_nao_on_esc)
        p.con.say(les + 3, 43, " Não "_cp, platform::parse_colors("n+/b")[ColorSlot::Standard]);
    press_effect(p, v.CONFIRMA == 0 ? style.esc_shown_as : static_cast<Button>(v.CONFIRMA));
    p.con.set_color(caller_color);
    p.con.restore(saved);
    p.con.set_cursor(CursorShape::Block);
    return v.CONFIRMA;
}

// Darkens a rectangle keeping its characters; returns the cells as they were, as
// character and attribute bytes.
std::string darken(Program& p, int top, int left, int bottom, int right) {
    // Each cell yields two bytes, character then attribute, so a strip two columns wide and 11
    // rows high gives 44 bytes.
    const auto grey = platform::parse_colors("N+/N")[ColorSlot::Standard];
    auto before = p.con.save(top, left, bottom, right);
    std::string cells;
    for (const auto& c : before.cells) {
        cells += static_cast<char>(c.ch);
        cells += static_cast<char>(c.attr);
    }
    p.con.recolor(top, left, bottom, right, grey);
    return cells;
}

// An empty rectangle counts as not dark; all_of alone would answer true for it.
bool already_dark(const Program& p, int top, int left, int bottom, int right) {
    const auto grey = platform::parse_colors("N+/N")[ColorSlot::Standard];
    auto r = p.con.save(top, left, bottom, right);
    return !r.cells.empty() && std::all_of(r.cells.begin(), r.cells.end(), [&](const auto& c) { return c.attr == grey; });
}

}  // namespace

// The suffix lands after the last pair only: "w+/b,n/w" becomes "w+/b,n/w+*", the first pair
// unchanged.
std::string bright(const Program& p, std::string_view colors) { return std::string(colors) + p.pub.BRILHO; }

// The menu has a single item, so its choice, 1 or 0 after Esc, can go straight into `SEGUIR`.
void CONTINUAR(Program& p, std::string_view message) {
    COR_MENU(p);
    p.pub.MENS = std::string(message);
    MENSAGEM(p);
    p.pub.SEGUIR = 1;
    platform::LightBarMenu menu;
    menu.add(24, 67, " Continuar > ");
    platform::MenuOptions options;
    options.click_outside = platform::ClickOutside::ChooseHighlighted;
    p.pub.SEGUIR = menu.run(p.con, 1, options).choice;
}

// With `BRILHO` "+*" this builds "n/w+*,w+/r+*,W,W,n/w+*"; the second pair is the one press_effect
// uses.
void COR_MENU(Program& p) {
    const auto& b = p.pub.BRILHO;
    p.pub.CORMENU.assign("n/w").append(b).append(",w+/r").append(b).append(",W,W,n/w").append(b);
    p.con.set_color(p.pub.CORMENU);
}

void MENSAGEM(Program& p) {
    COR_MENU(p);
    // Blanked first, since a shorter text would leave both ends of a longer one standing.
    p.con.say(24, 0, std::string(80, ' '));
    say_centred(p, 24, p.pub.MENS);
}

void AVISO(Program& p) {
    // SOMBRA4 reads the row from `LES`, so it must match the 16 passed below.
    p.pub.LES = 16;
    timed_notice(p, 16, platform::equals_lit(p.pub.APRES, "S") ? 3.0 : 1.5, true);
}

void MENSAGEM(Program& p, std::string_view text) {
    p.pub.MENS = std::string(text);
    MENSAGEM(p);
}

void AVISO(Program& p, std::string_view text) {
    p.pub.TEXTO = std::string(text);
    AVISO(p);
}

void AVISO3(Program& p) { timed_notice(p, p.pub.LES, 1.0, false); }

// Only rows 15 to 21 are put back: "Aguarde" stays on row 24, and the menu colours stay set, after
// the return.
void MENS9(Program& p) {
    auto& v = p.pub;
    size_box(p, {v.TEXTO, v.TEXTO2}, 16, 16);
    v.LES = 15;
    auto saved = p.con.save(15, 0, 21, 79);
    p.con.set_color(bright(p, "w+/b,n/w"));
    p.con.clear(15, v.CES, 20, v.CES + v.LARGJAN);
    say_centred(p, 17, v.TEXTO);
    say_centred(p, 18, v.TEXTO2);
    p.con.frame(15, v.CES, 20, v.CES + v.LARGJAN + 1, platform::kDoubleFrame);
    COR_MENU(p);
    v.MENS = " Aguarde ... ";
    MENSAGEM(p);
    p.con.pause(1.5);
    p.con.restore(saved);
}

// Saves down to row 24, so the message row under the button is put back too, unlike after MENS6
// and MENS7.
void MENS4(Program& p) {
    auto& v = p.pub;
    continuar_notice(p, {{18, &v.TEXTO}, {19, &v.TEXTO2}}, {v.TEXTO, v.TEXTO2}, 16, 21, 2, 24);
}

void MENS6(Program& p) {
    auto& v = p.pub;
    continuar_notice(p, {{17, &v.TEXTO1}, {18, &v.TEXTO2}, {19, &v.TEXTO3}}, {v.TEXTO1, v.TEXTO2, v.TEXTO3}, 15, 21, 15, 21);
}

void MENS7(Program& p) {
    auto& v = p.pub;
    continuar_notice(p, {{17, &v.TEXTO0}, {18, &v.TEXTO1}, {19, &v.TEXTO2}, {20, &v.TEXTO3}},
                     {v.TEXTO1, v.TEXTO2, v.TEXTO3}, 15, 22, 15, 22);
}

// The width adds up to the screen edge: 72 characters and two blanks make 74, size_box makes that
// 76 with CES 2, and the frame ends at column 79. Zero rows are treated as one.
std::vector<std::string> notice_rows(std::string_view text, std::size_t rows) {
    constexpr int kWidth = 72;   // within the blanks of a box that ends at column 79
    std::vector<std::string> lines = platform::layout_text(platform::trim(text), kWidth, 8);
    if (rows == 0) rows = 1;
    if (lines.size() > rows) {
        lines.resize(rows);
        std::string& last = lines.back();
        // Leaves room for the dots: at most 69 characters plus "..." is again 72.
        if (last.size() > kWidth - 3) last.resize(kWidth - 3);
        last += "...";
    }
    for (std::string& l : lines) l = " " + platform::trim(l) + " ";
    return lines;
}

// The number of rows the cause needs, at most three, picks the box, so that the outcome is its
// last row.
void tell_cause(Program& p, std::string_view cause, std::string_view outcome) {
    auto& v = p.pub;
    const std::vector<std::string> rows = notice_rows(cause, 3);
    if (rows.size() == 1) {
        v.TEXTO = rows[0];
        v.TEXTO2 = std::string(outcome);
        MENS4(p);
    } else if (rows.size() == 2) {
        v.TEXTO1 = rows[0];
        v.TEXTO2 = rows[1];
        v.TEXTO3 = std::string(outcome);
        MENS6(p);
    } else {
        // With rows of 70 and 60 characters the second gets 10 trailing blanks. The box is then
        // sized for 70, and both rows, centred at equal length, start in the same column.
        v.TEXTO0 = rows[0];
        // The box is as wide as its last three lines: the first may not be wider.
        v.TEXTO1 = rows[1] + std::string(rows[0].size() > rows[1].size() ? rows[0].size() - rows[1].size() : 0, ' ');
        v.TEXTO2 = rows[2];
        v.TEXTO3 = std::string(outcome);
        MENS7(p);
    }
}

void tell_failure(Program& p, std::string_view headline, std::string_view cause) {
    auto& v = p.pub;
    const std::vector<std::string> rows = notice_rows(cause, 2);
    if (rows.size() == 1) {
        v.TEXTO = std::string(headline);
        v.TEXTO2 = rows[0];
        MENS4(p);
        return;
    }
    v.TEXTO1 = std::string(headline);
    v.TEXTO2 = rows[0];
    v.TEXTO3 = rows[1];
    MENS6(p);
}

// Always starts on Sim at row 16, and afterwards empties `MENS` and the message row. The screen is
// left in the menu colours, not in the colour ask had put back.
int CONFIRMA(Program& p, std::string_view question) {
    p.pub.CONFIRMA = 1;
    p.pub.LES = 16;
    int r = ask(p, question, {"w+/b", Button::Sim, false});
    p.pub.MENS.clear();
    MENSAGEM(p);
    COR_MENU(p);
    return r;
}

// Takes `LES` and the starting button from what the caller left in `LES` and `CONFIRMA`.
int CONFIRM3(Program& p, std::string_view question) { return ask(p, question, {"w+/b", Button::Sim, true}); }

int CONFIRM4(Program& p, std::string_view question) {
    p.pub.LES = 5;
    return ask(p, question, {bright(p, "w+/b,n/w"), Button::Sim, false});
}

// Esc is shown as a press of Não here, where the other questions show Sim.
int CONFIRM8(Program& p, std::string_view question) {
    p.pub.LES = 6;
    return ask(p, question, {bright(p, "w+/b,n/w"), Button::Nao, false});
}

bool SOMBRA(Program& p, int top, int left, int bottom, int right) {
    // The shadow needs two columns to the left and one row below; with bottom at 22 it takes row
    // 23 and stays off the message row.
    if (left < 2 || bottom > 22) return false;
    // Must be tested before darken, which would make the answer always true. A repeated call on
    // the same box thus keeps the cells first saved in `C_SOM` and `L_SOM` instead of replacing
    // them with grey ones.
    const bool dark = already_dark(p, top + 1, left - 2, bottom + 1, left - 1) &&
                      already_dark(p, bottom + 1, left - 2, bottom + 1, right - 2);
    std::string column = darken(p, top + 1, left - 2, bottom + 1, left - 1);
    std::string row = darken(p, bottom + 1, left - 2, bottom + 1, right - 2);
    if (!dark) {
        // A box at 5, 10, 15, 60 starts `C_SOM` with "05101560", followed by the cells of the left
        // strip.
        p.pub.C_SOM = platform::zero_pad(top, 2) + platform::zero_pad(left, 2) + platform::zero_pad(bottom, 2) +
                      platform::zero_pad(right, 2) + column;
        p.pub.L_SOM = row;
    }
    return true;
}

// Recolours a whole rectangle one row lower and one column to the left of the box. The box must be
// drawn afterwards, covering all but the edge, and size_box must have run before.
void SOMBRA4(Program& p) {
    const auto& v = p.pub;
    p.con.recolor(v.LES + 1, v.CES - 1, v.LES + 5, v.CES + v.LARGJAN, platform::parse_colors("N+/N")[ColorSlot::Standard]);
}

void SOMBRA5(Program& p) {
    const auto& v = p.pub;
    p.con.recolor(v.LES + 1, v.CES - 1, v.LES + 6, v.CES + v.LARGJAN, platform::parse_colors("N+/N")[ColorSlot::Standard]);
}

void TEMPO01(Program& p) { p.con.pause_exact(0.1); }
void TEMPO03(Program& p) { p.con.pause(0.3); }
void TEMPO05(Program& p) { p.con.pause(0.5); }
void TEMPO10(Program& p) { p.con.pause(1.0); }
// The numbers in the names are not proportional to the delays: TEMPO10 waits 1 s, TEMPO20 1.5 s
// and TEMPO40 3 s.
void TEMPO20(Program& p) { p.con.pause(1.5); }
void TEMPO40(Program& p) { p.con.pause(3.0); }

}  // namespace trq
