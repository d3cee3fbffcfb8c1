/*
 * Presents a loan as a running account, one month after another, on the screen or in an RTF
 * report. Both outputs take their rows from one calc::ledger result, indexed by month, and move a
 * copy of the loan date on with NOVMES. Balances come in positive when money is owed; the screen
 * negates them, while the report prints the bare amount with its sign in a separate column.
 * ledger_sign decides signs, words and colours, so that they agree with the two decimals shown.
 */
#include "calculators/ledger.h"

#include <cmath>
#include <cstdio>

#include "calculators/action_box.h"
#include "calculators/formulas.h"
#include "calculators/screen.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using namespace calc_screen;

namespace {

constexpr std::string_view kAmount = "9,999,999,999.99";
const std::string kDashes76(76, '-');
const std::string kDashes65(65, '-');

// Pads to three places, so 7 becomes two blanks and a 7, and the month/total pair keeps its width
// up to 999.
std::string three(long long n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3lld", n);
    return buf;
}

void ledger_line(Program& p, int row, const std::string& date, std::string_view label, double amount, char sign,
                 std::string_view word, bool flagged) {
    COR_MENU(p);
    p.con.say(row, 2, date + std::string(label));
    // Only the amount, its sign and its word take the flagged colour; date and label stay in the
    // menu colour.
    const std::string colour = flagged ? bright(p, "r/w") : p.pub.CORMENU;
    p.con.say(row, 30, pic(amount, kAmount), colour);
    p.con.say(row, 47, std::string(1, sign), colour);
    p.con.say(row, 49, word, colour);
}

// Takes the balance before it is negated for display: above zero is devedor, below is credor, and
// one that rounds to 0.00 gets no word.
std::string_view balance_word(double balance) {
    const int s = ledger_sign(balance);
    return s < 0 ? "  credor " : s > 0 ? "  devedor" : "";
}

}  // namespace

int ledger_sign(double amount) {
    // Rounding comes first, so 0.004 and -0.004 both count as zero, while 0.006 becomes 0.01 and
    // counts as positive.
    const double r = platform::round_to(amount, 2);
    return r > 0 ? 1 : r < 0 ? -1 : 0;
}

void screen_ledger(Program& p, const LedgerLoan& loan) {
    COR_MENU(p);
    p.con.say(12, 2, kDashes76);
    p.con.say(22, 2, kDashes76);
    std::string date = loan.date;
    // The loop reads entry k - 1, so the result must hold loan.months entries. With 0 months the
    // loop is skipped and only the two rules appear.
    const auto months = calc::ledger(loan.capital, loan.rate_pct, loan.months, loan.instalment, loan.sac);
    for (int k = 1; k <= loan.months; ++k) {
        const calc::LedgerMonth& m = months[static_cast<std::size_t>(k - 1)];
        COR_MENU(p);
        p.con.clear(13, 2, 21, 78);
        // The opening balance carries the date before the step, the other rows the date after it.
        // In the first month the opening date is therefore the loan date.
        const std::string before = date;
        NOVMES(p, date);
        auto zero = [](double x) { return ledger_sign(x) == 0 ? 0.0 : x; };   // never "-0,00"
        // Negating makes the rows read as a sum. With 1000 before, interest 10 and instalment 100,
        // the screen shows -1000 + -10 = -1010, then + 100 = -910.
        ledger_line(p, 13, before, " Capital....R$", zero(-m.before), '+', balance_word(m.before), ledger_sign(m.before) > 0);
        const int js = ledger_sign(m.interest);
        ledger_line(p, 15, date, " Juros......R$", zero(-m.interest), '+', js < 0 ? "  credito" : js > 0 ? "  débito "_cp : "",
                    js > 0);
        ledger_line(p, 17, date, " Saldo......R$", zero(-m.after_interest), '=', balance_word(m.after_interest),
                    ledger_sign(m.after_interest) > 0);
        ledger_line(p, 19, date, " Prestação..R$"_cp, m.instalment, '+', "", false);
        p.con.say(19, 50, three(k) + "/" + three(loan.months));
        ledger_line(p, 21, date, " Saldo......R$", zero(-m.after), '=', balance_word(m.after), ledger_sign(m.after) > 0);
        COR_MENU(p);
        if (k == loan.months) p.con.say(21, 59, "SALDO FINAL");
        p.con.clear(24, 0, 24, 79);
        p.con.say(24, 20, "Pressione qualquer tecla ou <Esc> para Sair ! ");
        // The last key is looked at only when pause returns true, so an Esc from an earlier wait
        // cannot end the ledger.
        if (p.con.pause(1.5) && p.con.last_key().key == platform::Key::Esc) return;
    }
}

