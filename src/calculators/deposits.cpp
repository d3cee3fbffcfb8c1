// Single and monthly deposits: one of months, rate, deposit and final capital from
// the other three, kept in temp\CAP_FUT.CFG or temp\cap_men.CFG and printed on request.
#include <array>
#include <string>

#include "calculators/action_box.h"
#include "calculators/calculators.h"
#include "calculators/formulas.h"
#include "calculators/last_query.h"
#include "calculators/screen.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using namespace calc_screen;
using calc::Deposit;
using platform::NumberPicture;

namespace {

// Fourteen characters with nine integer digits, which is why solve refuses amounts from 1e9 up.
constexpr std::string_view kMoney = "999,999,999.99";

// Everything in which the two calculators differ: kind selects the formulas and a few layout
// choices, the rest is text. Title, subtitle, third_label and refusal are converted with
// platform::cp850 when shown. The report fields are written as they stand, so their accents must
// be RTF escapes.
struct DepositTexts {
    Deposit kind;
    std::string_view title, subtitle, third_label, calculated, refusal, file, prefix, report_title, report_subtitle,
        report_third;
};

const DepositTexts kSingle{Deposit::Single,
                           " Aplicação única ",
                           " Calcular: prazo, taxa de juros, capital inicial ou capital final ",
                           "Capital inicial.....:",
                           " calculado",
                           "  Cadastre três das quatro variáveis !  ",
                           "CAP_FUT.CFG",
                           "jrsF",
                           "\\b\\f1\\li284\\fs24                     VALOR FUTURO DE UM CAPITAL \\b0\\fs16\\par",
                           "               Aplicacao \\'fanica \\par",
                           "Capital inicial.....: "};
const DepositTexts kMonthly{Deposit::Monthly,
                            " Valor futuro de uma aplicação mensal de valor igual ",
                            "Calcular: prazo, taxa de juros, aplicação mensal ou capital final",
                            "Aplicação mensal....:",
                            " calculado ",
                            "  Cadastre três das quatro variáveis ",
                            "cap_men.CFG",
                            "jrsM",
                            "\\b\\f1\\li284\\fs24         VALOR FUTURO DE UMA APLICA\\'C7\\'C3O MENSAL \\b0\\fs16\\par",
                            "              Aplica\\'e7\\'e3o mensal \\par",
                            "Aplica\\'e7\\'e3o mensal....: "};

// Zero stands for a variable the user left out, so a real value of zero can't be told from an
// empty entry.
struct DepositValues {
    double months = 0, rate = 0, amount = 0, final_capital = 0;
};

enum class Missing { None, Final, Amount, Months, Rate };

// Shows the saved query under the form, or nothing when none can be read. Fields are taken by
// position: 0 amount, 1 final capital, 2 months, 3 rate, the order in which deposit_pass writes
// them. Change both together.
void show_last_query(Program& p, const DepositTexts& t) {
    auto text = read_last_query(p, t.file);
    if (!text) return;
    const bool single = t.kind == Deposit::Single;
    bright_say(p, 18, 2, "Última Consulta "_cp);
    const std::string labels[] = {platform::cp850("Número de meses.....:"), "Taxa de juros mensal:",
                                  platform::cp850(t.third_label), "Capital final.......:"};
    for (int k = 0; k < 4; ++k) bright_say(p, 19 + k, 2, labels[k]);
    const double months = query_field(*text, 2);
    // The start column follows the picture's length so that the values end at column 37: 24 plus
    // 14 characters, or 26 plus 12. The rate below does the same with 28 plus 10 and 27 plus 11.
    bright_say(p, 19, single ? 24 : 26, single ? pic(months, kMoney) : pic(months, "999999999.99"));
    bright_say(p, 20, single ? 28 : 27, pic(query_field(*text, 3), single ? "9,999.9999" : "9,999.9999%"));
    bright_say(p, 21, 24, pic(query_field(*text, 0), kMoney));
    bright_say(p, 22, 24, pic(query_field(*text, 1), kMoney));
}

// The checks of the form; true when refused (the notice shown).
bool checks_refused(Program& p, const DepositTexts& t, const DepositValues& v) {
    // Negatives are refused first, so that the later tests can read "above zero" as "filled in".
    if (v.rate < 0) return notice(p, "  Os juros não podem ser negativos !  "_cp), true;
    if (v.months < 0 || v.amount < 0 || v.final_capital < 0) return notice(p, "  Os dados não podem ser negativos !  "_cp), true;
    if (v.months > 0 && v.rate > 0 && v.amount > 0 && v.final_capital > 0)
        return notice(p, "  Cadastre somente três das quatro variáveis !  "_cp), true;
    // A single deposit can't stay level or shrink when the term or the rate is the unknown: 1000
    // growing to 900, or to exactly 1000, is refused. Monthly deposits skip this test.
    if (t.kind == Deposit::Single && (v.months == 0 || v.rate == 0) && v.final_capital <= v.amount &&
        v.final_capital > 0 && v.amount > 0)
        return notice(p, "  Os dados são inconsistentes !  "_cp), true;
    return false;
}

// Names the variable to calculate when the other three are above zero. All four filled would come
// out as Final, so checks_refused must run first. With fewer than three, such as only 12 months
// and a rate of 1, the answer is None.
Missing missing_of(const DepositValues& v) {
    if (v.amount > 0 && v.months > 0 && v.rate > 0) return Missing::Final;
    if (v.final_capital > 0 && v.months > 0 && v.rate > 0) return Missing::Amount;
    if (v.final_capital > 0 && v.amount > 0 && v.rate > 0) return Missing::Months;
    if (v.final_capital > 0 && v.amount > 0 && v.months > 0) return Missing::Rate;
    return Missing::None;
}

// The missing value; false when the result is out of range.
bool solve(const DepositTexts& t, Missing m, DepositValues& v) {
    // The result is stored into v beside the three given values. On false v may already hold an
    // unusable number, and the caller must drop it.
    switch (m) {
        case Missing::Final: v.final_capital = calc::future_value(t.kind, v.months, v.rate, v.amount); break;
        case Missing::Amount: v.amount = calc::deposit_for(t.kind, v.months, v.rate, v.final_capital); break;
        case Missing::Months: {
            auto n = calc::months_to_reach(t.kind, v.rate, v.amount, v.final_capital);
            if (!n) return false;
            // Only the single deposit's term is rounded, to two decimals; the monthly one is kept
            // as the formula returns it.
            v.months = t.kind == Deposit::Single ? platform::round_to(*n, 2) : *n;
            break;
        }
        case Missing::Rate: {
            auto r = calc::rate_to_reach(t.kind, v.months, v.amount, v.final_capital);
            if (!r) return false;
            v.rate = *r;
            break;
        }
        case Missing::None: return false;
    }
    // Tests the same values and decimals that are later saved, so an accepted result also fits the
    // last-query file. The further limits match the screen: nine integer digits for money, four
    // for the rate.
    return query_fits({{v.amount, 2}, {v.final_capital, 2}, {v.months, 2}, {v.rate, 7}}) && v.amount < 1e9 &&
           v.final_capital < 1e9 && v.rate < 10000;
}

// Prints the values as displayed, by reading them back from the screen, so rows 6 to 12 must still
// hold the results when this is called. Labels state for each value whether it was entered or
// calculated.
void IMPRIME(Program& p, const DepositTexts& t, const std::array<std::string, 4>& labels) {
    std::array<std::string, 4> texts;
    // Rows 6, 8, 10 and 12 give months, rate, amount and final capital, the order shared by heads
    // and labels.
    for (int k = 0; k < 4; ++k) texts[k] = screen_text(p, 6 + 2 * k, 52, 18);
    const std::string heads[] = {"N\\'famero de meses.....: ", "Taxa de juros mensal: ", std::string(t.report_third),
                                 "Capital final.......: "};
    write_calculator_report(p, ReportSteps{std::string(t.prefix)}, [&](ReportBody& b) {
        b.line(17, t.report_title);
        b.line(0, "\\pard\\li284\\f1\\b\\i0\\f4\\fs20");
        b.line(10, t.report_subtitle);
        b.line(10, "\\par", 2);
        for (int k = 0; k < 4; ++k) b.line(10, heads[k] + texts[k] + labels[k] + "\\par", k == 0 ? 2 : 1);
        b.line(2, "\\par");
        b.line(10, "C\\'e1lculo impresso em " + today(p));
        b.line(2, "\\par");
    });
}

// One query from form to action box. True starts another, after a refusal or Nova Consulta; false
// ends the calculator, after Esc, Sair or printing.
bool deposit_pass(Program& p, const DepositTexts& t) {
    const bool single = t.kind == Deposit::Single;
    band(p, 16, " Cadastre três das quatro variáveis e pressione <enter>. "_cp);
    MENSAGEM(p, "Cadastre 3 variáveis.    <Esc> Abandona ..."_cp);
    DepositValues v;
    std::array<std::string, 4> labels{" informado", " informado", " informado", " informado"};
    show_last_query(p, t);
    COR_MENU(p);
    p.con.say(6, 10, "Número de meses.....:"_cp);
    p.con.say(8, 10, "Taxa de juros mensal:");
    p.con.say(10, 10, platform::cp850(t.third_label));
    p.con.say(12, 10, "Capital final.......:");
    platform::Form form;
    constexpr unsigned kSigned = NumberPicture::Negative;
    // Start columns make the entries end together at column 43: six characters from 38 for the
    // months, twelve from 32 for the amounts. A minus sign is accepted here and refused by
    // checks_refused.
    form.number(6, 38, v.months, NumberPicture::digits(3, 2, kSigned));
    form.number(8, 34, v.rate, NumberPicture::digits(4, 4, kSigned, "%"));
    form.number(10, 32, v.amount, NumberPicture::digits(9, 2, kSigned));
    form.number(12, 32, v.final_capital, NumberPicture::digits(9, 2, kSigned));
    if (form.read(p.con).escaped) return false;
    if (checks_refused(p, t, v)) return true;
    const Missing m = missing_of(v);
    if (m == Missing::None) {
        p.con.clear(single ? 10 : 14, 0, single ? 10 : 14, 79);
        notice(p, platform::cp850(t.refusal));
        return true;
    }
    p.con.say(14, platform::centre_column(" Aguarde... calculando ! "), " Aguarde... calculando ! ", "w+/b");
    const bool ok = solve(t, m, v);
    COR_MENU(p);
    // The waiting message is removed before success is tested, so it doesn't remain under an
    // out-of-range notice.
    p.con.clear(14, 0, 14, 79);
    if (!ok) return out_of_range(p), true;
    const std::string calculated(t.calculated);
    // Marks the calculated entry on the form and changes its label for the report. Label indexes
    // follow the rows: 0 months, 1 rate, 2 amount, 3 final capital.
    switch (m) {
        case Missing::Final: marker(p, 12, 32), labels[3] = calculated; break;
        case Missing::Amount: marker(p, 10, 32), labels[2] = calculated; break;
        case Missing::Months: marker(p, 6, 32), labels[0] = calculated; break;
        case Missing::Rate:
            if (single)
                p.con.say(8, 35, pic(v.rate, "9999.9999"));
            else
                p.con.say(8, 34, pic(v.rate, "9999.9999%"));
            p.con.say(8, 32, "  >>>>>>>>>>");
            labels[1] = calculated;
            break;
        case Missing::None: break;
    }
    // Results end at column 65, the rate starting at 55 because its picture is three characters
    // shorter. They must stay within the 18 columns from 52 that IMPRIME reads.
    p.con.say(6, 52, pic(v.months, "99999999999.99"));
    p.con.say(8, 55, pic(v.rate, "9,999.9999%"));
    p.con.say(10, 52, pic(v.amount, kMoney));
    p.con.say(12, 52, pic(v.final_capital, kMoney));
    // Saved before the action box, so the query is kept even when the user then leaves. A failed
    // save is reported and the result can still be printed.
    if (write_last_query(p, t.file, {{v.amount, 2}, {v.final_capital, 2}, {v.months, 2}, {v.rate, 7}}))
        not_saved(p, t.file);
    const int choice = run_action_box(p, query_action_box());
    COR_MENU(p);
    // Clears only the box and the lines below the results, because IMPRIME still has to read rows
    // 6 to 12.
    p.con.clear(15, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    if (choice == kActionFirst) {
        // For a new query the old results are wiped here, as the next round redraws the form but
        // not that area.
        p.con.clear(6, 45, 14, 70);
        p.con.clear(14, 1, 14, 77);
        return true;
    }
    if (choice == kActionPrint) IMPRIME(p, t, labels);
    return false;
}

// Frame and titles are drawn once, outside the loop, since a round never clears rows 3 and 4.
void deposits(Program& p, const DepositTexts& t) {
    frame(p, "<Esc> = Menu  <F1> = Ajuda");
    centred(p, 3, platform::cp850(t.title));
    band(p, 4, platform::cp850(t.subtitle));
    COR_MENU(p);
    while (deposit_pass(p, t)) {
    }
}

}  // namespace

void CAP_FUT(Program& p) { deposits(p, kSingle); }
void CAP_MEN(Program& p) { deposits(p, kMonthly); }

}  // namespace trq
