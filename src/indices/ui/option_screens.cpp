// The Selic mode screen CONVERS and the TR-or-INPC screen CORRIGE4.
#include "indices/rebuilds.h"
#include "indices/ui/detail.h"
#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using indices::Col;
using indices::IndexTable;
using indices::SelicMode;
using indices::detail::flag_text;
using indices::detail::say_centred;
using indices::detail::yes_no_answer;
using indices::detail::timed_notice;

namespace {

// A blank and "N" both read as off, so two flags compared through this function count as the same
// answer when one is blank and the other "N".
bool on(std::string_view flag) { return platform::equals_lit(flag, "S"); }

// Draws only the surroundings of the menu: the frame spans rows 9 to 13 and columns 19 to 60,
// which leaves rows 10 to 12 and the 40 columns from 20 to 59 for the three items that
// choose_selic_mode puts there. The item texts are padded to exactly 40 characters, so a longer
// one would run over the frame.
void draw_selic_screen(Program& p) {
    p.con.clear(24, 0, 24, 79);
    p.con.clear(2, 0, 22, 79);
    p.con.say(5, 16, " Tabela de Índices do Programa de Cálculo - TRQ "_cp);
    p.con.say(6, 16, "    Índice da Justiça Federal - MISTO + SELIC"_cp);
    p.con.frame(9, 19, 13, 60, platform::kDoubleFrame);
    p.con.say(16, 16, " Obs.: A conversão recalcula todas as Planilhas "_cp);
    p.con.say(17, 16, "    cadastradas cujo índice é o MISTO + SELIC"_cp);
}

// The menu of the three choices; 0 after Esc. Clicks away from the items are ignored.
int choose_selic_mode(Program& p) {
    // The result of the menu is the position of the item in the order of these calls, and CONVERS
    // reads 1 as simple and 2 as compound. Items added or moved here must be followed there.
    platform::LightBarMenu menu;
    menu.add(10, 20, " A Computar a Selic de forma Simples    ",
             " Computa a Taxa Selic de forma Simples  a partir de 01/1996 (acumulado) ");
    menu.add(11, 20, " B Computar a Selic de forma Composta   ",
             " Computa a Taxa Selic de forma Composta a partir de 01/1996 (mês a mês) "_cp);
    menu.add(12, 20, " C Abandonar sem alteração              "_cp,
             " Abandona a Rotina sem alterar a Tabela de Indices");
    platform::MenuOptions options;
    options.click_outside = platform::ClickOutside::Ignore;
    // The light bar starts on the mode that is not in force.
    return menu.run(p.con, on(p.pub.TX_SELIC) ? 2 : 1, options).choice;
}

// The mode chosen, the column rebuilt by it; false when the table could not be written
// (the mode and the table are then as they were).
bool apply_selic_mode(Program& p, SelicMode mode) {
    // The mode is worked out on a local copy of the options. The public flag `TX_SELIC` is set
    // only after the refusal check below, so a refused write leaves flag and table in agreement.
    indices::IndexOptions o = index_options(p.pub);
    bool has_start = false;
    const std::array columns{Col::VAR_J_FED, Col::IND_J_FED};
    const auto written = indices::detail::change_index_table(p, columns, [&](IndexTable& rows) {
        // The rows are at hand only inside this callback, so whether the table has 01/1996 is
        // noted here for later. Without that month the compound choice is still stored, but its
        // closing notice is left out.
        has_start = indices::find_month(rows, platform::Month(1996, 1)).has_value();
        (void)indices::choose_selic_mode(rows, o, mode);
    });
    // Only a refusal ends the routine here. Any other result goes on to store the mode, because
    // choosing the mode already in force is also accepted.
    if (written == indices::detail::TableChange::Refused) return false;
    // index_options takes any text but "S" as compound, so "C" is just the mark that this screen
    // leaves for that mode.
    p.pub.TX_SELIC = mode == SelicMode::Simple ? "S" : "C";
    if (mode == SelicMode::Simple)
        timed_notice(p, " Tabela Selic computada de forma Simples ! ");
    else if (has_start)
        timed_notice(p, " Tabela Selic computada de forma Composta ! ");
    return true;
}

// The composition of the mixed index as the purge flags make it, rows 12 to 17.
void draw_composition(Program& p) {
    const auto& v = p.pub;
    p.con.set_color("n/w");
    // The clear comes after the colour is set so that the whole panel, rows 11 to 18, takes that
    // colour before the text goes on it.
    p.con.clear(11, 6, 18, 73);
    p.con.say(12, 8, "Composição atual: ORTN de 01.70 a 02.86;"_cp);
    p.con.say(13, 8, std::string("OTN de 03.86 a 05.87;") +
                         (on(v.EXP2_0687) ? " IPC de 06.87;  OTN de 07.87 a 12.88;" : " OTN de 06.87;  OTN de 07.87 a 12.88;"));
    p.con.say(14, 8, std::string("IPC de 01.89;") +
                         (on(v.EXP2_0289) ? " IPC de 02.89; BTN de 03.89 a 02.90;" : " BTN de 02.89; BTN de 03.89 a 02.90;"));
    // Each month of this row follows its own flag. With `EXP2_0390` on and the other two off, it
    // reads "IPC de 03.90; BTN de 04.90; BTN de 05.90;" and then the fixed part.
    p.con.say(15, 8, std::string(on(v.EXP2_0390) ? "IPC de 03.90;" : "BTN de 03.90;") +
                         (on(v.EXP2_0490) ? " IPC de 04.90;" : " BTN de 04.90;") +
                         (on(v.EXP2_0590) ? " IPC de 05.90;" : " BTN de 05.90;") + " BTN de 06.90 a 01.91;");
    p.con.say(16, 8, std::string(on(v.EXP2_0291) ? "IPC" : "BTN") + " de 02.91; TR de 03.91 a 06.94; IPCr de 07.94 a 06.95;");
    p.con.say(17, 8, "Média do IGP-DI + INPC de 07.1995 em diante."_cp);
}

void draw_tr_or_inpc_screen(Program& p) {
    const bool inpc = on(p.pub.TRXINPC);
    // Row 23 lies outside the area cleared next, so its first 30 columns are overwritten with
    // blanks separately.
    p.con.say(23, 0, std::string(30, ' '), "w/b");
    p.con.clear(2, 0, 22, 79);
    p.con.frame(2, 2, 6, 62, platform::kDoubleFrame);
    p.con.frame(2, 64, 6, 77, platform::kDoubleFrame);
    p.pub.MENS = std::string(" <Esc> abandona sem alterar a composição atual ! "_cp);
    MENSAGEM(p);
    p.con.say(4, 66, inpc ? "Atual=INPC" : "Atual = TR");
    draw_composition(p);
    // draw_composition leaves "n/w" as the current colour, so the colour is set anew before the
    // lines outside its panel are written.
    COR_MENU(p);
    // The meaning of the two keys does not change, only the wording: <S> always ends with the INPC
    // and <N> with the TR, so the text says "manter" for the one in force and "substituir" for the
    // other.
    say_centred(p, 8, inpc ? "Tecle <S> para manter o INPC no Índice <M> Misto/Média c/IPC"_cp
                           : "Tecle <S> para substituir a TR pelo INPC de 03.1991 a 06.1994;"_cp);
    say_centred(p, 9, inpc ? "Tecle <N> para substituir o INPC pela TR de 03.1991 a 06.1994;"_cp
                           : "Tecle <N> para manter a TR no Índice <M> Misto/Média c/IPC"_cp);
    say_centred(p, 20, "Obs.: Em caso de alteração, todas as Planilhas indexadas"_cp);
    say_centred(p, 21, "pelo Índice <M> Misto/Média c/IPC serão Atualizadas."_cp);
}

}  // namespace

