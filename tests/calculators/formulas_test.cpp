// Expected values from expected.py (decimal arithmetic and a step-by-step walk of each
// search grid), independent of the code under test.
#include "calculators/formulas.h"

#include <gtest/gtest.h>

#include "platform/text/number.h"

namespace trq::calc {
namespace {

using platform::round_to;

// Rounding to 7 decimals before comparing absorbs floating-point noise. The term may be
// fractional, as in the 12.5 case, so the formula must not assume whole months.
TEST(PriceFormulas, InstalmentAndPresentValue) {
    struct Case { double pv, i, n, expected; };
    const Case instalments[] = {
        {1000, 0.01, 12, 88.8487887}, {50000, 0.015, 36, 1807.6197768}, {1000, 0.01, 12.5, 85.5029592},
        {1200, 0, 12, 100.0},   // rate 0: PV / n
    };
    for (const auto& c : instalments)
        EXPECT_DOUBLE_EQ(round_to(price_instalment(c.pv, c.i, c.n), 7), c.expected) << c.pv << " " << c.i << " " << c.n;
    // The instalment 88.85 is 0.0012 above the exact 88.8487887, which is why the present value
    // comes back as 1000.0136 and not 1000.
    EXPECT_DOUBLE_EQ(round_to(price_present_value(88.85, 0.01, 12), 7), 1000.0136335);
    EXPECT_DOUBLE_EQ(round_to(price_present_value(100, 0.02, 24), 7), 1891.3925603);
}

// The search returns a rate with 7 decimals as a fraction, not a percentage. For 1000 in 12 months
// at 88.85 it stops at 0.0100021, whose instalment 88.849968 is still below the target; the rate
// found never overshoots what the borrower agreed to pay.
TEST(PriceFormulas, RateIsTheLastGridPointNotAboveTheTarget) {
    struct Case { double pv, n, target, rate, instalment; };
    const Case cases[] = {
        {1000, 12, 88.85, 0.0100021, 88.849968},
        {1200, 12, 100.50, 0.0007681, 100.499968},   // below the 0.1 % step
        {5000, 24, 250.00, 0.0151308, 249.999873},
        {1000, 1, 1010.00, 0.01, 1010.0},
        {1200, 12, 100.00, 0.0, 100.0},               // PV / n: rate 0
    };
    for (const auto& c : cases) {
        const double i = price_rate(c.pv, c.n, c.target);
        EXPECT_DOUBLE_EQ(round_to(i, 7), c.rate) << c.pv << " " << c.n << " " << c.target;
        EXPECT_DOUBLE_EQ(round_to(price_instalment(c.pv, i, c.n), 6), c.instalment) << c.target;
    }
}

// Terms have 4 decimals and are rounded up to the grid: 1000 at 1 % with instalments of 100 needs
// about 10.58864 months, so the result is 10.5887. The instalment recomputed from it is 99.999503,
// and the total is that figure times the fractional term, 1058.86.
TEST(PriceFormulas, TermIsTheFirstGridPointThatPays) {
    struct Case { double pv, i, target, term, total; };
    const Case cases[] = {
        {1000, 0.01, 100, 10.5887, 1058.86},
        {1000, 0.01, 10.01, 694.3242, 6950.19},   // just above one month's interest
        {2500, 0.025, 300, 9.4610, 2838.28},
        {1000, 0.01, 1010, 1.0, 1010.0},          // paid in exactly one month
    };
    for (const auto& c : cases) {
        auto n = price_term(c.pv, c.i, c.target);
        ASSERT_TRUE(n) << c.target;
        EXPECT_DOUBLE_EQ(round_to(*n, 4), c.term) << c.target;
        EXPECT_DOUBLE_EQ(round_to(price_instalment(c.pv, c.i, *n) * *n, 2), c.total) << c.target;
    }
    // The first month's interest is 1000 x 0.01 = 10.00, so an instalment of 10.00 or less never
    // reduces the debt. The search must report this as an empty result, because no grid point
    // would ever end it.
    EXPECT_FALSE(price_term(1000, 0.01, 10.00));   // only the interest: never paid
    EXPECT_FALSE(price_term(1000, 0.01, 5.00));
}

// Inputs are, in order, present value, instalment, number of months, rate in percent and total,
// with 0 meaning "not given". The table also fixes the order of the checks: a negative rate is
// reported before other negative values, and a present value equal to instalment x number is
// reported as zero interest even when a rate is given. A rate that contradicts the other three
// values is replaced, so 5 becomes 1.00021.
TEST(PriceSolver, StatusesAndResults) {
    struct Case {
        const char* name;
        PriceInput in;
        PriceStatus status;
        PriceUnknown unknown;
        double pv, pmt, n, rate_pct;
    };
    using S = PriceStatus;
    using U = PriceUnknown;
    const Case cases[] = {
        {"all zero", {0, 0, 0, 0, 0}, S::ZeroInterest, U::None, 0, 0, 0, 0},
        {"PV = instalment x number", {1000, 100, 10, 0, 0}, S::ZeroInterest, U::None, 0, 0, 0, 0},
        {"the same with a rate", {1000, 100, 10, 2, 0}, S::ZeroInterest, U::None, 0, 0, 0, 0},
        {"only a rate: no zero-interest notice", {0, 0, 0, 5, 0}, S::Insufficient, U::None, 0, 0, 0, 0},
        {"negative rate first", {-1, -1, 0, -1, 0}, S::NegativeRate, U::None, 0, 0, 0, 0},
        {"negative value", {1000, -1, 12, 1, 0}, S::Negative, U::None, 0, 0, 0, 0},
        {"instalment", {1000, 0, 12, 1, 0}, S::Solved, U::Instalment, 1000, 88.8487887, 12, 1},
        {"rate", {1000, 88.85, 12, 0, 0}, S::Solved, U::Rate, 1000, 88.849968, 12, 1.00021},
        {"rate corrected", {1000, 88.85, 12, 5, 0}, S::Solved, U::RateCorrected, 1000, 88.849968, 12, 1.00021},
        {"present value", {0, 88.85, 12, 1, 0}, S::Solved, U::PresentValue, 1000.0136335, 88.85, 12, 1},
        {"term", {1000, 100, 0, 1, 0}, S::Solved, U::Term, 1000, 99.999503, 10.5887, 1},
        {"unpayable: interest above instalment", {1000, 5, 0, 1, 0}, S::UnpayableRate, U::None, 0, 0, 0, 0},
        {"unpayable: interest equal to instalment", {1000, 10, 0, 1, 0}, S::UnpayableRate, U::None, 0, 0, 0, 0},
        {"just above the interest", {1000, 10.01, 0, 1, 0}, S::Solved, U::Term, 1000, 10.01, 694.3242, 1},
        {"paid in under a month", {1000, 1010.01, 0, 1, 0}, S::PaidInAMonth, U::None, 0, 0, 0, 0},
        {"paid in exactly a month", {1000, 1010, 0, 1, 0}, S::Solved, U::Term, 1000, 1010, 1, 1},
        {"two values", {1000, 0, 0, 1, 0}, S::Insufficient, U::None, 0, 0, 0, 0},
        {"total 0", {1000, 0, 12, 0, 0}, S::Insufficient, U::None, 0, 0, 0, 0},
        {"total below PV", {1000, 0, 12, 0, 900}, S::UnpayableTerm, U::None, 0, 0, 0, 0},
        {"total", {1000, 0, 12, 0, 1066.20}, S::Solved, U::Rate, 1000, 88.849968, 12, 1.00021},
        {"total equal to PV", {1200, 0, 12, 0, 1200}, S::Solved, U::Rate, 1200, 100, 12, 0},
        {"instalment too wide", {999999999.99, 0, 1, 9999, 0}, S::OutOfRange, U::None, 0, 0, 0, 0},
        {"rate too wide", {0.01, 999999999.99, 1, 0, 0}, S::OutOfRange, U::None, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const PriceResult r = solve_price(c.in);
        EXPECT_EQ(r.status, c.status) << c.name;
        // Unsolved cases are judged by their status alone; their zeros in the table are
        // placeholders and are not compared.
        if (c.status != S::Solved) continue;
        EXPECT_EQ(r.unknown, c.unknown) << c.name;
        EXPECT_DOUBLE_EQ(round_to(r.pv, 7), c.pv) << c.name;
        // After a search the instalment is the one recomputed from the grid point, not the one
        // typed: 88.85 comes back as 88.849968. A total is first spread over the months, so
        // 1066.20 / 12 = 88.85 leads to the same rate.
        EXPECT_DOUBLE_EQ(round_to(r.pmt, 6), round_to(c.pmt, 6)) << c.name;
        EXPECT_DOUBLE_EQ(round_to(r.n, 4), c.n) << c.name;
        // The solver takes the rate in percent but returns it as a fraction, hence the factor 100.
        EXPECT_DOUBLE_EQ(round_to(r.i * 100, 7), c.rate_pct) << c.name;
    }
}

TEST(SacFormulas, SumsAndLedger) {
    struct Case { double capital, rate; int months; double first, last, sum; };
    // With 1000 over 10 months the amortisation is a constant 100. Interest falls from 10 to 1,
    // giving 110 and 101, and the sum is (110 + 101) / 2 x 10 = 1055.
    const Case cases[] = {{1000, 1, 10, 110.00, 101.00, 1055.00}, {25000, 0.85, 120, 420.83, 210.10, 37856.25}};
    for (const auto& c : cases) {
        const SacResult s = sac_sums(c.capital, c.rate, c.months);
        EXPECT_DOUBLE_EQ(round_to(s.first, 2), c.first);
        EXPECT_DOUBLE_EQ(round_to(s.last, 2), c.last);
        EXPECT_DOUBLE_EQ(round_to(s.sum, 2), c.sum);
    }
    // The last argument selects constant amortisation; the instalment argument is 0 because each
    // month's instalment is then worked out. The first row runs 1000 + 10 = 1010, less 110,
    // leaving 900.
    const auto months = ledger(1000, 1, 10, 0, true);
    ASSERT_EQ(months.size(), 10u);
    EXPECT_DOUBLE_EQ(months[0].interest, 10.0);
    EXPECT_DOUBLE_EQ(months[0].after_interest, 1010.0);
    EXPECT_DOUBLE_EQ(months[0].instalment, 110.0);
    EXPECT_DOUBLE_EQ(months[0].after, 900.0);
    EXPECT_DOUBLE_EQ(round_to(months[9].after, 2), 0.0);
    // Rate 0: no interest, instalments equal to the amortisation.
    for (const auto& m : ledger(1000, 0, 4, 0, true)) {
        EXPECT_EQ(m.interest, 0.0);
        EXPECT_DOUBLE_EQ(m.instalment, 250.0);
    }
    // Price ledger with the stored instalment: a few hundredths in the borrower's favour.
    const auto price = ledger(1000, 1, 12, 88.85, false);
    // Paying 88.85 where 88.8487887 is exact overpays 0.0012 a month, which compounds over 12
    // months to a final balance of about -0.015. The ledger keeps this small negative remainder
    // and does not clamp it to zero.
    EXPECT_LT(price.back().after, 0.0);
    EXPECT_GT(price.back().after, -0.05);
}

// The arguments are capital, yearly rate in percent and months. The expected y is the sum of 1 /
// (1 + k x monthly rate): for 24 % and 2 months, 1/1.02 + 1/1.04 = 1.9419, and 1000 / 1.9419 gives
// the instalment 514.95, already rounded to cents.
TEST(GaussFormulas, InstalmentIndexAndSums) {
    const GaussResult g = gauss(10000, 12, 12);
    EXPECT_DOUBLE_EQ(round_to(g.y, 7), 11.2794661);
    EXPECT_DOUBLE_EQ(g.mp, 886.57);
    // The index is total interest divided by the sum of the month numbers: (12 x 886.57 - 10000) /
    // 78 = 8.19025641. The first month bears 12 times the index and the last month once.
    EXPECT_DOUBLE_EQ(g.mpnd, 8.19025641);
    EXPECT_DOUBLE_EQ(g.interest.front(), 98.28);
    EXPECT_DOUBLE_EQ(g.interest.back(), 8.19);
    EXPECT_DOUBLE_EQ(round_to(g.interest_sum, 2), 638.82);
    // Monthly interest is rounded to cents before it is added, so it sums to 638.82 and not
    // 638.84. The missing 0.02 turns up in the capital column, and the two columns still add up to
    // 12 x 886.57.
    EXPECT_DOUBLE_EQ(round_to(g.capital_sum, 2), 10000.02);
    const GaussResult two = gauss(1000, 24, 2);
    EXPECT_DOUBLE_EQ(two.mp, 514.95);
    EXPECT_DOUBLE_EQ(two.mpnd, 9.96666667);
    EXPECT_DOUBLE_EQ(round_to(two.interest_sum, 2), 29.90);

    const PriceComparison c = gauss_price_comparison(10000, 12, 12);
    EXPECT_DOUBLE_EQ(round_to(c.instalment, 2), 888.49);
    // The total uses the unrounded instalment; 12 x 888.49 would give 10661.88.
    EXPECT_DOUBLE_EQ(round_to(c.total, 2), 10661.85);
    EXPECT_DOUBLE_EQ(round_to(c.interest_sum, 2), 661.85);
    EXPECT_DOUBLE_EQ(round_to(c.capital_sum, 2), 10000.00);
}

// Results are rounded to cents by the functions themselves, so they are compared directly. Monthly
// deposits earn interest from the start of their month: 12 deposits of 100 at 1 % reach 1280.93,
// where deposits at month end would reach 1268.25.
TEST(DepositFormulas, FutureValuesAndTheirInverses) {
    EXPECT_DOUBLE_EQ(future_value(Deposit::Single, 12, 1, 1000), 1126.83);
    EXPECT_DOUBLE_EQ(future_value(Deposit::Monthly, 12, 1, 100), 1280.93);
    EXPECT_DOUBLE_EQ(future_value(Deposit::Monthly, 12, 0, 100), 1200.00);   // no division by zero
    EXPECT_DOUBLE_EQ(deposit_for(Deposit::Single, 12, 1, 1126.83), 1000.00);
    EXPECT_DOUBLE_EQ(deposit_for(Deposit::Monthly, 12, 1, 1280.93), 100.00);
}

TEST(DepositFormulas, SearchesStopAtTheFirstGridPointThatReaches) {
    struct Case { const char* name; Deposit kind; double months, rate, amount, final_capital, expected; };
    const Case month_cases[] = {
        {"single 12 months", Deposit::Single, 0, 1, 1000, 1126.83, 12.00},
        {"monthly 12 months", Deposit::Monthly, 0, 1, 100, 1280.93, 12.00},
        {"single 36.56", Deposit::Single, 0, 0.5, 250, 300, 36.56},
    };
    for (const auto& c : month_cases) {
        auto n = months_to_reach(c.kind, c.rate, c.amount, c.final_capital);
        ASSERT_TRUE(n) << c.name;
        EXPECT_DOUBLE_EQ(round_to(*n, 2), c.expected) << c.name;
        EXPECT_GE(future_value(c.kind, *n, c.rate, c.amount), c.final_capital) << c.name;
        // One grid step of 0.01 month less must fall short, which proves that the result is the
        // first point and not just a sufficient one.
        EXPECT_LT(future_value(c.kind, *n - 0.01, c.rate, c.amount), c.final_capital) << c.name;
    }
    // The target is compared with a future value rounded to cents, so a rate slightly below 1 %
    // can already reach it: 0.99991 % gives about 1280.925, which rounds to 1280.93. The grid
    // starts at 0.00001 and not at 0, so a target of 1200, met without any interest, still returns
    // that first step.
    const Case rate_cases[] = {
        {"single 1 %", Deposit::Single, 12, 0, 1000, 1126.83, 1.0000},
        {"monthly 0.99991 %", Deposit::Monthly, 12, 0, 100, 1280.93, 0.99991},
        {"monthly at once", Deposit::Monthly, 12, 0, 100, 1200, 0.00001},
    };
    for (const auto& c : rate_cases) {
        auto r = rate_to_reach(c.kind, c.months, c.amount, c.final_capital);
        ASSERT_TRUE(r) << c.name;
        EXPECT_DOUBLE_EQ(round_to(*r, 7), c.expected) << c.name;
    }
}

TEST(SavingsFormulas, BalanceYieldsAndUpdate) {
    struct Case { int months; double initial, monthly, yield, update, balance, y, discounted, update_pct; };
    // The initial sum alone covers the first month, and deposits start in the second: one month of
    // 500 at 1 % gives 505.00 despite the deposit of 100. The update raises the deposits month by
    // month and does not add to the balance's rate; at 1 % the second month's deposit is 101.
    const Case cases[] = {
        {12, 1000, 100, 0.5, 0, 2195.23, 10.98, 10.98, 0.0},
        {12, 1000, 100, 0.5, 1, 2264.97, 11.32, 10.05, 12.6825},
        {1, 500, 100, 1, 0, 505.00, 2.53, 2.53, 0.0},
        {24, 200, 200, 0.7, 0.3, 5422.94, 27.11, 25.23, 7.4540},
    };
    for (const auto& c : cases) {
        const SavingsResult s = savings(c.months, c.initial, c.monthly, c.yield, c.update);
        EXPECT_DOUBLE_EQ(round_to(s.balance, 2), c.balance) << c.months;
        // The expected yield is 0.5 % of the final balance in all four rows, also where the rate
        // argument is 1 or 0.7: 505.00 x 0.005 = 2.53. The discounted figure divides it by the
        // accumulated update, 11.32 / 1.126825 = 10.05.
        EXPECT_DOUBLE_EQ(round_to(s.yield, 2), c.y) << c.months;
        EXPECT_DOUBLE_EQ(round_to(s.discounted, 2), c.discounted) << c.months;
        EXPECT_DOUBLE_EQ(round_to(s.update_pct, 4), c.update_pct) << c.months;
    }
}

TEST(EquivalenceFormulas, FromEachSource) {
    auto a = equivalence(12, 5, 0, 30);   // the annual rate wins; the monthly is replaced
    ASSERT_TRUE(a);
    EXPECT_EQ(a->source, RateSource::Annual);
    const double annual[] = {a->coef_annual, a->coef_monthly, a->coef_daily, a->monthly, a->daily,
                             a->simple_monthly, a->simple_daily, a->simple_coef_annual, a->simple_coef_monthly,
                             a->simple_coef_daily};
    // Compound rates take roots, with 12 months of 30 days: 1.12^(1/12) = 1.0094888, and its 30th
    // root is 1.0003149. Simple rates only divide: 12 / 12 = 1 and 1 / 30 = 0.0333333.
    const double annual_expected[] = {1.1200000, 1.0094888, 1.0003149, 0.9488793, 0.0314851,
                                      1.0000000, 0.0333333, 1.1200000, 1.0100000, 1.0003333};
    for (int k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(round_to(annual[k], 7), annual_expected[k]) << k;

    struct Case { double monthly; int days, days_used; double coef_annual, annual, coef_daily, daily, simple_annual, simple_daily; };
    // The day count changes only the daily figures. 31 is accepted, while 0 and 45 fall back to
    // 30, and the result reports the count actually used.
    const Case monthly[] = {{1, 30, 30, 1.1268250, 12.6825030, 1.0003317, 0.0331733, 12, 0.0333333},
                            {1, 31, 31, 1.1268250, 12.6825030, 1.0003210, 0.0321030, 12, 0.0322581},
                            {1, 0, 30, 1.1268250, 12.6825030, 1.0003317, 0.0331733, 12, 0.0333333},
                            {1, 45, 30, 1.1268250, 12.6825030, 1.0003317, 0.0331733, 12, 0.0333333}};
    for (const auto& c : monthly) {
        auto e = equivalence(0, c.monthly, 0, c.days);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->days, c.days_used);
        EXPECT_DOUBLE_EQ(round_to(e->coef_annual, 7), c.coef_annual);
        EXPECT_DOUBLE_EQ(round_to(e->annual, 7), c.annual);
        EXPECT_DOUBLE_EQ(round_to(e->coef_daily, 7), c.coef_daily) << c.days;
        EXPECT_DOUBLE_EQ(round_to(e->daily, 7), c.daily) << c.days;
        EXPECT_DOUBLE_EQ(round_to(e->simple_annual, 7), c.simple_annual);
        EXPECT_DOUBLE_EQ(round_to(e->simple_daily, 7), c.simple_daily) << c.days;
    }
    auto d = equivalence(0, 0, 0.05, 30);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(round_to(d->coef_monthly, 7), 1.0151093);
    EXPECT_DOUBLE_EQ(round_to(d->coef_annual, 7), 1.1971635);
    EXPECT_DOUBLE_EQ(round_to(d->monthly, 7), 1.5109259);
    EXPECT_DOUBLE_EQ(round_to(d->annual, 7), 19.7163508);
    EXPECT_DOUBLE_EQ(round_to(d->simple_monthly, 7), 1.5);
    EXPECT_DOUBLE_EQ(round_to(d->simple_annual, 7), 18.0);
    // With no rate given, or a negative one, there is no source to convert from and the result is
    // empty.
    EXPECT_FALSE(equivalence(0, 0, 0, 30));
    EXPECT_FALSE(equivalence(-1, 0, 0, 30));
}

// Extreme inputs end with a result or a refusal; a result is the first point of its grid.
TEST(Extremes, EndWithAResultOrARefusal) {
    // Interest is a hair under the instalment of 1000.00, so the debt is payable in principle, but
    // only after some 25 million months.
    EXPECT_EQ(solve_price({999999999.99, 1000.00, 0, 0.0001, 0}).status, PriceStatus::OutOfRange);   // total too wide
    EXPECT_EQ(solve_price({0.01, 999999999.99, 999.99, 0, 0}).status, PriceStatus::OutOfRange);
    EXPECT_EQ(solve_price({0.01, 999999999.99, 1, 0, 0}).status, PriceStatus::OutOfRange);
    const PriceResult near = solve_price({100000, 10.01, 0, 0.01, 0});   // interest 10,00 a month
    ASSERT_EQ(near.status, PriceStatus::Solved);
    // The pair of checks brackets the term: it pays at the returned grid point and not 0.0001
    // month earlier. The rate is passed here as the fraction 0.0001, while the solver received
    // 0.01 percent.
    EXPECT_LE(price_instalment(100000, 0.0001, near.n), 10.01);
    EXPECT_GT(price_instalment(100000, 0.0001, near.n - 0.0001), 10.01);

    for (Deposit kind : {Deposit::Single, Deposit::Monthly}) {
        // Growing one cent to the largest capital at 0.0001 % takes roughly 25 million months as a
        // single deposit and 11 million as monthly ones, so the search has to cope with far more
        // than the terms a user would type.
        auto n = months_to_reach(kind, 0.0001, 0.01, 999999999.99);
        ASSERT_TRUE(n);
        EXPECT_GE(future_value(kind, *n, 0.0001, 0.01), 999999999.99);
        EXPECT_LT(future_value(kind, *n - 0.01, 0.0001, 0.01), 999999999.99);
        auto r = rate_to_reach(kind, 999.99, 0.01, 999999999.99);
        ASSERT_TRUE(r);
        EXPECT_GE(future_value(kind, 999.99, *r, 0.01), 999999999.99);
        EXPECT_LT(future_value(kind, 999.99, *r - 0.0001, 0.01), 999999999.99);
    }
    // A cent to the largest capital in a hundredth of a month: a rate no field holds.
    auto wild = rate_to_reach(Deposit::Single, 0.01, 0.01, 999999999.99);
    // The growth factor of 1e11 in 0.01 month means 1e1100 per month, beyond the range of a
    // double. Either an empty result or a huge rate is accepted; what matters is that the search
    // ends.
    EXPECT_TRUE(!wild || *wild > 1e4);
}

}  // namespace
}  // namespace trq::calc
