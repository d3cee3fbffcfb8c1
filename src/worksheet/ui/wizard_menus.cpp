// The general conditions of a new worksheet (compensatory and moratory interest, fine,
// attorney fees), each by its light-bar menu, and the update date.
#include <string>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "worksheet/ui/wizard.h"
#include "worksheet/ui/wizard_panels.h"
#include "worksheet/wizard_rules.h"

namespace trq::worksheet {

using namespace platform::literals;
using platform::Date;
using platform::NumberPicture;

namespace {

// Both texts stay as written in the source until choose converts them to code page 850 for the
// screen.
struct Item {
    const char* text;
    const char* message;
};

// A boxed menu at (row, col), beside the label or the rate; 0 after Esc. A click outside
// the items shows it again.
int choose(Program& p, int row, const std::vector<Item>& items, int start, int col = 25) {
    platform::LightBarMenu m;
    // Items take consecutive rows, and the result counts from 1 in the same order, so callers that
    // map the choice to a letter depend on the order of their list.
    for (std::size_t i = 0; i < items.size(); ++i)
        m.add(row + static_cast<int>(i), col, platform::cp850(items[i].text), platform::cp850(items[i].message));
    MENSAGEM(p, " Selecione uma das Opções ! "_cp);
    platform::MenuOptions o;
    o.click_outside = platform::ClickOutside::Ignore;
    o.message_row = 24;
    const int r = m.run(p.con, start, o).choice;
    // Blanks 15 columns on every menu row, cut off at column 79, so the answer must be printed
    // after this call. The five moratory items clear rows 9 to 13, columns 25 to 39; asking the
    // conditions from top to bottom keeps answers already shown lower down from being wiped.
    p.con.clear(row, col, row + static_cast<int>(items.size()) - 1, col + 14 < 79 ? col + 14 : 79);
    return r;
}

// Writes 51 characters, columns 25 to 75, so that the option letter, the rate label and a rate
// already typed disappear from the row.
void show_no(Program& p, int row) { p.con.say(row, 25, "N" + std::string(50, ' ')); }

// A rate or percent read at (row, col); false after Esc.
bool read_rate(Program& p, int row, int col, double& var, const NumberPicture& pic, std::string_view msg) {
    // The value goes straight into the caller's variable; a zero is accepted here and left to the
    // caller to interpret.
    MENSAGEM(p, msg);
    platform::Form f;
    f.number(row, col, var, pic);
    return !f.read(p.con).escaped;
}

// Simples or Composto, asked after the rate and shown in the menu's place; empty after
// Esc. (The menu beside the label would wipe the option letter and "Taxa de Juros:".)
std::string accrual(Program& p, int row) {
    // The menu covers this row and the next from column 65, right of the rate, and is blanked
    // before the answer is written there. An empty result can only mean Esc, since the two choices
    // give "S" and "C".
    const int k = choose(p, row, {{" Simples   ", ""}, {" Composto  ", ""}}, 1, 65);
    if (k == 0) return {};
    p.con.say(row, 65, k == 1 ? "Simples  " : "Composto ");
    return k == 1 ? "S" : "C";
}

// Two whole digits and four decimals, up to 99,9999%, as the interest menus announce. The picture
// is built on the first call and shared afterwards.
const NumberPicture& rate_picture() {
    static const NumberPicture pic = NumberPicture::digits(2, 4, 0, "%");
    return pic;
}
// Three whole digits and two decimals, up to 999,99%, for the fine and the fees.
const NumberPicture& percent_picture() {
    static const NumberPicture pic = NumberPicture::digits(3, 2, 0, "%");
    return pic;
}

// Esc at the menu, the rate or the accrual question returns false, which abandons the whole
// header. "Sim" with 1,0000 and Composto leaves MDEV_COMP "S", MTAX_COMP 1.0 and MESP_COMP "C".
bool compensatory(Program& p) {
    auto& v = p.pub;
    p.con.say(8, 2, "Juros Compensat..(S/N)");
    draw_panel(p, Panel::Compensatory);
    const int k = choose(p, 8, {{" Sim         ", " S = Sim com a opção de cadastrar a taxa mensal até 99,9999%; "},
                                {" Não         ", " N = Não - sem Juros Compensatórios; "}}, v.OPJRSCOMP);
    if (k == 0) return false;
    v.OPJRSCOMP = k;
    // The fields are reset to "no interest" first, so "Não" and a rate of 0,0000 end in the same
    // state without further work; only a positive rate changes the flag to "S".
    v.MDEV_COMP = "N";
    v.MTAX_COMP = 0.0;
    v.MESP_COMP = " ";
    if (k == 1) {
        p.con.say(8, 25, "S  Taxa de Juros:");
        if (!read_rate(p, 8, 43, v.MTAX_COMP, rate_picture(),
                       " Informe a Taxa de Juros... Taxa 0,0000 = Sem Taxa de Juros!"))
            return false;
        if (v.MTAX_COMP > 0.0) {
            v.MDEV_COMP = "S";
            v.MESP_COMP = accrual(p, 8);
            if (v.MESP_COMP.empty()) return false;
        }
    }
    if (v.MDEV_COMP == "N") show_no(p, 8);
    return true;
}

// Sets MDEV_MORA to one of five letters. "E" matters beyond this function: conditions and
// header_half both test it for the Selic steps.
bool moratory(Program& p) {
    auto& v = p.pub;
    p.con.say(9, 2, "Juros Moratórios(SNEMG)"_cp);
    draw_panel(p, Panel::Moratory);
    const int k = choose(p, 9,
                         {{" Sim         ", " S = Sim com a opção de cadastrar a taxa mensal até 99,9999%; "},
                          {" Não         ", " N = Não - sem Juros Moratórios; "},
                          {" Especiais   ", " E = Juros Selic com taxa idêntica à da Receita Federal; "},
                          {" Mistos      ", " M = Juros Mistos de 0,5% até jan/2003 e de 1,0% após; "},
                          {" Gauss       ", " G = Juros pelo Método de Gauss; "}},
                         v.OPJRSMORA);
    if (k == 0) return false;
    v.OPJRSMORA = k;
    static constexpr const char* kKinds = "SNEMG";
    // The letter is picked by position, so kKinds must keep the order of the menu items: choice 3,
    // " Especiais", gives kKinds[2] = 'E'.
    v.MDEV_MORA = std::string(1, kKinds[k - 1]);
    v.MTAX_MORA = 0.0;
    v.MESP_MORA = " ";
    // Only "Sim" and "Gauss" ask for a rate; the other kinds keep MTAX_MORA at 0.
    if (k == 1 || k == 5) {
        p.con.say(9, 25, v.MDEV_MORA + "  Taxa de Juros:");
        if (k == 5) p.con.say(9, 53, "Pelo Método de Gauss"_cp);
        if (!read_rate(p, 9, 43, v.MTAX_MORA, rate_picture(),
                       " Informe a Taxa de Juros... Taxa 0,0000 = Sem Taxa de Juros!"))
            return false;
        // A zero rate turns Gauss into "N" as well as "Sim". Only a remaining "S" goes on to the
        // Simples or Composto question, so Gauss keeps the blank MESP_MORA.
        if (v.MTAX_MORA <= 0.0) v.MDEV_MORA = "N";
        if (v.MDEV_MORA == "S") {
            v.MESP_MORA = accrual(p, 9);
            if (v.MESP_MORA.empty()) return false;
        }
    } else if (k == 3) {
        p.con.say(9, 25, "E  Taxa Selic Simples");
    } else if (k == 4) {
        p.con.say(9, 25, "M  Até Jan/2003 0,5%, após 1,0%"_cp);
    }
    if (v.MDEV_MORA == "N") show_no(p, 9);
    return true;
}

// Fine or fees: the option and its percent; Esc on the percent, or 0, gives "N".
bool percent_condition(Program& p, int row, const std::vector<Item>& items, int& op, std::string& flag,
                       double& percent, const std::vector<std::string_view>& messages) {
    // The row selects the panel as well as the position: 10 is the fine, any other row the fees.
    draw_panel(p, row == 10 ? Panel::Fine : Panel::Fees);
    const int k = choose(p, row, items, op);
    if (k == 0) return false;
    op = k;
    // The fees menu has only two items, so "E" can come only from the fine.
    flag = k == 2 ? "N" : (k == 1 ? "S" : "E");
    percent = 0.0;
    if (flag != "N") {
        p.con.say(row, 25, flag + "  Percentagem:");
        // The first message serves "Sim" and the second "Especial", where the percent is a
        // ceiling. Esc here does not abandon the wizard, unlike Esc on an interest rate: the
        // condition becomes "N" and the function still returns true.
        if (!read_rate(p, row, 42, percent, percent_picture(), messages[k == 1 ? 0 : 1]) || percent <= 0.0) {
            flag = "N";
            percent = 0.0;
        }
    }
    if (flag == "N") show_no(p, row);
    return true;
}

}  // namespace

// Runs after index_choice, whose MINDC and MINDICE it shows. The questions go in screen order, and
// Esc at one of the menus returns false with the later ones unasked.
bool conditions(Program& p) {
    auto& v = p.pub;
    p.con.clear(2, 0, 22, 79);
    worksheet::worksheet_title(p, " Condições Gerais"_cp);
    v.LIN_AJUDA = "116";
    v.TIT_AJUDA = "Ajuda: Cadastramento das Condições Gerais"_cp;
    p.con.say(2, 32, "CONDIÇÕES GERAIS:"_cp);
    if (v.MINDC == "C") {
        // The purged IPC months in force, in calendar order.
        v.MESIPC.clear();
        // Each flag that starts with "S" appends its month: with only EXP2_0189 and EXP2_0490 set,
        // the line ends in "*IPC 01/89 04/90".
        for (auto [flag, month] : {std::pair{&v.EXP2_0687, " 06/87"}, {&v.EXP2_0189, " 01/89"}, {&v.EXP2_0289, " 02/89"},
                                   {&v.EXP2_0390, " 03/90"}, {&v.EXP2_0490, " 04/90"}, {&v.EXP2_0590, " 05/90"},
                                   {&v.EXP2_0291, " 02/91"}})
            if (flag->starts_with("S")) v.MESIPC += month;
        p.con.say(3, 2, "INDICE: OTN/BTN/IPCr/(IGP/INPC) *IPC" + v.MESIPC);
    } else {
        p.con.say(3, 2, "INDICE: " + v.MINDICE);
    }
    if (!compensatory(p) || !moratory(p)) return false;
    // Has to follow moratory, which sets MDEV_MORA; existing_coverage makes the same call for a
    // stored worksheet with "E".
    if (v.MDEV_MORA == "E") narrow_to_selic(p);
    p.con.say(10, 2, "Multa  Moratória (SNE)"_cp);
    if (!percent_condition(p, 10,
                           {{" Sim         ", " S = Sim com a opção de cadastrar a Multa até 999,99%; "},
                            {" Não         ", " N = Não - sem Multa Moratória; "},
                            {" Especial    ", " E = Multa de 0,33% ao dia; "}},
                           v.OPMULTA, v.MMULTA_DEVE, v.MMULTA_PERC,
                           {" Informe a Percentagem da Multa Moratória... Multa 0,00% = Não !"_cp,
                            " Informe o Limite da Multa Moratória... Multa 0,00% = Não !"_cp}))
        return false;
    p.con.say(11, 2, "Honorários  adv. (S/N)"_cp);
    return percent_condition(p, 11,
                             {{" Sim         ", " S = Sim com a opção de cadastrar a taxa mensal até 999,99%; "},
                              {" Não         ", " N = Não - sem Honorários; "}},
                             v.OPHONO, v.MHON_DEVE, v.MHON_PERC,
                             {" Informe a Percentagem dos Honorários... Honorários 0,00% = Não !"_cp,
                              " Informe a Percentagem dos Honorários... Honorários 0,00% = Não !"_cp});
}

// Esc returns false and ends the wizard before any record is entered.
bool update_date(Program& p) {
    auto& v = p.pub;
    // The proposal is the last day of the current month: on 10.03.2025 the field opens with
    // 31.03.2025.
    v.MDATA2 = month_end(p.env.clock.today()).text();
    // Shares row 11 with the fees, so it is printed only once they are settled: show_no would
    // blank the row up to column 75 and take this label with it.
    p.con.say(11, 53, "Atualizar até:"_cp);
    draw_panel(p, Panel::UpdateDate);
    MENSAGEM(p, " Informe termo final da atualização... <ENTER> Confirma a data, acima..."_cp);
    platform::Form f;
    f.date(11, 68, v.MDATA2, platform::DateEntry::AsTyped);
    if (f.read(p.con).escaped) return false;
    p.con.clear(14, 0, 22, 79);
    // Validated first, so that a date typed again passes the window and the cut too.
    VALIDAT2(p);
    // MDATA3 is the upper limit from the chosen index. index_choice lets the wizard go on only
    // when it has at least ten characters, so an empty limit does not reach this parse.
    const UpdateDate u = adjust_update_date(Date::parse(v.MDATA2), Date::parse(v.MDATA3));
    // "S" records that the date kept is not the one typed, whichever of the two adjustments
    // changed it.
    v.MALT_DATA2 = (u.windowed || u.clamped) ? "S" : "N";
    v.MDATA2 = u.date.text();
    if (u.windowed) AVISO(p, " Data limite alterada para uniformizar a moeda ! ");
    if (u.clamped) {
        v.TEXTO = " O termo final será alterado por falta de Índice para o mês solicitado !"_cp;
        v.TEXTO2 = std::string(" Limite deste Índice: "_cp) + v.MDATA3 + " ";
        MENS4(p);
    }
    // Printed again because the adjusted date may differ from the one still showing in the field.
    p.con.say(11, 68, v.MDATA2);
    return true;
}

}  // namespace trq::worksheet
