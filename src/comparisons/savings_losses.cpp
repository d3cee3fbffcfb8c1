/*
 * Measures, for eight periods of 1987 to 1991, how much a savings account was credited below the
 * full index, and prints the statement. check_period judges the two balances of a period and fills
 * a PeriodResult, period_notices turns that result into messages, and savings_statement prints the
 * periods that were computed. check_period may change the initial balance it is given, so it has
 * to run first and the statement must receive the changed value. Periods are indexes from 0 into
 * savings_periods, and the currency rules test those indexes directly, so the order of the table
 * is fixed.
 */
#include "comparisons/savings_losses.h"

#include <algorithm>

#include "platform/text/cp850.h"
#include "platform/text/number.h"

namespace trq::comparisons {

using namespace platform::literals;
using platform::fixed_text;
using platform::picture_text;

namespace {

constexpr double kSavingsInterest = 0.5;   // percent a month

// Period 2 with an anniversary up to the 15th: its initial balance stands in cruzados
// (Cz$), the final one in cruzados novos (1000 to 1, from 16.01.1989).
bool cruzados_before(std::size_t period, int day) { return period == 1 && day <= 15; }

std::string day2(int day) { return platform::zero_pad(day, 2); }

std::string date_in(Month m, int day) { return day2(day) + "." + platform::zero_pad(m.month(), 2) + "." + std::to_string(m.year()); }

std::string amount(double x) { return picture_text(x, "999,999,999,999.99"); }
std::string percent(double x) { return fixed_text(x, 6, 2); }

// The currency follows the date: the cruzado novo gave way to the cruzeiro on 16.03.1990, hence
// the split at day 15 in period index 2. Each label is 27 characters long; after 29 characters of
// heading, escape included, and 10 of date, it ends right before the amount at column 66.
std::string_view initial_label(std::size_t period, int day) {
    if (period == 0) return "....................... Cz$";
    if (period == 1) return day <= 15 ? "....................... Cz$" : "...................... NCz$";
    if (period == 2) return day <= 15 ? ".......................NCz$" : "....................... Cr$";
    return "....................... Cr$";
}

std::string_view final_label(std::size_t period) {
    if (period == 0) return "....................... Cz$";
    if (period == 1) return "...................... NCz$";
    return "....................... Cr$";
}

// Eight characters in every case, so the amount that follows starts at column 69.
std::string_view percent_label(std::size_t period) {
    if (period == 0) return " %   Cz$";
    if (period == 1) return " %  NCz$";
    return " %   Cr$";
}

// The dots make up for the longer NCz$, so each text is 63 characters long and meets the amount at
// column 63.
std::string loss_text(std::size_t period, int day) {
    const std::string head = "Perda em " + final_date(period, day) + " (rem. devida - rem. creditada)";
    if (period == 0) return head + "......... Cz$";
    if (period == 1) return head + "........ NCz$";
    return head + "......... Cr$";
}

// S < F < S x G. S x G has at most 9 decimals (2 of the balance, 7 of G), so rounded to
// them it is the exact limit, and a final balance typed equal to it is not below it.
double limit_of(double s, double g) { return platform::round_to(s * g, 9); }
bool plausible(double s, double f, double g) { return s < f && f < limit_of(s, g); }

// Splits the growth into correction and interest, which compound rather than add. For s = 1,000, f
// = 1,200 and ipc = 42.72, the credited correction is 1.2 / 1.005 - 1 = 19.40 %, the due
// remuneration 1.4272 x 1.005 - 1 = 43.4336 %, the due balance 1,434.336 and the loss 234.336. The
// 1.005 is kSavingsInterest written as a factor, so the two must change together. `s` must not be
// 0, which plausible ensures.
PeriodResult computed(double s, double f, double ipc) {
    PeriodResult r;
    r.outcome = PeriodOutcome::Computed;
    r.credited_correction = (f / s / 1.005 - 1.0) * 100.0;
    r.credited_interest = kSavingsInterest;
    r.credited_remuneration = ((r.credited_correction / 100.0 + 1.0) * (kSavingsInterest / 100.0 + 1.0) - 1.0) * 100.0;
    r.credited_amount = f - s;
    r.due_correction = ipc;
    r.due_interest = kSavingsInterest;
    r.due_remuneration = ((ipc / 100.0 + 1.0) * (kSavingsInterest / 100.0 + 1.0) - 1.0) * 100.0;
    r.due_balance = s * (r.due_remuneration / 100.0 + 1.0);
    r.due_amount = r.due_balance - s;
    r.loss = r.due_balance - f;
    return r;
}

// Names the reason when the balances give no loss to compute. Equal balances, just one of them
// zero, or a final balance exactly at the limit are Inconsistent; two zeros keep the default
// outcome. The `s != 0.0` test keeps a missing initial balance from being reported as above the
// limit.
PeriodResult judged(double s, double f, double g, double ipc) {
    if (plausible(s, f, g)) return computed(s, f, ipc);
    PeriodResult r;
    if (f > s && f > limit_of(s, g) && s != 0.0) r.outcome = PeriodOutcome::AboveLimit;
    else if (f < s && f != 0.0) r.outcome = PeriodOutcome::BelowInitial;
    else if (f + s != 0.0) r.outcome = PeriodOutcome::Inconsistent;
    return r;
}

}  // namespace

// The third figure is the full growth factor, (1 + index / 100) x 1.005: 26.06 gives 1.2606 x
// 1.005 = 1.266903. The last text is the month after the first, as in "0787" for 06/1987. A change
// to one of these figures must be carried to the one derived from it.
const std::array<SavingsPeriod, kSavingsPeriods>& savings_periods() {
    static const std::array<SavingsPeriod, kSavingsPeriods> k{{
        {Month(1987, 6), 26.06, 1.266903, "0787"},
        {Month(1989, 1), 42.72, 1.434336, "0289"},
        {Month(1990, 3), 84.32, 1.852416, "0490"},
        {Month(1990, 4), 44.80, 1.45524, "0590"},
        {Month(1990, 5), 7.87, 1.0840935, "0690"},
        {Month(1991, 1), 20.21, 1.2081105, "0291"},
        {Month(1991, 2), 21.87, 1.2247935, "0391"},
        {Month(1991, 3), 11.79, 1.1234895, "0491"},
    }};
    return k;
}

// Day 28 is the highest that exists in every month, and date_in writes the day without checking
// it. A typed 31 gives "28" and a 0 gives "01".
std::string anniversary(int typed_day) { return day2(std::clamp(typed_day, 1, 28)); }

std::string initial_date(std::size_t period, int day) { return date_in(savings_periods()[period].first, day); }
std::string final_date(std::size_t period, int day) { return date_in(savings_periods()[period].first.plus(1), day); }

// Must agree with initial_label, which applies the same date limits to the printed statement.
std::string_view initial_currency(std::size_t period, int day) {
    if (period == 0 || cruzados_before(period, day)) return "  Cz$";
    if (period == 1 || (period == 2 && day <= 15)) return " NCz$";
    return "  Cr$";
}

// The day makes no difference here, because the final dates of period indexes 1 and 2 fall in the
// month after the currency change.
std::string_view final_currency(std::size_t period, int) {
    if (period == 0) return "  Cz$";
    if (period == 1) return " NCz$";
    return "  Cr$";
}

// In the period that crosses from cruzados to cruzados novos, a pair that is plausible without
// conversion shows that the initial balance was typed in the new currency. Typed 1,000 and 1,200
// become 1,000,000 and 1,200, and the caller's `initial` keeps the new value; the judgement then
// uses 1,000 again. A second call does not multiply again, since 1,000,000 against 1,200 is no
// longer plausible.
PeriodResult check_period(std::size_t period, int day, double& initial, double final_balance) {
    const SavingsPeriod& sp = savings_periods()[period];
    if (!cruzados_before(period, day)) return judged(initial, final_balance, sp.g, sp.ipc);
    bool rescaled = false;
    if (plausible(initial, final_balance, sp.g)) {
        initial *= 1000.0;
        rescaled = true;
    }
    PeriodResult r = judged(initial / 1000.0, final_balance, sp.g, sp.ipc);
    r.rescaled = rescaled;
    return r;
}

// The rescaling notices come first. Computed and Unused add no message, so an empty list means
// there is nothing to tell the user.
std::vector<std::string> period_notices(std::size_t period, int day, const PeriodResult& r) {
    std::vector<std::string> out;
    const std::string ini = initial_date(period, day), fin = final_date(period, day);
    if (r.rescaled) {
        out.push_back(" Erro: Saldo de " + ini + " deve ser informado em Cz$ (Cruzados) ! ");
        out.push_back(" O saldo de " + ini + std::string(" será alterado, automaticamente ! "_cp));
    }
    switch (r.outcome) {
        case PeriodOutcome::AboveLimit:
            out.push_back(" Erro: Saldo " + fin + " maior que o saldo " + ini + " mais expurgo ! ");
            break;
        case PeriodOutcome::BelowInitial: out.push_back(" Erro: Saldo " + fin + " menor que saldo " + ini + " "); break;
        case PeriodOutcome::Inconsistent:
            out.push_back(" Erro: Cadastre corretamente o saldo de " + ini + " e de " + fin + " ");
            break;
        case PeriodOutcome::Computed:
        case PeriodOutcome::Unused: break;
    }
    return out;
}

// `day`, the balances and the results must belong together, since the labels take their currency
// from the day and the amounts are printed as given. The columns count source characters, so an
// escape such as "\'ed" takes four.
Doc savings_statement(int day, const std::array<double, kSavingsPeriods>& initial,
                      const std::array<double, kSavingsPeriods>& final_balance,
                      const std::array<PeriodResult, kSavingsPeriods>& results) {
    Doc d;
    auto line = [&d](std::vector<Piece> pieces) { d.push_back({1, std::move(pieces)}); };
    const std::string rule(81, '-');
    line({{0, R"(\viewkind4\uc1\pard\li852\lang1046\f4\fs20\par)"}});
    line({{8, R"(\b\f1\li284\fs24    DEMONSTRATIVO DAS PERDAS DA POUPAN\'c7A \b0\fs16\par)"}});
    line({{0, R"(\pard\li284\f1\i0\f4\fs16)"}});
    line({{2, R"(\par)"}});
    line({{91, R"(\par)"}});
    line({{0, rule}, {91, R"(\par)"}});
    for (std::size_t k = 0; k < kSavingsPeriods; ++k) {
        const PeriodResult& r = results[k];
        // Periods without a computed loss are left out, and with none computed just the title and
        // the first rule remain.
        if (r.outcome != PeriodOutcome::Computed) continue;
        line({{91, R"(\par)"}});
        line({{0, R"(Saldo l\'edquido da conta em )" + initial_date(k, day) + std::string(initial_label(k, day))},
              {66, amount(initial[k])},
              {94, R"(\par)"}});
        line({{0, R"(Saldo l\'edquido da conta em )" + final_date(k, day) + std::string(final_label(k))},
              {66, amount(final_balance[k])},
              {94, R"(\par)"}});
        line({{91, R"(\par)"}});
        line({{0, R"(                    atualiza\'e7\'e3o %     juros %     total %)"}, {91, R"(\par)"}});
        line({{0, R"(Remunera\'e7\'e3o creditada:)"},
              {31, percent(r.credited_correction) + " %    " + percent(r.credited_interest) + " %    " +
                       percent(r.credited_remuneration) + std::string(percent_label(k))},
              {69, amount(r.credited_amount)},
              {97, R"(\par)"}});
        line({{0, R"(Remunera\'e7\'e3o devida...:)"},
              {31, percent(r.due_correction) + " %    " + percent(r.due_interest) + " %    " +
                       percent(r.due_remuneration) + std::string(percent_label(k))},
              {69, amount(r.due_amount)},
              {97, R"(\par)"}});
        // The bold opened at the end of this row covers the loss line and is closed at the end of
        // it, so the two rows must stay together.
        line({{91, R"(\b\par)"}});
        line({{0, loss_text(k, day)}, {63, amount(r.loss)}, {91, R"(\b0 \par)"}});
        line({{91, R"(\par)"}});
        line({{0, rule}, {91, R"(\par)"}});
    }
    return d;
}

}  // namespace trq::comparisons
