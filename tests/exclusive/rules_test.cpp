// The pure rules of the exclusive tables: the chain, the eras and their menus, the
// options, the remembered choices, the stop rules and the extension table. Chained
// values come from exclusive_expected.py (exact decimals, 4 places at every step).
#include <gtest/gtest.h>

#include "exclusive/chain_rule.h"
#include "exclusive/extension.h"
#include "exclusive/options.h"

namespace trq::exclusive {
namespace {

using indices::MonthRow;

// Each product is rounded to four places before a currency division, and the quotient is rounded
// again: 1234.5678 x 1.4219 gives 1755.4320, and / 2750 gives 0.6383. A tie goes away from zero,
// so 2.50025 becomes 2.5003.
TEST(ExclusiveChain, MatchesExactDecimals) {
    struct Case {
        const char* what;
        double coef;
        Month m;
        double v;
        const char* name;
        double expected;
    };
    // A currency change belongs to the last month of the old money: 06/1994 divides by 2750, and
    // 07/1993, 12/1988, 02/1986 and 01/1967 divide by 1000, while 07/1994 only multiplies. Minimum
    // wage results keep two places, and the name is matched by its beginning, so "SAL. MIN.X" gets
    // 1069.51 as well.
    const Case cases[] = {
        {"plain month", 1.2345, {2024, 5}, 0.5, "IGP-DI/FGV", 1.2407},
        {"half away from zero", 2.5, {2024, 5}, 0.01, "IGP-DI/FGV", 2.5003},
        {"falling", 100, {2024, 5}, -0.0051, "INPC/IBGE", 99.9949},
        {"real", 1234.5678, {1994, 6}, 42.19, "IGP-DI/FGV", 0.6383},
        {"cruzeiro real", 98765.4321, {1993, 7}, 31.25, "IGP-DI/FGV", 129.6296},
        {"cruzado novo", 5555.5555, {1988, 12}, 28.79, "OTN", 7.1550},
        {"cruzado", 123456.789, {1986, 2}, 14.98, "ORTN", 141.9506},
        {"cruzeiro novo", 4321.1234, {1967, 1}, 2.1, "INCC/FGV", 4.4119},
        {"minimum wage", 1045, {2020, 3}, 2.3456, "SAL. MIN.", 1069.51},
        {"own name as minimum wage", 1045, {2020, 3}, 2.3456, "SAL. MIN.X", 1069.51},
        {"minimum wage into the real", 64790.25, {1994, 6}, 3.3333, "SAL. MIN.", 24.35},
        {"own name TRX", 1.2345, {2024, 5}, 0.0371, "TRX", 1.2350},
        {"July 1994 itself", 1.2345, {1994, 7}, 6.95, "IGP-DI/FGV", 1.3203},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(chain_next(c.coef, c.m, c.v, c.name), c.expected) << c.what;
}

// Shows that the rounded coefficient is what carries over. 0.6383 x 1.0547 gives 0.6732, whereas
// the unrounded 0.638339 would give 0.6733, so rounding only at the end fails at the second step.
TEST(ExclusiveChain, WalksFromJune1994LikeTheExactChain) {
    // walk 06/1994 .. 09/1994 of exclusive_expected.py
    const std::pair<Month, double> steps[] = {
        {{1994, 6}, 42.19}, {{1994, 7}, 5.47}, {{1994, 8}, 3.34}, {{1994, 9}, 1.55}};
    const double expected[] = {0.6383, 0.6732, 0.6957, 0.7065};
    double c = 1234.5678;
    for (int i = 0; i < 4; ++i) {
        // The result goes back in as the next coefficient, so the months must run in order. The
        // division by 2750 happens once, on the first pass.
        c = chain_next(c, steps[i].first, steps[i].second, "IGP-DI/FGV");
        EXPECT_DOUBLE_EQ(c, expected[i]) << i;
    }
}

// Both ends of the composition range are inclusive: 0.01 and 9,999,999,999 are accepted, and one
// step of 0.0001 outside either is refused.
TEST(ExclusiveLimits, FollowTheCoefficientField) {
    EXPECT_EQ(composition_limit(0.0099), Limit::Below);
    EXPECT_EQ(composition_limit(0.01), Limit::None);
    EXPECT_EQ(composition_limit(9'999'999'999.0), Limit::None);
    EXPECT_EQ(composition_limit(9'999'999'999.0001), Limit::Above);
    // A negative amount counts as too small whatever its size, unlike over_limit below, which goes
    // by magnitude.
    EXPECT_EQ(composition_limit(-5.0), Limit::Below);
    EXPECT_FALSE(over_limit(9'999'999'999.0));
    EXPECT_TRUE(over_limit(10'000'000'000.0));
    EXPECT_TRUE(over_limit(-10'000'000'000.0));
    // The variation limits are uneven because the minus sign takes a digit's place: 999.9999 and
    // -99.9999 are both eight characters wide.
    EXPECT_TRUE(variation_fits(999.9999));
    EXPECT_TRUE(variation_fits(-99.9999));
    EXPECT_FALSE(variation_fits(1000.0));
    EXPECT_FALSE(variation_fits(-100.0));
}

// Eras are numbered backwards, 1 being the newest and 21 the oldest. A start date belongs to the
// era it opens, so the day before it gives the next higher number. Eras can be a single month:
// 01.06.1987 is era 14, with 13 starting on 01.07.1987 and 15 ending on 31.05.1987.
TEST(ExclusiveEras, StartOnTheirFirstDay) {
    struct Case {
        const char* date;
        int era;
    };
    const Case cases[] = {
        {"01.01.2000", 1},  {"31.12.1999", 2},  {"01.01.1996", 2},  {"30.06.1995", 4},  {"01.07.1995", 3},
        {"01.07.1994", 5},  {"30.06.1994", 6},  {"01.03.1994", 6},  {"01.01.1993", 7},  {"01.01.1992", 8},
        {"01.03.1991", 9},  {"15.03.1990", 10}, {"01.03.1989", 10}, {"01.02.1989", 11}, {"31.01.1989", 12},
        {"01.07.1987", 13}, {"01.06.1987", 14}, {"31.05.1987", 15}, {"01.06.1986", 15}, {"01.03.1986", 16},
        {"01.01.1980", 17}, {"01.09.1979", 18}, {"01.10.1966", 19}, {"30.09.1966", 20}, {"01.10.1964", 20},
        {"30.09.1964", 21}, {"01.01.1944", 21},
    };
    for (const auto& c : cases) EXPECT_EQ(era_of(Date::parse(c.date)), c.era) << c.date;
}

// Positions count from 1 and the texts are padded to 15 characters, blanks included. In the eras
// where it is checked, the own index stands just before the exit item, so its position shifts with
// the menu's length; enter_era has to follow that shift.
TEST(ExclusiveEras, MenusListTheirItems) {
    struct Case {
        int era;
        std::size_t size;
        int position;
        const char* text;
    };
    // The letter cannot be worked out from the position: era 14 goes from J at 10 straight to L at
    // 11, skipping K.
    const Case cases[] = {
        {1, 18, 1, " A SAL.MIN.    "},  {1, 18, 12, " L IPCA-E/IBGE "}, {1, 18, 15, " O TBF         "},
        {1, 18, 16, " P SELIC       "}, {1, 18, 17, " Q Meu Indice  "}, {1, 18, 18, " R Sair        "},
        {2, 18, 12, " L UFIR        "}, {3, 17, 16, " P Meu Indice  "}, {4, 16, 13, " M IPCr        "},
        {6, 15, 13, " M URV         "}, {7, 15, 13, " M IRSM        "}, {9, 13, 12, " L Meu Indice  "},
        {10, 14, 3, " C BTN         "}, {10, 14, 12, " L IPC/IBGE    "}, {11, 14, 3, " C BTN         "},
        {12, 14, 3, " C OTN         "}, {13, 13, 11, " K IGPM-DI/FGV "}, {14, 13, 10, " J CDI         "},
        {14, 13, 11, " L IPC/IBGE    "}, {14, 13, 12, " M Meu Indice  "}, {14, 13, 13, " N Sair        "},
        {15, 12, 11, " K Meu Indice  "}, {16, 12, 11, " K Meu Indice  "}, {17, 11, 3, " C ORTN        "},
        {17, 11, 7, " G REND. POUP. "}, {17, 11, 10, " J Meu Indice  "}, {18, 10, 9, " I Meu Indice  "},
        {19, 9, 8, " H Meu Indice  "},  {20, 8, 6, " F INCC/FGV    "}, {21, 5, 3, " C INCC/FGV    "},
        {21, 5, 5, " E Sair        "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(era_items(c.era).size(), c.size) << "era " << c.era;
        EXPECT_EQ(item_text(c.era, c.position), c.text) << "era " << c.era << " item " << c.position;
    }
}

// One row serves all the cases, although its month lies outside several of their eras. The era
// passed to take decides the outcome, not the row's month: the same Otn option is named
// differently in eras 12 and 13.
TEST(ExclusiveOptions, TakeTheirNameAndVariation) {
    MonthRow row(Month(1989, 1));
    row.set(Col::MENS_TR, 22.9742);
    row.set(Col::VAR_TAASP, 70.2836);
    row.set(Col::MENS_IGP, 36.5612);
    // Five places on purpose: the option must come back rounded to four, 0.12345 as 0.1235.
    row.set(Col::M_BTN_IPCR, 0.12345);
    struct Case {
        Option o;
        int era;
        const char* name;
        double variation;
    };
    const Case cases[] = {
        {Option::Otn, 12, "IPC/IBGE", 22.9742},   // era 12's OTN: the TR figure under the IPC's name
        {Option::Otn, 13, "OTN", 22.9742},
        {Option::IpcIbge, 12, "IPC/IBGE", 70.2836},
        {Option::IpcIbgeFixed, 14, "IPC/IBGE", 26.06},   // whatever the table holds
        {Option::IgpDi, 12, "IGP-DI/FGV", 36.5612},
        {Option::SalMin, 12, "SAL. MIN.", 0.0},
        {Option::Poup, 12, "REND.POUP.", 0.0},
        {Option::IgpDiInpc, 3, "IGP-DI/INPC", 0.1235},   // as VAR_0n stores it
    };
    for (const auto& c : cases) {
        const Taken t = take(c.o, c.era, &row);
        EXPECT_EQ(t.name, c.name);
        EXPECT_DOUBLE_EQ(t.variation, c.variation) << c.name;
    }
    // Without a row the fixed figure still comes back, since it never depends on the table. An
    // option read from the table falls back to 0.
    EXPECT_DOUBLE_EQ(take(Option::IpcIbgeFixed, 14, nullptr).variation, 26.06);
    EXPECT_DOUBLE_EQ(take(Option::IgpDi, 1, nullptr).variation, 0.0) << "a month missing from the table";
}

// The column is chosen from the stored name alone, which may carry trailing blanks or extra
// letters: "TRX" padded to ten characters still reads the TR column. IGP-DI/FGV and IGP-DI/INPC
// differ only after the slash, so a shorter comparison would mix up their columns. A name with no
// column of its own falls to INDICE2.
TEST(ExclusiveOptions, FirstCoefficientByStoredName) {
    const std::pair<const char*, Col> cases[] = {
        {"SAL. MIN.", Col::IND_SM},  {"IGP-DI/FGV", Col::INDICE2}, {"TR", Col::BTN_TR},
        {"TRX       ", Col::BTN_TR}, {"BTN", Col::BTN_TR},         {"OTN", Col::BTN_TR},
        {"ORTN", Col::BTN_TR},       {"REND.POUP.", Col::IND_POUP}, {"UFIR", Col::IND_J_FED2},
        {"IPCr", Col::IND_J_FED4},   {"URV", Col::IND_J_FED4},     {"IRSM", Col::IND_J_FED4},
        {"SELIC", Col::IND_J_FED},   {"IGP-DI/INPC", Col::BTN_TRIPCR}, {"IGPM-DI/FGV", Col::INDICE2},
        {"IPC/IBGE", Col::INDICE2},  {"MEU INDICE", Col::INDICE2}, {"", Col::INDICE2},
    };
    for (const auto& [name, col] : cases) EXPECT_EQ(first_coefficient_column(name), col) << name;
}

// A month must lie strictly before the last one of its series, and a series without a last month
// has nothing published. The own index and the fixed IPC do not depend on the table, so they pass
// even then.
TEST(ExclusiveOptions, PublishedBeforeTheSeriesLastMonth) {
    EXPECT_TRUE(published(Option::IgpDi, Month(2026, 8), Month(2026, 9)));
    EXPECT_FALSE(published(Option::IgpDi, Month(2026, 9), Month(2026, 9))) << "the last month has no variation yet";
    EXPECT_FALSE(published(Option::Tr, Month(2027, 1), std::nullopt));
    EXPECT_TRUE(published(Option::Own, Month(2030, 1), std::nullopt));
    EXPECT_TRUE(published(Option::IpcIbgeFixed, Month(1987, 6), std::nullopt));
}

// Entering an era takes over the choice of the next older one, adjusted where the menus differ.
// Era 3 has its own index at 16 and era 2 at 17, so 16 becomes 17 while 15 stays. Era 20 is longer
// than era 21 by three items ahead of INCC/FGV, so 3 becomes 6 and 4 becomes 7.
TEST(ExclusiveChoices, MoveSoThatOwnIndexStaysOwnIndex) {
    struct Case {
        int entering;
        int before;   // the choice of era entering + 1
        int after;
    };
    const Case cases[] = {
        {2, 16, 17}, {2, 15, 15}, {3, 15, 16}, {4, 14, 15}, {7, 13, 14}, {8, 12, 13}, {9, 13, 12},
        {12, 12, 13}, {14, 11, 12}, {16, 10, 11}, {17, 9, 10}, {18, 8, 9}, {19, 7, 8},
        {20, 4, 7}, {20, 3, 6}, {20, 2, 2}, {13, 12, 12}, {1, 17, 17}, {5, 14, 14}, {10, 13, 13},
    };
    for (const auto& c : cases) {
        Choices ch = initial_choices();
        // Choices are indexed by era - 1, so index `entering` is the slot of the older era,
        // entering + 1.
        ch[static_cast<std::size_t>(c.entering)] = c.before;
        // No case expects 5, so an enter_era that left the slot alone would fail every row.
        ch[static_cast<std::size_t>(c.entering - 1)] = 5;
        enter_era(ch, c.entering);
        EXPECT_EQ(ch[static_cast<std::size_t>(c.entering - 1)], c.after) << "entering era " << c.entering;
    }
    Choices ch = initial_choices();
    enter_era(ch, 21);
    EXPECT_EQ(ch, initial_choices()) << "era 21 has nothing before it";
}

TEST(ExclusiveStops, AroundNinetyAndSixtyOneDays) {
    // The month's first day is what is compared: 01.09.2026 lies before 22.09.2026 and does not
    // stop, although that month ends after it, while 01.10.2026 does.
    const Date today = Date::parse("21.12.2026");   // - 90: 22.09.2026; - 61: 21.10.2026
    struct Case {
        Month m;
        double v;
        const char* name;
        // The position chosen in era 1's menu, where 15 is TBF. The two TBF rows differ only here,
        // so the exemption from the zero stop follows the choice and not the name.
        int era1;
        bool zero, no_coef;
    };
    const Case cases[] = {
        {{2026, 9}, 0.0, "IGP-DI/FGV", 2, false, false},
        {{2026, 10}, 0.0, "IGP-DI/FGV", 2, true, false},
        {{2026, 10}, 0.1, "IGP-DI/FGV", 2, false, false},
        {{2026, 10}, 0.0, "TR", 3, false, false},
        {{2026, 11}, 0.0, "TR", 3, false, true},
        {{2026, 11}, 0.0, "TRX", 3, false, true},
        {{2026, 11}, 0.0, "SAL. MIN.", 1, false, true},
        {{2026, 10}, 0.0, "TBF", 15, false, false},
        {{2026, 10}, 0.0, "TBF", 2, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zero_stop(c.m, today, c.v, c.name, c.era1), c.zero) << c.m.mm_yyyy() << " " << c.name;
        // The coefficient is held at 0 here so that only date and name decide. 01.10.2026 is
        // before 21.10.2026 and goes on; 01.11.2026 is after it and stops.
        EXPECT_EQ(no_coefficient_stop(c.m, today, c.name, 0.0), c.no_coef) << c.m.mm_yyyy() << " " << c.name;
    }
    EXPECT_FALSE(no_coefficient_stop(Month(2026, 11), today, "TR", 1.5)) << "a coefficient goes on";
    // These three results fit a comparison with tomorrow's month: on 21.12 that is still 12/2026,
    // which passes, but on 31.12 it is 01/2027, which 12/2026 has not reached.
    EXPECT_TRUE(passes_today(Month(2026, 12), today));
    EXPECT_FALSE(passes_today(Month(2026, 11), today));
    EXPECT_FALSE(passes_today(Month(2026, 12), Date::parse("31.12.2026"))) << "the last day enters the next month";
}

// A listed series matches on the beginning of the name, so an own index called TRABALHO is
// extended as TR. IPC/FGV is listed and IPC/IBGE is not, so the comparison has to go past the
// slash.
TEST(ExclusiveExtension, LooksTheSeriesUpByName) {
    struct Case {
        const char* name;
        const char* listed;   // nullptr: not extended
        double addition;
    };
    const Case cases[] = {
        {"IGP-DI/FGV ", "IGP-DI/FGV", 0.0}, {"JAM-3", "JAM-3", 0.25},  {"JAM-6     ", "JAM-6", 0.5},
        {"TRABALHO", "TR", 0.0},             {"SAL. MIN.X", "SAL. MIN.", 0.0}, {"IPC/FGV", "IPC/FGV", 0.0},
        {"UFIR", nullptr, 0.0},              {"IPC/IBGE", nullptr, 0.0}, {"IPCr", nullptr, 0.0},
        {"URV", nullptr, 0.0},               {"IRSM", nullptr, 0.0},     {"MEU INDICE", nullptr, 0.0},
    };
    for (const auto& c : cases) {
        const ExtensionSeries* s = extension_series(c.name);
        if (!c.listed) {
            EXPECT_EQ(s, nullptr) << c.name;
            // A series that is not extended has no entry to read, so the checks below must be
            // skipped.
            continue;
        }
        // ASSERT rather than EXPECT, because the next lines dereference s. A failure here ends the
        // whole test, leaving the later cases unchecked.
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->name, c.listed);
        EXPECT_DOUBLE_EQ(s->addition, c.addition);
    }
}

// The window is open at both ends: TR starts at 03/1991, so 04/1991 is the first month extended,
// and the series' last month, 11/2026, is not extended either. The row is changed step by step, so
// the order of the checks matters.
TEST(ExclusiveExtension, StaysInsideTheSeriesWindow) {
    const ExtensionSeries& tr = *extension_series("TR");
    MonthRow row(Month(1991, 3));
    row.set(Col::BTN_TR, 1.5);
    row.set(Col::MENS_TR, 0.0);
    using O = ExtensionStep::Outcome;
    EXPECT_EQ(extend_month(tr, Month(1991, 3), &row, Month(2026, 11), 1.5).outcome, O::Ends) << "not after the start";
    // Keeps the record's month equal to the month asked for, as a table lookup would.
    row.month = Month(1991, 4);
    const auto zero = extend_month(tr, Month(1991, 4), &row, Month(2026, 11), 1.5);
    EXPECT_EQ(zero.outcome, O::Extended) << "a zero TR with an index value goes on";
    EXPECT_DOUBLE_EQ(zero.next, 1.5);
    EXPECT_EQ(extend_month(tr, Month(2026, 11), &row, Month(2026, 11), 1.5).outcome, O::Ends) << "the last month";
    EXPECT_EQ(extend_month(tr, Month(1991, 4), nullptr, Month(2026, 11), 1.5).outcome, O::Ends) << "no record";
    // The index column only tells whether the month exists; the variation comes from MENS_TR. That
    // is why a zero variation went on above, and a zero index ends the walk here.
    row.set(Col::BTN_TR, 0.0);
    EXPECT_EQ(extend_month(tr, Month(1991, 4), &row, Month(2026, 11), 1.5).outcome, O::Ends) << "no index value";
    const ExtensionSeries& jam6 = *extension_series("JAM-6");
    // JAM-6 has its own presence column, so it goes on although BTN_TR is now 0. The 2.0 does not
    // enter the result: 0.1234 + 0.5 gives 0.6234 %, and 100 x 1.006234 gives 100.6234.
    row.set(Col::JAM_6, 2.0);
    row.set(Col::MENS_TR, 0.1234);
    const auto j = extend_month(jam6, Month(1991, 4), &row, Month(2026, 11), 100.0);
    EXPECT_DOUBLE_EQ(j.variation, 0.6234);
    EXPECT_DOUBLE_EQ(j.next, 100.6234);
    // 9,999,999,000 x 1.006234 is about 10,062,338,994, past the coefficient field, so this is
    // reported as OverLimit and not as a plain end.
    EXPECT_EQ(extend_month(jam6, Month(1991, 4), &row, Month(2026, 11), 9'999'999'000.0).outcome, O::OverLimit);
}

// The open month has a coefficient but no usable name, and follows at least three counted records.
// It takes its series from the last name before it, TR in the first case even though IGP-DI/FGV
// came earlier.
TEST(ExclusiveExtension, FindsTheOpenMonthAfterThreeCountedMonths) {
    struct Case {
        const char* what;
        std::vector<TableCell> cells;
        // Counted from 0 over all the cells, including those ahead of the first named month: two
        // leading cells and three CDI months put the open one at 5.
        std::optional<std::size_t> open;
        const char* series;
    };
    const Case cases[] = {
        {"three named months", {{1, "IGP-DI/FGV"}, {1.1, "IGP-DI/FGV"}, {1.2, "TR"}, {1.3, ""}}, 3, "TR"},
        {"two are not enough", {{1, "IGP-DI/FGV"}, {1.1, "IGP-DI/FGV"}, {1.2, ""}}, std::nullopt, ""},
        {"months of other tables before it", {{0, ""}, {0, " "}, {1, "CDI"}, {1, "CDI"}, {1, "CDI"}, {2, ""}}, 5, "CDI"},
        {"an empty record is counted", {{1, "CDI"}, {0, ""}, {1, "CDI"}, {2, ""}}, 3, "CDI"},
        {"a one-letter name is no name", {{1, "X"}, {1, "CDI"}, {1, "CDI"}, {1, "CDI"}, {2, "X"}}, 4, "CDI"},
        {"no open month", {{1, "CDI"}, {1, "CDI"}, {1, "CDI"}}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto o = find_open_month(c.cells);
        // Both sides must agree on whether there is an open month before either optional is
        // dereferenced below.
        ASSERT_EQ(o.has_value(), c.open.has_value()) << c.what;
        if (!o) continue;
        EXPECT_EQ(o->index, *c.open) << c.what;
        EXPECT_EQ(o->series, c.series) << c.what;
    }
}

}  // namespace
}  // namespace trq::exclusive
