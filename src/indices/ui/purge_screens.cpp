// The purge screens EXPURGOS (savings index) and EXPURGO2 (mixed index): one question
// per purge month, each answered S or N, read together; a change rebuilds the columns.
#include <array>
#include <span>
#include <stdexcept>
#include <vector>

#include "indices/rebuilds.h"
#include "indices/ui/detail.h"
#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using indices::Col;
using indices::IndexTable;
using indices::Purge;
using indices::detail::say_centred;
using indices::detail::TableChange;

namespace {

bool on(std::string_view flag) { return platform::equals_lit(flag, "S"); }

// The public flag of a purge month.
std::string& savings_flag(Publics& v, const Purge& p) {
    // Year and month are joined into one number, so June of 1987 gives 1987 * 100 + 6 = 198706.
    // The result is a reference into the public variables, which lets the same function serve to
    // show a flag, to preset its answer and to store it.
    switch (p.year * 100 + p.month) {
        case 198706: return v.EXP_0687;
        case 198901: return v.EXP_0189;
        case 199004: return v.EXP_0490;
        case 199005: return v.EXP_0590;
        case 199102: return v.EXP_0291;
        // The purge list and this switch must grow together: a month listed without a case here
        // throws as soon as the screen is drawn.
        default: throw std::invalid_argument("no savings purge in that month");
    }
}

// 01/1989 has no case because that purge is not asked on the mixed screen; EXPURGO2 sets
// `EXP2_0189` itself.
std::string& mixed_flag(Publics& v, const Purge& p) {
    switch (p.year * 100 + p.month) {
        case 198706: return v.EXP2_0687;
        case 198902: return v.EXP2_0289;
        case 199003: return v.EXP2_0390;
        case 199004: return v.EXP2_0490;
        case 199005: return v.EXP2_0590;
        case 199102: return v.EXP2_0291;
        default: throw std::invalid_argument("no mixed-index purge in that month");
    }
}

// What differs between the two screens.
struct PurgeScreen {
    // The order of this list is the order of the questions, of the answers and of the flags handed
    // to the rebuild. The span does not own the purges, so they must outlive the screen.
    std::span<const Purge> purges;
    std::string& (*flag)(Publics&, const Purge&);
    // The questions stand on every second row from row 6. Five of them end on row 14, inside a box
    // that closes on row 15; six end on row 16, inside one that closes on row 18.
    int box_bottom, box_right;
    std::string_view color;   // of the box and its heading, before the brightness suffix
    std::string_view line1, line2;
    int line_row;             // row of line1; line2 two rows below (savings) or one (mixed)
    int line_gap;
    // Decides the top row of the box, whether its inside is painted, and whether the brightness
    // suffix is added to the colour.
    bool mixed;
};

// Without the IPC the index shown depends on the year alone: the purge of 06/1987 gives "(OTN)"
// and one of 1990 gives "(BTN)".
std::string state_text(const Purge& purge, bool ipc) {
    if (ipc) return "(IPC)";
    return purge.year == 1987 ? "(OTN)" : "(BTN)";
}

void draw(Program& p, const PurgeScreen& s) {
    const bool mixed = s.mixed;
    auto& v = p.pub;
    // The cursor is turned on here and turned off by read_answers once the form has been read, so
    // the two functions belong together in this order.
    p.con.set_cursor(platform::CursorShape::Normal);
    // The menu's status text stands on row 23: the row is cleared before the key hint.
    p.con.say(23, 0, std::string(80, ' '), "w/b");
    p.con.say(23, 2, "<Esc> = Menu", "w/b");
    v.MENS = std::string(" <Esc> abandona sem alterar a composição atual ! "_cp);
    MENSAGEM(p);
    p.con.clear(2, 0, 22, 79);
    const std::string color = std::string(s.color) + (mixed ? "" : v.BRILHO);
    const int top = mixed ? 2 : 3;
    // The painted area and the frame share the same corners, so the clear has to come first or it
    // would wipe out the frame.
    if (mixed) {
        p.con.set_color(color);
        p.con.clear(top, 10, s.box_bottom, s.box_right);
    }
    p.con.frame(top, 10, s.box_bottom, s.box_right, platform::kDoubleFrame);
    p.con.say(4, 14, "  Substituir o Indice OTN/BTN de:", color);
    p.con.say(4, 59, "Ind.Atual", color);
    // The row formula 6 + 2 * i is repeated in read_answers. Both must stay alike, or the state in
    // column 61 would no longer stand beside its question.
    for (std::size_t i = 0; i < s.purges.size(); ++i)
        p.con.say(6 + 2 * static_cast<int>(i), 61, state_text(s.purges[i], on(s.flag(v, s.purges[i]))));
    say_centred(p, s.line_row, s.line1);
    say_centred(p, s.line_row + s.line_gap, s.line2);
    v.MENS = "Pressione <S> para computar ou <N> para não computar os Expurgos"_cp;
    MENSAGEM(p);
}

// The answers, one letter each ("S", "N" or a blank); nothing after Esc.
std::optional<std::vector<std::string>> read_answers(Program& p, const PurgeScreen& s) {
    // The letters are typed into copies of the flags, so an Esc drops them without touching the
    // public variables.
    std::vector<std::string> answers;
    for (const Purge& purge : s.purges) {
        std::string a = platform::left(s.flag(p.pub, purge), 1);
        answers.push_back(a.empty() ? " " : a);
    }
    platform::Form form;
    // The fields are added only when the list of answers is complete: the form writes into these
    // strings, and a later push_back could move them.
    for (std::size_t i = 0; i < s.purges.size(); ++i) {
        const int row = 6 + 2 * static_cast<int>(i);
        p.con.say(row, 14, s.purges[i].question);
        form.text(row, 14 + static_cast<int>(s.purges[i].question.size()) + 1, answers[i], "!",
                  indices::detail::yes_no_answer);
    }
    platform::ReadOptions options;
    options.delimiters = std::pair{'<', '>'};
    const auto read = form.read(p.con, options);
    p.con.set_cursor(platform::CursorShape::Off);
    if (read.escaped) return std::nullopt;
    return answers;
}

// Answers are bound to purges by position alone. N must equal the number of purges of the screen,
// five for savings and six for the mixed index, since a larger N would read past the end of the
// list.
template <std::size_t N>
std::array<bool, N> meanings(const std::vector<std::string>& answers) {
    std::array<bool, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = on(answers[i]);
    return out;
}

// The screen read; the flags set and the columns rebuilt by `apply` (which tells whether
// the answers changed anything). `AT` says whether they did.
template <class Apply>
bool run_purge_screen(Program& p, const PurgeScreen& s, std::span<const Col> columns, Apply apply) {
    auto& v = p.pub;
    draw(p, s);
    v.AT = "S";
    const auto answers = read_answers(p, s);
    // Stays false after Esc, when no rebuild is tried and the flags are left alone.
    bool changed = false;
    if (answers) {
        const auto written = indices::detail::change_index_table(
            p, columns, [&](IndexTable& rows) { changed = apply(rows, *answers); });
        // A change counts only when the rebuild reports one and the table was not refused.
        changed = changed && written != TableChange::Refused;
    }
    // The flags are stored last, once the columns have been written, so that a refused write
    // cannot leave flags that disagree with the table.
    if (changed)
        for (std::size_t i = 0; i < s.purges.size(); ++i) s.flag(v, s.purges[i]) = (*answers)[i];
    v.AT = changed ? "S" : "N";
    return changed;
}

}  // namespace

