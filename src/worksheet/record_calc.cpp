#include "worksheet/record_calc.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "worksheet/month_walk.h"

namespace trq::worksheet {

using namespace platform::literals;
using platform::round_to;

namespace {

// A date's yyyymmdd key for comparisons with fixed dates, and its month read back from
// the key, from one conversion; the empty date has no month and the key 0, earlier than
// every date. (One number: it travels in a register, where a struct with an optional
// month is put together in memory first.)
struct DateParts {
    int key = 0;
    [[nodiscard]] std::optional<Month> month() const {
        if (key == 0) return std::nullopt;
        return Month(key / 10000, key / 100 % 100);
    }
};

DateParts parts_of(const Date& d) {
    if (d.empty()) return {};
    const std::chrono::year_month_day ymd{d.days()};
    return {static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int date_key(const Date& d) { return parts_of(d).key; }

// The currency reforms by the day after which each divisor holds, latest first.
struct ReformRow {
    int after;   // yyyymmdd
    double divisor;
};
constexpr std::array<ReformRow, 9> kReformRows{{
    {19940630, 1.0},                  // Real
    {19930731, 2750.0},               // Cruzeiro Real
    {19900315, 2750000.0},            // Cruzeiro (1990), at par with the Cruzado Novo
    {19890115, 2750000.0},            // Cruzado Novo
    {19860227, 2750000000.0},         // Cruzado
    {19840814, 2750000000000.0},      // Cruzeiro, after the end of the centavo
    {19700514, 2750000000000.0},      // Cruzeiro (1970), at par with the Cruzeiro Novo
    {19670212, 2750000000000.0},      // Cruzeiro Novo
    {19421031, 2750000000000000.0},   // Cruzeiro (1942)
}};

double r2(double x) { return round_to(x, 2); }
double r4(double x) { return round_to(x, 4); }

std::optional<Month> month_of(const Date& d) { return parts_of(d).month(); }

double window_on(double coefficient, int key) {
    if (key > 19881231 && key < 19890116) return coefficient * 1000.0;   // cruzados before the cruzado novo
    if (key > 19860227 && key < 19860301) return coefficient / 1000.0;   // cruzados after the cruzeiro
    if (key > 19670131 && key < 19670213) return coefficient * 1000.0;   // cruzeiros before the cruzeiro novo
    return coefficient;
}

// What the charges of one record share while they are computed.
struct Charges {
    const RecordInput& in;
    RecordResult& out;
    double due_divisor = 1.0;      // DIVISOR of the due date, with the daily fine
    double update_divisor = 1.0;   // DIVISOR of the date updated to, with the daily fine

    [[nodiscard]] bool daily_fine() const { return in.fine == Fine::Daily; }

    // From the due date's currency into the update date's: divided by the due date's
    // divisor over the update date's (an exact integer ratio either way round).
    [[nodiscard]] double converted(double x) const {
        if (due_divisor >= update_divisor) return x / (due_divisor / update_divisor);
        return x * (update_divisor / due_divisor);
    }

    // The amount a factor F adds: with the daily fine on the uncorrected value, brought
    // into the update date's currency; otherwise on the corrected value.
    [[nodiscard]] double amount(double f) const {
        if (daily_fine()) return r2(converted(r2(in.value * f) - in.value));
        return r2(out.corrected * f) - out.corrected;
    }
};

// Months of interest: the steps of the walk less the one that passed the limit.
int interest_months(int steps) { return steps > 0 ? steps - 1 : 0; }

void compensatory(Charges& c) {
    const RecordInput& in = c.in;
    const int n = c.out.comp_months;
    if (!in.comp_due || n <= 0 || in.comp_rate <= 0.0) return;
    const double f = interest_factor(in.comp_accrual, in.comp_rate, n);
    c.out.comp_amount = c.amount(f);
    c.out.comp_percent = r4((f - 1.0) * 100.0);
}

void selic_interest(Charges& c, const IndexSource& official) {
    const RecordInput& in = c.in;
    const auto start = month_of(in.mora_start);
    const auto selic = start ? official.accumulated_selic(*start) : std::nullopt;
    c.out.mora_rate = 0.0;
    if (!selic) return;   // factor 0: no amount, percent 0
    // The accumulated column runs up to the update month; a start on or after the update
    // date owes nothing.
    const double percent = in.mora_start < in.update ? *selic : 0.0;
    const double f = 1.0 + percent / 100.0;
    c.out.mora_amount = c.amount(f);
    c.out.mora_percent = r4((f - 1.0) * 100.0);
}

// The Gauss method on the corrected value: the interest of a loan of the corrected value
// paid in n instalments at simple interest, spread by a weight falling linearly.
void gauss_interest(Charges& c) {
    RecordResult& out = c.out;
    const int n = out.mora_months;
    const double a = 12.0 * c.in.mora_rate;
    double y = 0.0;
    for (int k = 1; k <= n; ++k) y += 1.0 / (1.0 + a / 1200.0 * k);
    out.gauss_annual = a;
    out.gauss_payment = out.corrected / y;
    out.gauss_weight = (out.gauss_payment * n - out.corrected) / ((n + 1) * n / 2.0);
    // A corrected value of 0 owes no interest, and its percent is 0 (not 0 / 0).
    if (out.corrected == 0.0) return;
    const double interest = out.gauss_payment * n - out.corrected;
    const double f = (out.corrected + interest) / out.corrected;
    // Rounded to the cent, so the stored parts add up to the stored total.
    out.mora_amount = r2(interest);
    out.mora_percent = r4((f - 1.0) * 100.0);
}

void moratory(Charges& c, const IndexSource& official) {
    const RecordInput& in = c.in;
    RecordResult& out = c.out;
    const int n = out.mora_months;
    switch (in.moratory) {
    case Moratory::Own:
        if (n > 0 && in.mora_rate > 0.0) {
            const double f = interest_factor(in.mora_accrual, in.mora_rate, n);
            out.mora_amount = c.amount(f);
            out.mora_percent = r4((f - 1.0) * 100.0);
        }
        break;
    case Moratory::Selic: selic_interest(c, official); break;
    case Moratory::Mixed:
        if (n > 0) {
            const int half = out.mora_half_months;
            const double f = r4((0.5 * half + 1.0 * (n - half)) / 100.0 + 1.0);
            out.mora_amount = c.amount(f);
            out.mora_percent = r4((f - 1.0) * 100.0);
        }
        break;
    case Moratory::Gauss:
        if (n > 0 && in.mora_rate > 0.0) gauss_interest(c);
        break;
    case Moratory::None: break;
    }
}

void fine(Charges& c) {
    const RecordInput& in = c.in;
    RecordResult& out = c.out;
    if (in.fine == Fine::Daily) {
        // Days late up to the date updated to, so a worksheet updated to a past date gives
        // the same fine whatever day it is recalculated.
        const auto days = static_cast<double>(out.updated_to.days_since(in.real_due()));
        double p = in.mora_accrual == Accrual::Compound ? (std::pow(1.0033, days) - 1.0) * 100.0 : 0.33 * days;
        p = std::max(std::min(p, in.fine_percent), 0.0);
        out.fine_days = days;
        out.fine_rate = p;
        out.fine_amount = c.amount(1.0 + p / 100.0);
    } else if (in.fine == Fine::Percent) {
        const double base = out.corrected + out.comp_amount + out.mora_amount;
        out.fine_amount = r2(base * (1.0 + in.fine_percent / 100.0)) - base;
    }
}

void fees(Charges& c) {
    const RecordInput& in = c.in;
    RecordResult& out = c.out;
    if (!in.fees_due || in.fees_percent <= 0.0) return;
    const double f = 1.0 + in.fees_percent / 100.0;
    if (c.daily_fine()) {
        out.fees_amount = c.amount(f);
        return;
    }
    const double base = out.corrected + out.comp_amount + out.mora_amount + out.fine_amount;
    out.fees_amount = r2(base * f) - base;
}

// Code D with the Selic as a simple sum: from 02/1996 on the correction is 1 plus the sum
// of the monthly Selic from the due month up to the month before the update month.
bool selic_sum_applies(const RecordInput& in, const DateParts& due) {
    return in.index_code == 'D' && in.selic == indices::SelicMode::Simple && due.key > 19960131;
}

void selic_sum_correction(const RecordInput& in, const DateParts& due, RecordResult& out, const IndexSource& official) {
    const auto from = due.month(), to = month_of(out.updated_to);
    const double s = from && to ? official.selic_sum(*from, *to) : 0.0;
    out.factor = 1.0 + s / 100.0;
    out.corrected = r2(in.value * out.factor);
    out.coef_update = out.coef_due * out.factor;
}

// The months late with the date updated to, and the steps of both interest walks (the
// passing step still included).
void count_months(const RecordInput& in, const Date& real_due, RecordResult& out) {
    if (real_due < in.update) {
        const LateWalk late = walk_late(real_due, in.update);
        out.updated_to = late.updated_to;
        out.months_late = late.steps;
    }
    const InterestWalk comp = walk_interest(in.comp_start, in.update);
    const InterestWalk mora = walk_interest(in.mora_start, in.update);
    out.comp_months = comp.steps;
    out.mora_months = mora.steps;
    out.mora_half_months = mora.half;
}

// The coefficients, the months and the corrected value. False when a coefficient is
// missing; the status then says which.
bool correct(const RecordInput& in, RecordResult& out, const IndexSource& official, const IndexSource& exclusive) {
    const IndexSource& table = in.index_code >= 'Q' && in.index_code <= 'T' ? exclusive : official;
    const Date real_due = in.real_due();
    const DateParts due = parts_of(in.due);
    const bool not_late = !(real_due < in.update);
    if (not_late) out.updated_to = in.update;
    const auto due_month = not_late ? month_of(in.update) : due.month();
    const auto c1 = due_month ? table.coefficient(in.index_code, *due_month) : std::nullopt;
    if (!c1) {
        out.status = RecordStatus::NoDueMonthIndex;
        return false;
    }
    out.coef_due = window_on(*c1, due.key);
    const double in_index = in.value / out.coef_due;   // divided first, not rounded
    count_months(in, real_due, out);

    const DateParts updated = parts_of(out.updated_to);
    const auto update_month = in.update < real_due ? month_of(in.update) : updated.month();
    const auto c2 = update_month ? table.coefficient(in.index_code, *update_month) : std::nullopt;
    if (!c2) {
        out.status = RecordStatus::NoUpdateMonthIndex;
        return false;
    }
    const double coef_update = window_on(*c2, updated.key);
    out.corrected = r2(in_index * coef_update);
    // From 1996 on a correction never shrinks a debt nor a payment.
    if (due.key > 19960101 &&
        ((in.value > 0.0 && out.corrected < in.value) || (in.value < 0.0 && out.corrected > in.value)))
        out.corrected = in.value;
    out.coef_update = coef_update;
    out.factor = out.coef_update > 0.0 && out.coef_due > 0.0 ? out.coef_update / out.coef_due : 0.0;
    if (selic_sum_applies(in, due)) selic_sum_correction(in, due, out, official);
    return true;
}

}  // namespace

std::string_view status_notice(RecordStatus s) {
    switch (s) {
    case RecordStatus::NoDueMonthIndex: return " Não há índice para o mês do vencimento... Atualize a Tabela..."_cp;
    case RecordStatus::NoUpdateMonthIndex: return " Não há índice para o mês do Pagamento... Atualize a Tabela..."_cp;
    case RecordStatus::Done: break;
    }
    return {};
}

RecordResult calculate_record(const RecordInput& in, const IndexSource& official, const IndexSource& exclusive) {
    RecordResult out;
    out.mora_rate = in.mora_rate;
    if (!correct(in, out, official, exclusive)) {
        if (out.status == RecordStatus::NoUpdateMonthIndex) out.corrected = 0.0;
        return out;
    }
    out.currency = currency_on(out.updated_to);

    Charges c{in, out};
    if (c.daily_fine()) {
        c.due_divisor = reform_divisor(in.due).value_or(1.0);
        c.update_divisor = reform_divisor(out.updated_to).value_or(1.0);
        out.divisor = c.due_divisor;
    }
    out.comp_months = interest_months(out.comp_months);
    out.mora_months = interest_months(out.mora_months);
    compensatory(c);
    moratory(c, official);
    fine(c);
    fees(c);
    out.total = out.corrected + out.comp_amount + out.mora_amount + out.fine_amount + out.fees_amount;
    out.months_late = std::max(out.months_late - 1, 0);
    return out;
}

double interest_factor(Accrual a, double rate, int months) {
    if (a == Accrual::Compound) return r4(std::pow(1.0 + rate / 100.0, months));
    return r4(1.0 + rate * months / 100.0);
}

std::optional<double> reform_divisor(const Date& d) {
    const int key = date_key(d);
    for (const ReformRow& r : kReformRows)
        if (key > r.after) return r.divisor;
    return std::nullopt;
}

double currency_window(double coefficient, const Date& d) { return window_on(coefficient, date_key(d)); }

}  // namespace trq::worksheet
