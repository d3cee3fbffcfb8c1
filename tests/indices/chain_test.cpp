#include "indices/chain.h"

#include <gtest/gtest.h>

#include "indices/index_fixture.h"

namespace trq::indices {
namespace {

using fixture::at;
using fixture::months;

TEST(CurrencyDivisor, OnEnteringEachReformMonth) {
    struct Case { Month m; double divisor; };
    const Case cases[] = {
        {Month(1986, 3), 1000}, {Month(1986, 2), 1}, {Month(1986, 4), 1}, {Month(1989, 1), 1000},
        {Month(1988, 12), 1},   {Month(1993, 8), 1000}, {Month(1993, 7), 1}, {Month(1994, 7), 2750},
        {Month(1994, 8), 1},    {Month(1967, 2), 1},    {Month(1990, 3), 1}, {Month(2021, 1), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(currency_divisor(c.m), c.divisor) << c.m.mm_yyyy();
}

TEST(CurrencyDivisor, TheDeliveredTableAlsoDividesEnteringTheCruzeiroNovo) {
    struct Case { Month m; double program; double delivered; };
    const Case cases[] = {
        {Month(1967, 2), 1, 1000}, {Month(1967, 1), 1, 1},       {Month(1967, 3), 1, 1},
        {Month(1942, 11), 1, 1},   {Month(1986, 3), 1000, 1000}, {Month(1994, 7), 2750, 2750},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(currency_divisor(c.m, Reforms::SinceCruzado), c.program) << c.m.mm_yyyy();
        EXPECT_EQ(currency_divisor(c.m, Reforms::SinceCruzeiroNovo), c.delivered) << c.m.mm_yyyy();
    }
    // 23 230 old cruzeiros x 1.023676 / 1000 = 23.78 (the ORTN of 01/1967 into 02/1967).
    EXPECT_EQ(next_index(23230.0, 2.3676, Month(1967, 2), 4, Reforms::SinceCruzeiroNovo), 23.78);
    EXPECT_EQ(next_index(23230.0, 2.3676, Month(1967, 2), 4), 23779.9935);
}

TEST(NextIndex, RoundsOnceToTheColumnAfterTheReform) {
    // Expected values from Python decimal, ROUND_HALF_UP.
    struct Case { double index; double variation; Month next; int decimals; double expected; };
    const Case cases[] = {
        {100.25, 0.86, Month(2021, 4), 4, 101.1122},               // 101.112150 exactly: half up
        {1234.56789012, 46.8754, Month(1994, 7), 8, 0.65937328},   // / 2750
        {8765.4321, 45.21, Month(1994, 7), 4, 4.6285},
        {5.0, 0.0, Month(1986, 3), 4, 0.005},                      // a repeat still divides
        {2.0, -0.5, Month(2021, 4), 4, 1.99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(next_index(c.index, c.variation, c.next, c.decimals), c.expected) << c.index << " " << c.variation;
}

TEST(DerivedFigures, SavingsMeanWageConversionFgts) {
    // Savings on a base: ((1 + b/100) x 1.005 - 1) x 100 to 4 places (Python decimal).
    EXPECT_EQ(savings_variation(0.0), 0.5);
    EXPECT_EQ(savings_variation(0.0123), 0.5124);      // 0.5123615
    EXPECT_EQ(savings_variation(18.0205), 18.6106);    // 18.61060250
    EXPECT_EQ(savings_variation(46.8754), 47.6098);    // 47.609777
    EXPECT_EQ(mean_variation(2.17, 0.86), 1.515);
    EXPECT_EQ(mean_variation(0.33, 0.04), 0.185);
    EXPECT_EQ(mean_variation(-0.3, 0.3), 0.0);
    EXPECT_EQ(wage_variation(1045.0, 1100.0), 5.2632);  // 5.26315789...
    EXPECT_EQ(wage_variation(178172.50, 64.79), -99.9636);
    EXPECT_EQ(wage_variation(0.0, 1100.0), 0.0);
    EXPECT_EQ(wage_variation(1045.0, 0.0), 0.0);
    // Across a reform, in the currency of the month after (hand-worked).
    EXPECT_EQ(wage_variation(178172.50, 64.79, Month(1994, 7), Reforms::SinceCruzado), 0.0);
    EXPECT_EQ(wage_variation(84000.0, 105.0, Month(1967, 2), Reforms::SinceCruzeiroNovo), 25.0);
    EXPECT_EQ(wage_variation(84000.0, 105.0, Month(1967, 2), Reforms::SinceCruzado), -99.875);
    EXPECT_EQ(wage_variation(1045.0, 1100.0, Month(2021, 4), Reforms::SinceCruzado), 5.2632);
    struct Conv { Month m; double index; };
    const Conv conv[] = {{Month(1967, 1), 0.0},     {Month(1967, 2), 2750000.0}, {Month(1986, 2), 2750000.0},
                         {Month(1986, 3), 2750.0},  {Month(1988, 12), 2750.0},   {Month(1989, 1), 2.75},
                         {Month(1993, 7), 2.75},    {Month(1993, 8), 0.00275},   {Month(1994, 6), 0.00275},
                         {Month(1994, 7), 0.000001}, {Month(2024, 5), 0.000001}};
    for (const auto& c : conv) EXPECT_EQ(conversion_index(c.m), c.index) << c.m.mm_yyyy();
    // 0.123456 x 1.000123 x 1.002466 = 0.12377597... ; 2.5 x 1.468754 x 1.002466 / 2750
    EXPECT_EQ(fgts_next(0.123456, 0.0123, Month(2021, 4), kJam3Monthly), 0.123776);
    EXPECT_EQ(fgts_next(2.5, 46.8754, Month(1994, 7), kJam3Monthly), 0.001339);
    EXPECT_EQ(fgts_next(0.123456, 0.0, Month(2021, 4), kJam3Monthly), 0.12376);
}

Figures all_known() {
    Figures f;
    f.known.fill(true);
    f.fgts = true;
    return f;
}

// 06/1994 -> 07/1994, every chained column across the real (divisor 2750). Indices and
// variations of 06/1994 as a builder composes them; expected values from Python decimal.
TEST(DeriveNext, EveryColumnAcrossTheRealOf1994) {
    struct Case { char code; double index; double variation; double expected; };
    const Case cases[] = {
        {'1', 1234.56789012, 46.8754, 0.65937328}, {'2', 8765.4321, 45.21, 4.6285},
        {'3', 7654.3210, 40.00, 3.8967},           {'4', 5432.1098, 48.24, 2.9282},
        {'5', 4321.0987, 47.43, 2.3166},           {'6', 3210.9876, 46.63, 1.7121},
        {'7', 2109.8765, 45.19, 1.1139},           {'8', 1098.7654, 50.75, 0.6023},
        {'9', 987.6543, 44.01, 0.5172},            {'0', 6543.2109, 47.75, 3.5155},
        {'A', 2345.67890123, 46.8754, 1.25280919}, {'C', 7777.7777, 48.24, 4.1926},
        {'D', 3333.33333333, 44.65, 1.75333333},   {'E', 4444.4444, 44.65, 2.3378},
        {'F', 5555.5555, 48.24, 2.9947},           {'G', 6666.6666, 50.00, 3.6364},
        {'I', 1111.11111111, 47.60977, 0.59640311}, {'J', 2222.222222, 48.24, 1.197899},
        {'L', 0.0, 3.1, 0.0},                      // a variation but no index of m: no index
        {'M', 3456.7890, 47.37, 1.8525},           {'N', 3333.3333, 0.0, 0.0},   // no figure
        {'P', 8888.8888, 48.24, 4.7916},
    };
    IndexTable t = months(Month(1994, 6), 1);
    MonthRow& m = t[0];
    for (const auto& c : cases) {
        m.set(series(c.code).index, c.index);
        m.set(series(c.code).variation, c.variation);
    }
    m.set(Col::IND_SM, 178172.50);
    m.set(Col::JAM_3, 2.5);
    m.set(Col::JAM_6, 2.75);
    Figures known = all_known();
    known.set('N', false);
    NextMonth out = derive_next(t, 0, known, 64.79);
    ASSERT_TRUE(out.appended);
    EXPECT_EQ(out.next.month, Month(1994, 7));
    for (const auto& c : cases) EXPECT_EQ(out.next[series(c.code).index], c.expected) << c.code;
    EXPECT_EQ(out.next[Col::IND_SM], 64.79);
    EXPECT_EQ(out.month[Col::VAR_SM], 0.0);   // CR$ 178 172,50 / 2750 = R$ 64,79: the wage did not change
    EXPECT_EQ(out.next[Col::CONVERSAO], 0.000001);
    EXPECT_EQ(out.next[Col::JAM_3], 0.001339);
    EXPECT_EQ(out.next[Col::JAM_6], 0.001476);
    EXPECT_EQ(out.next[Col::MENS_TR], 0.0);   // the open month has no variation yet
}

TEST(DeriveNext, KeepsTheStoredMonthAfterAndInsertsIntoAGap) {
    IndexTable t = months(Month(2021, 1), 4);
    t[1].set(Col::INDICE2, 100.0);
    t[1].set(Col::MENS_IGP, 1.0);
    t[2].set(Col::VAR_SELIC, 0.2);   // not derived: kept
    t[2].set(Col::IND_SM, 1100.0);
    Figures known;
    known.set('2', true);
    NextMonth out = derive_next(t, 1, known, std::nullopt);
    EXPECT_FALSE(out.appended);
    EXPECT_EQ(out.next[Col::INDICE2], 101.0);
    EXPECT_EQ(out.next[Col::VAR_SELIC], 0.2);
    EXPECT_EQ(out.next[Col::IND_SM], 1100.0);   // the stored wage, as no wage was given
    EXPECT_EQ(out.next[Col::JAM_3], 0.0);
    store(t, 1, out);
    EXPECT_EQ(t[2][Col::INDICE2], 101.0);

    t.erase(t.begin() + 2);   // 03/2021 deleted: the entry of 02/2021 appends it again
    NextMonth again = derive_next(t, 1, known, std::nullopt);
    EXPECT_TRUE(again.appended);
    store(t, 1, again);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[2].month, Month(2021, 3));
    EXPECT_EQ(t[3].month, Month(2021, 4));
    EXPECT_THROW((void)derive_next(t, 9, known, std::nullopt), std::out_of_range);
}

// INPC of 02/2021 re-entered: 0.25 -> 0.30. Index 100 at 02/2021; stored 03..05 chained
// from the old figure. Python decimal: 100.30; 100.30 x 1.0086 = 101.16258 -> 101.1626;
// x 1.0038 = 101.54701788 -> 101.5470; the open month 06/2021 then 101.5470 x 1.0012.
TEST(Rechain, CarriesTheNewIndexThroughLaterMonths) {
    IndexTable t = months(Month(2021, 2), 6);   // 02/2021 .. 07/2021
    const double inpc[] = {0.30, 0.86, 0.38, 0.12, 0.0, 0.0};
    const double stored[] = {100.0, 100.25, 101.1122, 101.4964, 101.6182, 0.0};
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::MENS_INPC, inpc[i]);
        t[i].set(Col::INDICE4, stored[i]);
    }
    t[1].set(Col::INDICE4, 100.30);   // the entry of 02/2021 wrote 03/2021
    t[2].set(Col::INDICE2, 7.0);      // another series, untouched
    rechain(t, 1);
    const double expected[] = {100.0, 100.30, 101.1626, 101.5470, 101.6689, 0.0};   // 101.66886564
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i][Col::INDICE4], expected[i]) << t[i].month.mm_yyyy();
    EXPECT_EQ(t[2][Col::INDICE2], 7.0);
}

TEST(Rechain, ZeroVariationsRepeatOrStayWithoutValueAsStored) {
    IndexTable t = months(Month(2021, 1), 5);
    // Code 5: a zero variation in 02/2021 whose month after was a repeat.
    // Code 6: a zero variation in 02/2021 whose month after had no value: it stays without.
    // Savings: a zero yield never repeats.
    const double var5[] = {1.0, 0.0, 2.0, 0.0, 0.0};
    const double old5[] = {10.0, 10.1, 10.1, 10.302, 10.302};
    for (std::size_t i = 0; i < 5; ++i) {
        t[i].set(Col::MENS_IPCA, var5[i]);
        t[i].set(Col::INDICE5, old5[i]);
        t[i].set(Col::MENS_IPC, var5[i]);
        t[i].set(Col::VAR_POUP, var5[i]);
    }
    t[0].set(Col::IPC_FGV, 10.0);
    t[1].set(Col::IPC_FGV, 10.1);
    t[0].set(Col::IND_POUP, 10.0);
    t[1].set(Col::IND_POUP, 10.2);   // changed by an entry of 01/2021 (10.2 instead of 10.1)
    t[1].set(Col::INDICE5, 10.2);
    t[3].set(Col::IND_POUP, 5.0);
    rechain(t, 1);
    // 10.2 repeated, then x 1.02 = 10.404, then repeated where a repeat was stored.
    const double want5[] = {10.0, 10.2, 10.2, 10.404, 10.404};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(t[i][Col::INDICE5], want5[i]) << i;
    EXPECT_EQ(t[2][Col::IPC_FGV], 0.0);   // stayed without value; the walk ends there
    EXPECT_EQ(t[2][Col::IND_POUP], 0.0);  // a zero yield is no figure
    EXPECT_EQ(t[3][Col::IND_POUP], 5.0);  // a month after a month without index is left alone
}

TEST(Rechain, StopsAtAGapAndFollowsTheTrWithTheFgtsFactors) {
    IndexTable t = months(Month(2021, 1), 4);
    for (auto& r : t) {
        r.set(Col::MENS_TR, 0.0);
        r.set(Col::BTN_TR, 1.5);
        r.set(Col::JAM_3, 0.1);
    }
    t[3].set(Col::JAM_3, 0.7);
    t.erase(t.begin() + 3);
    t.push_back(MonthRow(Month(2021, 5)));
    t[3].set(Col::JAM_3, 0.7);
    t[1].set(Col::JAM_3, 0.2);
    rechain(t, 1);
    EXPECT_EQ(t[2][Col::JAM_3], 0.200493);   // 0.2 x 1.002466 = 0.2004932: a zero TR still earns
    EXPECT_EQ(t[3][Col::JAM_3], 0.7);        // 04/2021 missing: 05/2021 is not reached
}

}  // namespace
}  // namespace trq::indices
