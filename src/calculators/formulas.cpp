/*
 * Computes loan, deposit, savings and rate-conversion figures from plain numbers, with no input or
 * output and no state kept between calls. Where an answer must sit on a grid, grid_bound turns a
 * real estimate into a top index and first_reached bisects below it, using the forward formula as
 * its test, so the answer agrees with that formula in floating point. solve_price drives the Price
 * functions in a fixed order: checks, typed total, unpayable debts, missing value, range test. The
 * ledgers, SAC sums and savings instead walk month by month with a running balance.
 */
#include "calculators/formulas.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/text/number.h"

namespace trq::calc {

using platform::round_to;

namespace {

/// Smallest k in [lo, hi] with `reached(k)`, given that `reached` is monotone and
/// holds at hi. About 64 steps at most.
std::int64_t first_reached(std::int64_t lo, std::int64_t hi, const std::function<bool(std::int64_t)>& reached) {
    // Every index below lo fails and hi passes, so the loop ends on the boundary. With 0..10 and
    // the answer 7: mid 5 fails (lo 6), 8 passes (hi 8), 7 passes (hi 7), 6 fails (lo 7).
    while (lo < hi) {
        // Halving the difference avoids overflowing lo + hi, and rounding down keeps mid below hi,
        // so the range shrinks on both branches.
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (reached(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return hi;
}

/// A grid index for a real bound, or nothing when it is out of any useful range.
std::optional<std::int64_t> grid_bound(double x) {
    // The 4e18 ceiling leaves room in int64 for the cast and the + 2; NaN, as from the log of a
    // negative number, is refused too.
    if (!std::isfinite(x) || x < 0 || x > 4e18) return std::nullopt;
    // The slack covers an estimate that floating point left slightly low: 12.3 gives 15.
    return static_cast<std::int64_t>(std::ceil(x)) + 2;
}

}  // namespace

// --- Price table

double price_instalment(double pv, double i, double n) {
    if (i == 0.0) return n == 0.0 ? 0.0 : pv / n;
    const double d = 1.0 - std::pow(1.0 + i, -n);
    // When i is too small to change 1.0 + i, pow gives 1 and d is 0, so the zero-rate limit is
    // used. Normal case: 1000 at 0.01 for 12 months gives d = 0.11255 and an instalment of 88.85.
    return d == 0.0 ? pv / n : pv * i / d;
}

double price_present_value(double pmt, double i, double n) {
    if (i == 0.0) return pmt * n;
    return pmt * (1.0 - std::pow(1.0 + i, -n)) / i;
}

// Index k stands for the rate k × 10^-7. For pv 1000 and target 88.85 the top is about 888,500,
// and with n = 12 the search settles near 100,000, a rate of 0.01.
double price_rate(double pv, double n, double target) {
    // The instalment always exceeds PV × r, so the rate lies below target / PV.
    const std::int64_t hi = grid_bound(target / pv * 1e7).value_or(std::int64_t{4'000'000'000'000'000'000});
    // The largest k whose instalment does not exceed the target: one below the first
    // that does.
    const std::int64_t first_above =
        first_reached(0, hi, [&](std::int64_t k) { return price_instalment(pv, static_cast<double>(k) * 1e-7, n) > target; });
    // Index 0 above the target means that even interest-free instalments are too high; the rate
    // then stays at 0 instead of going negative.
    return static_cast<double>(first_above > 0 ? first_above - 1 : 0) * 1e-7;
}

std::optional<double> price_term(double pv, double i, double target) {
    // Besides refusing a debt that never shrinks, this keeps the log1p argument below above -1.
    if (target <= pv * i) return std::nullopt;
    // log1p keeps the digits that 1 + x would lose for small x. For 1000 at 0.01 and a target of
    // 100 this is 10.58864, so the grid answer is 10.5887.
    const double exact = -std::log1p(-pv * i / target) / std::log1p(i);
    auto bound = grid_bound(exact * 1e4);
    if (!bound) return std::nullopt;
    // The instalment falls as the term grows, so this turns from false to true once, as
    // first_reached requires.
    auto pays = [&](std::int64_t k) { return price_instalment(pv, i, static_cast<double>(k) * 1e-4) <= target; };
    std::int64_t hi = *bound;
    // first_reached trusts that its top passes, so a top that rounding left short is doubled
    // first; one that still fails yields nothing.
    for (int guard = 0; guard < 64 && !pays(hi); ++guard) hi *= 2;
    if (!pays(hi)) return std::nullopt;
    // The search starts at 1 because a term of zero months has no finite instalment.
    return static_cast<double>(first_reached(1, hi, pays)) * 1e-4;
}

// in.total is not looked at, so this can be asked before a total is typed; solve_price adds its
// own test for it.
bool price_asks_total(const PriceInput& in) { return in.pmt == 0 && in.rate_pct == 0 && in.pv > 0 && in.n > 0; }

PriceStatus price_checks(const PriceInput& in) {
    const bool all_zero = in.pv == 0 && in.pmt == 0 && in.n == 0 && in.rate_pct == 0;
    const bool three_above = in.pv > 0 && in.pmt > 0 && in.n > 0;
    // Tested before the signs and whatever the rate typed. Rounding to 6 decimals lets 0.1 × 3
    // equal 0.3 despite binary residue.
    if (all_zero || (three_above && round_to(in.pmt * in.n - in.pv, 6) == 0)) return PriceStatus::ZeroInterest;
    if (in.rate_pct < 0) return PriceStatus::NegativeRate;
    if (in.pv < 0 || in.pmt < 0 || in.n < 0) return PriceStatus::Negative;
    return PriceStatus::Solved;
}

namespace {

// The limit is exclusive, since 1e9 itself needs a tenth digit; NaN and infinity are refused as
// well.
bool fits(double x, double limit) { return std::isfinite(x) && x >= 0 && x < limit; }

PriceResult finished(PriceResult r) {
    // The screen shows 9 integer digits; the last-query file keeps the rate in percent
    // with 7 decimals in 12 characters.
    const bool ok = fits(r.pv, 1e9) && fits(r.pmt, 1e9) && fits(r.n, 1e9) && fits(r.pmt * r.n, 1e9) &&
                    fits(round_to(r.i * 100, 7), 10000);
    // Only the status changes; the computed figures stay in the result. The rate is rounded before
    // its test because 9999.99999999 would be written as 10000.
    if (!ok) r.status = PriceStatus::OutOfRange;
    return r;
}

}  // namespace

// A field equal to 0 is the unknown, and the branches pick the formula from which one is missing.
PriceResult solve_price(const PriceInput& in) {
    PriceResult r;
    r.status = price_checks(in);
    // A refusal here comes before the inputs are copied, so the result's amounts remain 0.
    if (r.status != PriceStatus::Solved) return r;
    r.pv = in.pv;
    r.pmt = in.pmt;
    r.n = in.n;
    // A total of 1200 over 12 months becomes an instalment of 100; the rate being 0, the case then
    // continues as a search for the rate.
    if (price_asks_total(in) && in.total > 0) {
        r.pmt = in.total / in.n;
        r.from_total = true;
    }
    r.i = in.rate_pct / 100;
    // The branches test these copies, taken after the total is applied, while r is being
    // overwritten.
    const double pv = r.pv, pmt = r.pmt, n = r.n, i = r.i;
    // 1000 at 2% owes 20 a month, so an instalment of 20 or less never lowers the debt and no term
    // exists.
    if (pv > 0 && i > 0 && pmt > 0 && n == 0 && pv * i >= pmt) return r.status = PriceStatus::UnpayableRate, r;
    // Instalments adding up to less than the loan fit no rate from 0 up; refusing them also meets
    // the precondition of price_rate.
    if (pv > 0 && n > 0 && pmt > 0 && pmt * n < pv) return r.status = PriceStatus::UnpayableTerm, r;
    if (pv > 0 && i > 0 && n > 0 && pmt == 0) {
        r.pmt = price_instalment(pv, i, n);
        r.unknown = PriceUnknown::Instalment;
    } else if (pv > 0 && n > 0 && pmt > 0) {
        // With all four values typed, the rate is the one recomputed and replaced.
        r.unknown = i == 0 ? PriceUnknown::Rate : PriceUnknown::RateCorrected;
        r.i = price_rate(pv, n, pmt);
        // The grid rate falls at or just under the exact one, so the instalment is recomputed to
        // match the rate returned.
        r.pmt = price_instalment(pv, r.i, n);
    } else if (i > 0 && n > 0 && pmt > 0 && pv == 0) {
        r.pv = price_present_value(pmt, i, n);
        r.unknown = PriceUnknown::PresentValue;
    } else if (pv > 0 && i > 0 && pmt > 0 && n == 0) {
        // For 1000 at 1%, an instalment of 1010 still passes as a one-month loan, and anything
        // higher is refused.
        if (pmt > pv * (1 + i)) return r.status = PriceStatus::PaidInAMonth, r;
        auto term = price_term(pv, i, pmt);
        if (!term) return r.status = PriceStatus::OutOfRange, r;
        r.n = *term;
        r.pmt = price_instalment(pv, i, r.n);
        r.unknown = PriceUnknown::Term;
    } else {
        return r.status = PriceStatus::Insufficient, r;
    }
    return finished(r);
}

// --- SAC

SacResult sac_sums(double capital, double rate_pct, int months) {
    SacResult s;
    if (months <= 0) return s;
    const double a = capital / months;
    double balance = capital;
    for (int k = 1; k <= months; ++k) {
        // Interest is added and then paid along with a, so the balance drops by a each month. 1200
        // at 1% over 12 months gives instalments from 112 down to 101, summing to 1278.
        const double j = balance * rate_pct / 100;
        balance += j;
        const double inst = a + j;
        s.sum += inst;
        balance -= inst;
    }
    s.first = a + capital * rate_pct / 100;
    // In the last month a single share a is still owed, so interest falls on that alone.
    s.last = a + a * rate_pct / 100;
    return s;
}

std::vector<LedgerMonth> ledger(double capital, double rate_pct, int months, double instalment, bool sac) {
    std::vector<LedgerMonth> out;
    if (months <= 0) return out;
    const double a = capital / months;
    double balance = capital;
    for (int k = 1; k <= months; ++k) {
        LedgerMonth m;
        m.before = balance;
        m.interest = balance * rate_pct / 100;
        balance += m.interest;
        m.after_interest = balance;
        // The instalment argument is ignored for SAC. For Price it is used as given, so any
        // rounding in it remains in the last balance.
        m.instalment = sac ? a + m.interest : instalment;
        balance -= m.instalment;
        m.after = balance;
        out.push_back(m);
    }
    return out;
}

// --- Gauss

GaussResult gauss(double capital, double annual_pct, int months) {
    GaussResult g;
    if (months <= 0) return g;
    // Each term discounts one instalment at simple interest, so y is the present value of paying 1
    // a month.
    for (int x = 1; x <= months; ++x) g.y += 1.0 / (1.0 + (annual_pct / 1200.0) * x);
    g.mp = round_to(capital / g.y, 2);
    const double n = months;
    // Spreads the total interest over the weights 1 + 2 + ... + n. For 1000 at 12% a year over 3
    // months: mp 339.98, interest 19.94, divided by 6 gives 3.32333333.
    g.mpnd = round_to((g.mp * n - capital) / ((n + 1) * (n / 2)), 8);
    for (int x = 1; x <= months; ++x) {
        // The weight is the number of instalments left, this one included: 9.97, 6.65 and 3.32 in
        // that example. Rounding each month can move the sum by some cents.
        const double j = round_to((months + 1 - x) * g.mpnd, 2);
        g.interest.push_back(j);
        g.interest_sum += j;
        g.capital_sum += g.mp - j;
    }
    return g;
}

PriceComparison gauss_price_comparison(double capital, double annual_pct, int months) {
    PriceComparison c;
    if (months <= 0) return c;
    const double i = annual_pct / 12 / 100;
    c.instalment = price_instalment(capital, i, months);
    // The debt is held as a negative balance, so the monthly interest is negative too;
    // interest_sum flips the sign at the end.
    double balance = -capital;
    double paid_interest = 0;
    for (int k = 1; k <= months; ++k) {
        const double j = balance * annual_pct / 12 / 100;
        balance += j;
        c.interest.push_back(j);
        paid_interest += j;
        balance += c.instalment;
        c.balance.push_back(balance);
    }
    c.interest_sum = -paid_interest;
    c.total = c.instalment * months;
    c.capital_sum = c.total - c.interest_sum;
    return c;
}

// --- Deposits

double future_value(Deposit kind, double months, double rate_pct, double amount) {
    const double i = rate_pct / 100;
    if (kind == Deposit::Single) return round_to(amount * std::pow(1 + i, months), 2);
    if (i == 0) return round_to(amount * months, 2);
    // The leading 1 + i makes each deposit earn from the start of its month: 100 a month at 1% for
    // 2 months gives 102.01 + 101.00 = 203.01.
    return round_to((1 + i) * (std::pow(1 + i, months) - 1) / i * amount, 2);
}

double deposit_for(Deposit kind, double months, double rate_pct, double final_capital) {
    const double i = rate_pct / 100;
    if (kind == Deposit::Single) return round_to(final_capital / std::pow(1 + i, months), 2);
    const double d = i == 0 ? months : (1 + i) * (std::pow(1 + i, months) - 1) / i;
    // Zero months of monthly deposits make d 0; the answer is then 0 rather than a division by
    // zero.
    return d == 0 ? 0.0 : round_to(final_capital / d, 2);
}

std::optional<double> months_to_reach(Deposit kind, double rate_pct, double amount, double final_capital) {
    const double i = rate_pct / 100;
    if (i <= 0 || amount <= 0) return std::nullopt;
    // growth is (1 + i)^months isolated from each formula. Monthly deposits of 100 at 1% aiming at
    // 203.01 give 1.0201, that is 2 months, index 200.
    const double growth = kind == Deposit::Single ? final_capital / amount : final_capital * i / ((1 + i) * amount) + 1;
    auto bound = grid_bound(std::log(growth) / std::log1p(i) * 100);
    if (!bound) return std::nullopt;
    auto reached = [&](std::int64_t k) {
        return future_value(kind, static_cast<double>(k) / 100, rate_pct, amount) >= final_capital;
    };
    if (!reached(*bound)) return std::nullopt;
    return static_cast<double>(first_reached(0, *bound, reached)) / 100;
}

std::optional<double> rate_to_reach(Deposit kind, double months, double amount, double final_capital) {
    if (months <= 0 || amount <= 0) return std::nullopt;
    // The monthly grid starts just above 0, which keeps its rates clear of the zero-rate case.
    const double base = kind == Deposit::Single ? 0.0 : 0.00001;
    auto rate = [&](std::int64_t k) { return base + static_cast<double>(k) * 0.0001; };
    auto reached = [&](std::int64_t k) { return future_value(kind, months, rate(k), amount) >= final_capital; };
    std::int64_t hi = 1;
    if (kind == Deposit::Single) {
        // The single deposit has a closed form to start from: 100 to 121 in 2 months estimates
        // 10%, index 100,000. The search may stop lower, because future values are rounded to
        // cents. A target below the amount gives a negative estimate and no answer.
        auto bound = grid_bound((std::pow(final_capital / amount, 1 / months) - 1) * 100 / 0.0001);
        if (!bound) return std::nullopt;
        hi = *bound;
    }
    // Monthly deposits have no such estimate, so the top doubles from 1; 62 doublings reach 2^62,
    // still inside int64.
    for (int guard = 0; guard < 62 && !reached(hi); ++guard) hi *= 2;
    if (!reached(hi)) return std::nullopt;
    const double r = rate(first_reached(0, hi, reached));
    // Rounding removes binary noise from the 4-decimal grid; the monthly grid has a fifth decimal
    // that it would destroy.
    return kind == Deposit::Single ? round_to(r, 4) : r;
}

// --- Savings

SavingsResult savings(int months, double initial, double monthly, double yield_pct, double update_pct) {
    const double i = yield_pct / 100, u = update_pct / 100;
    double balance = initial, deposit = monthly;
    // Deposits enter in all months but the last, each raised by the update before it is added.
    // 1000 plus 100 a month at 1% with no update runs 1110, 1221.10, and after the final interest
    // 1233.311.
    for (int k = 1; k <= months - 1; ++k) {
        deposit *= 1 + u;
        balance = balance * (1 + i) + deposit;
    }
    balance *= 1 + i;
    SavingsResult s;
    s.balance = balance;
    // A fixed half percent of the final balance, independent of yield_pct.
    s.yield = balance * 0.005;
    // Negative months count as 0. An update of -100% brings growth to 0, which the next line keeps
    // out of the division.
    const double growth = std::pow(1 + u, months < 0 ? 0 : months);
    s.discounted = growth == 0 ? 0.0 : s.yield / growth;
    s.update_pct = (growth - 1) * 100;
    return s;
}

// --- Rate equivalence

std::optional<Equivalence> equivalence(double annual, double monthly, double daily, int days) {
    Equivalence e;
    e.days = (days > 31 || days == 0) ? 30 : days;
    const double dd = e.days;
    // The first rate above 0, in the order annual, monthly, daily, is the source, and the others
    // are ignored. A monthly 1% gives 12.6825% a year compound and 12% simple.
    if (annual > 0) {
        e.source = RateSource::Annual;
        e.coef_annual = 1 + annual / 100;
        e.coef_monthly = std::pow(e.coef_annual, 1.0 / 12);
        e.coef_daily = std::pow(e.coef_monthly, 1.0 / dd);
        e.annual = annual;
        e.simple_annual = annual;
        e.simple_monthly = annual / 12;
        e.simple_daily = annual / 12 / dd;
    } else if (monthly > 0) {
        e.source = RateSource::Monthly;
        e.coef_monthly = 1 + monthly / 100;
        e.coef_annual = std::pow(e.coef_monthly, 12);
        e.annual = (e.coef_annual - 1) * 100;
        e.coef_daily = std::pow(std::pow(1 + e.annual / 100, 1.0 / 12), 1.0 / dd);
        e.simple_monthly = monthly;
        e.simple_annual = monthly * 12;
        e.simple_daily = monthly / dd;
    } else if (daily > 0) {
        e.source = RateSource::Daily;
        e.coef_daily = 1 + daily / 100;
        e.coef_monthly = std::pow(e.coef_daily, dd);
        e.coef_annual = std::pow(e.coef_monthly, 12);
        e.annual = (e.coef_annual - 1) * 100;
        e.simple_daily = daily;
        e.simple_monthly = daily * dd;
        e.simple_annual = daily * dd * 12;
    } else {
        return std::nullopt;
    }
    e.monthly = (e.coef_monthly - 1) * 100;
    e.daily = (e.coef_daily - 1) * 100;
    // Going through the coefficient can leave binary residue, so the typed rate is put back
    // exactly; the annual branch already stored its own.
    if (e.source == RateSource::Monthly) e.monthly = monthly;
    if (e.source == RateSource::Daily) e.daily = daily;
    e.simple_coef_annual = e.simple_annual / 100 + 1;
    e.simple_coef_monthly = e.simple_monthly / 100 + 1;
    e.simple_coef_daily = e.simple_daily / 100 + 1;
    return e;
}

}  // namespace trq::calc