namespace {

std::string money(double x) { return pic(std::fabs(x), kAmount); }
std::string sign_of(double balance) { return ledger_sign(balance) < 0 ? "+" : ledger_sign(balance) > 0 ? "-" : " "; }

void column_head(ReportBody& b) {
    b.line(2, kDashes65);
    b.at(70, "\\par");
    b.line(2, "Data       Hist\\'f3rico           Lan\\'e7amento R$           Saldo R$\\par");
    b.line(2, kDashes65);
    b.at(70, "\\par");
}

// Used for the first sheet only. Later sheets get just the sheet number and the column heads.
void ledger_head(Program& p, ReportBody& b, const LedgerLoan& loan) {
    b.line(loan.sac ? 10 : 13, "\\b\\f1\\li284\\fs24 CONTA-CORRENTE DE JUROS \\b0\\fs16\\par");
    b.line(0, "\\pard\\li284\\f1\\b\\i0\\f4\\fs16");
    b.line(2, loan.sac ? "           SAC-Sistema de Amortizacao Constante\\par" : "                       Tabela Price\\par");
    b.line(2, "          Data do Empr\\'e9stimo: ", 2);
    b.at(35, loan.date);
    b.at(71, "\\par");
    b.line(2, "               Taxa de Juros:");
    b.at(32, pic(loan.rate_pct, "99.9999"));
    b.at(40, "% ao m\\'eas;\\par");
    b.line(2, "      Prazo do Financiamento:");
    b.at(32, pic(loan.months, "999"));
    b.at(35, " meses;\\par");
    b.line(2, "                  Capital R$: ");
    b.at(35, money(loan.capital));
    b.at(71, "\\par");
    auto amount_line = [&](std::string_view label, int col, double x) {
        b.line(2, label);
        b.at(col, money(x));
        b.at(71, "\\par");
    };
    if (loan.sac) {
        amount_line("       Primeira Presta\\'e7\\'e3o R$: ", 41, loan.first);
        amount_line("         Ultima Presta\\'e7\\'e3o R$: ", 41, loan.last);
        amount_line("            Total a Prazo R$: ", 35, loan.sum);
    } else {
        amount_line("       Valor da Presta\\'e7\\'e3o R$: ", 41, loan.instalment);
        // Price instalments are equal, so the total is a plain product. The SAC lines above need
        // first, last and sum filled in by the caller.
        amount_line("            Total a Prazo R$: ", 35, loan.instalment * loan.months);
    }
    b.line(2, "Data da Impress\\'e3o: " + today(p) + " Hora: " + now(p) + "         Folha " + pic(1, "9999") + "\\par");
    column_head(b);
}

}  // namespace

void rtf_ledger(Program& p, const LedgerLoan& loan) {
    const int limit = platform::equals_lit(p.pub.LI_NHAS, "74") ? 70 : 65;
    write_calculator_report(p, ReportSteps{loan.sac ? "jrsD" : "jrsB"}, [&](ReportBody& b) {
        ledger_head(p, b, loan);
        std::string date = loan.date;
        b.line(2, date + " Capital.........");
        b.at(30, money(loan.capital));
        b.at(47, "-");
        b.at(49, money(loan.capital));
        b.at(66, sign_of(loan.capital) + "\\par");
        const auto months = calc::ledger(loan.capital, loan.rate_pct, loan.months, loan.instalment, loan.sac);
        int lines = 0, sheet = 1;
        for (int k = 1; k <= loan.months; ++k) {
            // Tested before a month is printed, so its two rows stay on one sheet. With a limit of
            // 65 the first sheet, which also carries the loan's head, breaks after 28 months (56 >
            // 55) and later ones after 33 (66 > 65).
            if (lines > (sheet == 1 ? limit - 10 : limit)) {
                lines = 0;
                ++sheet;
                b.line(2, kDashes65);
                b.at(70, "\\par");
                b.line(2, "\\page");
                b.line(2, std::string(53, ' ') + "Folha " + pic(sheet, "9999") + "\\par");
                column_head(b);
            }
            const calc::LedgerMonth& m = months[static_cast<std::size_t>(k - 1)];
            // Moved on before either row is written, so interest and instalment both bear the new
            // date; the loan date appears only on the capital row above.
            NOVMES(p, date);
            b.line(2, date + " Juros...........");
            b.at(30, money(m.interest));
            b.at(47, ledger_sign(m.interest) < 0 ? "+" : ledger_sign(m.interest) > 0 ? "-" : " ");
            b.at(49, money(m.after_interest));
            b.at(66, sign_of(m.after_interest) + "\\par");
            b.line(2, date + " Presta\\'e7\\'e3o");
            b.at(28, three(k) + "/" + three(loan.months));
            b.at(36, money(m.instalment));
            b.at(53, "+");
            b.at(55, money(m.after));
            b.at(72, sign_of(m.after) + "\\par");
            lines += 2;
        }
        b.line(2, kDashes65);
        b.at(70, "\\par");
    });
}

}  // namespace trq