void EXPURGOS(Program& p) {
    const PurgeScreen s{indices::savings_purges(), savings_flag, 15, 70, "n+/w",
                        "Tecle <S> para computar ou tecle <N> para não computar os Expurgos."_cp,
                        "Todas as Planilhas indexadas pela Poupança serão recalculadas."_cp, 17, 2, false};
    // The same `o` goes into the rebuild and then into the name and the caption, so both describe
    // the options that the columns were built with.
    indices::IndexOptions o = index_options(p.pub);
    const std::array columns{Col::VAR_POUP, Col::IND_POUP};
    const bool changed = run_purge_screen(p, s, columns, [&](IndexTable& rows, const std::vector<std::string>& a) {
        return indices::set_savings_purges(rows, o, meanings<5>(a));
    });
    if (!changed) return;
    p.pub.MINDICE18 = std::string(indices::savings_name(o));
    p.pub.XX = std::string(indices::savings_caption(o));
}

void EXPURGO2(Program& p) {
    // Set before index_options reads the flags, so the rebuild works with this purge off. It is
    // set even when the screen is then left with Esc.
    p.pub.EXP2_0189 = "N";
    const PurgeScreen s{indices::mixed_purges(), mixed_flag, 18, 69, "w/b",
                        "Tecle <S> para computar IPC ou tecle <N> para computar OTN/BTN.",
                        "Todas as Planilhas indexadas pelo Índice Misto/Média c/IPC serão Atualizadas."_cp, 20, 1, true};
    indices::IndexOptions o = index_options(p.pub);
    const std::array columns{Col::M_BTN_IPC2, Col::BTN_TRIPC2};
    const bool changed = run_purge_screen(p, s, columns, [&](IndexTable& rows, const std::vector<std::string>& a) {
        return indices::set_mixed_purges(rows, o, meanings<6>(a));
    });
    // The caption follows the options only after a stored change; otherwise `XY` keeps its text.
    if (changed) p.pub.XY = std::string(indices::mixed_caption(o));
}

}  // namespace trq
