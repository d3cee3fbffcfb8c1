// The savings simulation: an initial deposit and a monthly one raised every month,
// the balance earning a monthly yield; kept in temp\CAP_MEN2.CFG, printed as a
// month-by-month statement on request.
#include <cmath>
#include <cstdio>
#include <string>

#include "calculators/action_box.h"
#include "calculators/calculators.h"
#include "calculators/formulas.h"
#include "calculators/last_query.h"
#include "calculators/screen.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/ui/form.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using namespace calc_screen;
using platform::NumberPicture;

namespace {

// Months stay a double because the form edits doubles, and are cast to int where they count.
// `yield` and `update` are monthly percents, divided by 100 before they enter a factor.
struct SavingsValues {
    double months = 0, initial = 0, monthly = 0, yield = 0, update = 0;
};

constexpr std::string_view kRate = "9,999.9999%";

// With nothing read from the file the rows stay as they are. Fields are picked by their place in
// the file (initial, monthly, months, yield, update), while the screen puts the months first,
// hence the indices 2, 0, 1, 3, 4. savings_pass writes that order, so the two must change
// together.
void show_last_query(Program& p) {
    auto text = read_last_query(p, "CAP_MEN2.CFG");
    if (!text) return;
    band(p, 16, "Pressione F1 para obter Ajuda na Tela");
    bright_say(p, 17, 2, "Última Consulta "_cp);
    const char* labels[] = {"Prazo...............:", "Depósito inicial....:", "Aporte mensal.......:",
                            "Rend. mens. da apl..:", "Atualiz. dep.mens...:"};
    for (int k = 0; k < 5; ++k) bright_say(p, 18 + k, 2, platform::cp850(labels[k]));
    bright_say(p, 18, 27, pic(query_field(*text, 2), "99999999999"));
    bright_say(p, 19, 24, pic(query_field(*text, 0), "999,999,999.99"));
    bright_say(p, 20, 24, pic(query_field(*text, 1), "999,999,999.99"));
    bright_say(p, 21, 27, pic(query_field(*text, 3), kRate));
    bright_say(p, 22, 27, pic(query_field(*text, 4), kRate));
}

// One month on from a statement date, keeping a deposit on a month's last day there.
std::string next_statement_date(Program& p, const std::string& date) {
    // The detour by the next day is what holds a month's end: 31.01.2023 becomes 01.02, NOVMES
    // makes it 01.03, and one day back gives 28.02.2023. From there the steps are 01.03, 01.04 and
    // back to 31.03.
    std::string d = platform::Date::parse(date).plus_days(1).text();
    NOVMES(p, d);
    return platform::Date::parse(d).plus_days(-1).text();
}

// Works out the balances again month by month for the rows, while the closing totals come from
// `s`. The last row and the accumulated total agree as long as calc::savings counts deposits and
// yields as the loop here does.
void IMPRIMEZ(Program& p, const SavingsValues& v, const calc::SavingsResult& s, const std::string& start) {
    const int n = static_cast<int>(v.months);
    const double i = v.yield / 100, u = v.update / 100;
    auto small = [](double x) { return pic(x, "9,999,999.99"); };
    auto big = [](double x) { return pic(x, "999,999,999.99"); };
    ReportSteps steps{"jrsY"};
    steps.writable_test = false;
    write_calculator_report(p, steps, [&](ReportBody& b) {
        auto end = [&] { b.at(86, "\\par"); };
        b.line(20, "\\b\\f1\\li284\\fs24 SIMULA\\'C7\\'C3O DE UMA APLICA\\'C7\\'C3O \\b0\\fs16\\par");
        b.line(0, "\\pard\\li284\\f1\\b\\i0\\f4\\fs16");
        b.line(86, "\\par");
        b.line(86, "\\par");
        // Columns count the characters of the RTF source, where an escape such as \'e7 takes four
        // for one printed. Two escapes move the value 6 columns on (64 against 58 without escapes)
        // and three move it 9 (67), so the figures line up on paper.
        b.line(0, "Prazo da aplica\\'e7\\'e3o (meses)....:"), b.at(64, pic(v.months, "9999999999")), end();
        b.line(0, "Dep\\'f3sito inicial..............:"), b.at(59, small(v.initial)), end();
        b.line(0, "Dep\\'f3sito (aporte) mensal......:"), b.at(59, small(v.monthly)), end();
        b.line(0, "Rendimento mensal do saldo....:"), b.at(58, pic(v.yield, "9999.9999%")), end();
        b.line(0, "Atualiza\\'e7\\'e3o do dep\\'f3sito mensal:"), b.at(67, pic(v.update, "9999.9999%")), end();
        b.line(86, "\\par");
        b.line(86, "\\par");
        b.line(0, "Data      "), b.at(17, "  Rendimento"), b.at(35, "    Dep\\'f3sito"), b.at(57, "         Saldo"), end();
        std::string date = start;
        double balance = v.initial, deposit = v.monthly;
        b.line(0, date), b.at(35, small(v.initial)), b.at(54, big(balance)), end();
        // n - 1 rows carry a deposit; the last month earns yield alone. The deposit is raised
        // before it is added, and the yield is taken from the balance before it changes. With 1000
        // initial, 100 monthly, 1% yield and 10% update over 3 months: 1000; yield 10, deposit
        // 110, balance 1120; yield 11.20, deposit 121, balance 1252.20; then yield 12.52 and
        // balance 1264.72.
        for (int k = 1; k <= n - 1; ++k) {
            date = next_statement_date(p, date);
            deposit *= 1 + u;
            const double yield = balance * i;
            balance = balance * (1 + i) + deposit;
            b.line(0, date), b.at(17, small(yield)), b.at(35, small(deposit)), b.at(54, big(balance)), end();
        }
        date = next_statement_date(p, date);
        const double yield = balance * i;
        balance *= 1 + i;
        b.line(0, date), b.at(17, small(yield)), b.at(54, big(balance)), end();
        b.line(86, "\\par");
        b.line(86, "\\par");
        auto twelve = [](double x) { return pic(x, "999,999,999,999.99"); };
        char months3[8];
        std::snprintf(months3, sizeof months3, "%3d", n);
        b.line(0, std::string("Acumulado em ") + months3 + " meses.............:"), b.at(50, twelve(s.balance)), end();
        b.line(0, "Rendimento do acumulado (0,5%).....:"), b.at(50, twelve(s.yield)), end();
        b.line(0, "Rendimento descontada a atualiza\\'e7\\'e3o:"), b.at(56, twelve(s.discounted)), end();
        b.line(0, "Atualiza\\'e7\\'e3o acumulada no per\\'edodo...:"), b.at(60, pic(s.update_pct, "999,999,999.9999%")), end();
    });
}

void show_results(Program& p, const SavingsValues& v, const calc::SavingsResult& s) {
    char months3[8];
    std::snprintf(months3, sizeof months3, "%3d", static_cast<int>(v.months));
    const std::string amount = "999,999,999,999.99";
    p.con.say(9, 10, std::string("Acumulado em ") + months3 + " meses........:");
    p.con.say(9, 45, pic(s.balance, amount));
    p.con.say(10, 10, "Rendimento do acumulado (0,5%):");
    p.con.say(10, 45, pic(s.yield, amount));
    p.con.say(11, 10, "Rend. descontada a atualização:"_cp);
    p.con.say(11, 45, pic(s.discounted, amount));
    p.con.say(12, 10, "Atualização acumulada.........:"_cp);
    // This picture has 17 characters against the 18 of the amounts, so it starts one column later
    // and both end at column 62.
    p.con.say(12, 46, pic(s.update_pct, "999,999,999.9999%"));
}

// The limits are those of the pictures: twelve whole digits for the amounts, nine for the
// percentage. The isfinite test refuses a result that overflowed to infinity or became a NaN.
bool fits(const calc::SavingsResult& s) {
    auto ok = [](double x, double lim) { return std::isfinite(x) && x > -lim && x < lim; };
    return ok(s.balance, 1e12) && ok(s.yield, 1e12) && ok(s.discounted, 1e12) && ok(s.update_pct, 1e9);
}

// The deposit date of the statement: today proposed, today again after a bad date.
std::string deposit_date(Program& p) {
    MENSAGEM(p, " Informe da data do depósito inicial ! "_cp);
    p.con.clear(14, 0, 22, 79);
    p.con.say(14, 10, "Data do depósito inicial......:"_cp);
    std::string date = today(p);
    platform::Form form;
    form.date(14, 53, date, platform::DateEntry::AsTyped);
    form.read(p.con);
    if (platform::Date::parse(date).empty()) {
        notice(p, "  Data invalida !  ");
        date = today(p);
    }
    return date;
}

// True asks for another pass, false ends the calculator. A refusal (update too low, result too
// wide) and the first action of the box repeat; Esc, printing and the remaining choices end.
bool savings_pass(Program& p) {
    show_last_query(p);
    COR_MENU(p);
    MENSAGEM(p, " Cadastre os dados solicitados ! ");
    SavingsValues v;
    const char* labels[] = {"Prazo da aplicação (meses)....:", "Depósito inicial..............:",
                            "Depósito (aporte) mensal......:", "Rendimento mensal do saldo....:",
                            "Atualização do depósito mensal:"};
    for (int k = 0; k < 5; ++k) p.con.say(3 + k, 10, platform::cp850(labels[k]));
    platform::Form form;
    form.number(3, 60, v.months, NumberPicture::digits(3, 0));
    // Negative values are computed as they stand, so a minus may be typed.
    constexpr unsigned kSigned = NumberPicture::Negative;
    form.number(4, 53, v.initial, NumberPicture::digits(7, 2, kSigned));
    form.number(5, 53, v.monthly, NumberPicture::digits(7, 2, kSigned));
    form.number(6, 53, v.yield, NumberPicture::digits(4, 4, kSigned, "%"));
    form.number(7, 53, v.update, NumberPicture::digits(4, 4, kSigned, "%"));
    const bool escaped = form.read(p.con).escaped;
    // An initial deposit of zero takes the monthly one: 0 and 100 start with 100. The lines below
    // rewrite the fields, so the screen shows the replaced value.
    if (v.initial == 0) v.initial = v.monthly;
    p.con.say(3, 53, pic(v.months, "9999999999"));
    p.con.say(4, 51, pic(v.initial, "9,999,999.99"));
    p.con.say(5, 51, pic(v.monthly, "9,999,999.99"));
    p.con.say(6, 53, pic(v.yield, "9999.9999%"));
    p.con.say(7, 53, pic(v.update, "9999.9999%"));
    if (escaped) return false;
    // At -100 the factor 1 + update / 100 is 0 and the deposits vanish; at -150 it is -0.5 and
    // they would change sign from month to month.
    if (v.update <= -100) return notice(p, "  A atualização não pode ser de -100% ou menos !  "_cp), true;
    // A true result means that the file could not be written; after the notice the calculation
    // goes on. Saving comes before the range check, so a query refused below still appears as the
    // last one in the next pass.
    if (write_last_query(p, "CAP_MEN2.CFG", {{v.initial, 2}, {v.monthly, 2}, {v.months, 0}, {v.yield, 4}, {v.update, 4}}))
        not_saved(p, "CAP_MEN2.CFG");
    const calc::SavingsResult s = calc::savings(static_cast<int>(v.months), v.initial, v.monthly, v.yield, v.update);
    if (!fits(s)) return out_of_range(p), true;
    show_results(p, v, s);
    const int choice = run_action_box(p, query_action_box());
    COR_MENU(p);
    if (choice == kActionFirst) {
        p.con.clear(2, 0, 22, 79);
        return true;
    }
    if (choice == kActionPrint) IMPRIMEZ(p, v, s, deposit_date(p));
    return false;
}

}  // namespace

void CAP_MEN2(Program& p) {
    frame(p, "<Esc> = Menu  <F1> = Ajuda");
    while (savings_pass(p)) {
    }
}

}  // namespace trq