void CONVERS(Program& p) {
    auto& v = p.pub;
    draw_selic_screen(p);
    // A provisional value while the menu is open: both ways out of the routine set `AT` again.
    v.AT = "S";
    v.MENS = std::string(" Selecione uma das Opções ! "_cp);
    MENSAGEM(p);
    const int choice = choose_selic_mode(p);
    // Leaving takes in two results, 0 for Esc and 3 for the item C. The notice then names the mode
    // that stays in force, read from the unchanged flag.
    if (choice != 1 && choice != 2) {
        p.con.clear(2, 0, 22, 79);
        timed_notice(p, on(v.TX_SELIC) ? " Selic continua sendo computada de forma Simples ! "
                                       : " Selic continua sendo computada de forma Composta ! ");
        v.AT = "N";
        return;
    }
    // A mode chosen, even the one in force, has the worksheets of the Selic recalculated; not
    // when the table could not be written.
    v.AT = flag_text(apply_selic_mode(p, choice == 1 ? SelicMode::Simple : SelicMode::Compound));
}

// Only the flag changes here; the table keeps its old figures until the rebuilds have run.
// CORRIGE6 has to come before CORRIGE7, since the chain is built from the column that CORRIGE6
// fills.
void CORRIGE4(Program& p) {
    auto& v = p.pub;
    draw_tr_or_inpc_screen(p);
    const std::string question = " Substituir a TR de 03.91 a 06.94 pelo INPC (S/N) ? ";
    p.con.say(4, 4, question);
    // The answer is edited in a copy, so Esc leaves the flag untouched. An empty flag becomes one
    // blank, which gives the field a character to edit.
    std::string answer = platform::left(v.TRXINPC, 1);
    if (answer.empty()) answer = " ";
    platform::Form form;
    // The question has 52 characters and fills columns 4 to 55, so the field stands at column 57.
    // Column 56 stays free for the opening "<".
    form.text(4, 4 + static_cast<int>(question.size()) + 1, answer, "!", yes_no_answer);
    platform::ReadOptions options;
    options.delimiters = std::pair{'<', '>'};
    p.con.set_cursor(platform::CursorShape::Normal);
    const auto read = form.read(p.con, options);
    p.con.set_cursor(platform::CursorShape::Off);
    // The answers are compared by meaning and not by text: a blank flag answered with "N" is no
    // change, so the blank stays and no worksheet is recalculated.
    if (read.escaped || on(answer) == on(v.TRXINPC)) {
        v.AT = "N";
        return;
    }
    v.TRXINPC = answer;
    v.AT = "S";
}

}  // namespace trq
