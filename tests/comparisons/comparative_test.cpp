// The comparative update as a pure computation over a small index table. Expected
// figures: tests/comparisons/expected_values.py (decimal arithmetic from the formulas).
#include "comparisons/comparative.h"

#include <gtest/gtest.h>

#include "comparisons/rtf_back.h"
#include "indices/index_table.h"
#include "platform/text/cp850.h"
#include "shared/catalog.h"
#include "tests/comparisons/index_rows.h"

namespace trq::comparisons {
namespace {

using namespace platform::literals;
using testing_rows::put;

// Runs the comparison functions directly on index tables built in memory. The tests of compare
// take the months from conditions(), switch on the charges they need, put index values in
// otherwise empty months and read one series' row from the result. Rows stand in the order of
// kComparedCodes, so row_of needs a compared code: for another, find gives npos, which is no row.
// A series without its indices has an empty row, hence the has_value checks before a row is read.
// The other tests cover month counts, currency reforms, interest starts and purge notes.
std::size_t row_of(char code) { return kComparedCodes.find(code); }

// One calculation and its expected amounts. The two indices are put at in.start and in.end under
// `code`; comp, mora, fine and fees are the charges alone, without the value they are taken on.
struct ChargeCase {
    const char* what;
    char code;
    double value, start_index, end_index;
    ComparativeInput in;
    double corrected, comp, mora, fine, fees, total;
};

// Sets only the two months. The value must be filled in by the caller, and a charge that is not
// switched on afterwards comes out as zero.
ComparativeInput conditions(Month start, Month end) {
    ComparativeInput in;
    in.start = start;
    in.end = end;
    return in;
}

TEST(ComparativeUpdate, ChargesOnTheCorrectedValueOfEachSeries) {
    std::vector<ChargeCase> cases;
    {
        // Both interests are taken on the corrected 1007.43, not on each other: 2 % simple is
        // 20.15 and 1.01 x 1.01 - 1 = 2.01 % is 20.25. The fine is 2 % of their sum with the
        // value, 1047.83, so 20.96; the fees are 10 % of 1068.79, so 106.88. Each amount is
        // rounded to the cent before the next one uses it.
        ComparativeInput in = conditions(Month(2020, 1), Month(2020, 3));
        in.comp_due = true, in.comp_rate = 1.0, in.comp_start = Month(2020, 1);
        in.mora = MoraKind::Own, in.mora_rate = 1.0, in.mora_accrual = Accrual::Compound, in.mora_start = Month(2020, 1);
        in.fine_due = true, in.fine_percent = 2.0, in.fees_due = true, in.fees_percent = 10.0;
        cases.push_back({"every charge", '1', 1000.0, 1.0, 1.00743, in, 1007.43, 20.15, 20.25, 20.96, 106.88, 1175.67});
    }
    {
        // Five months at 0.5 % compound give 1.02525, and 36.18 needs that factor at four
        // decimals: 1430.03 x 0.0253 = 36.1798. The unrounded factor would give 36.11.
        ComparativeInput in = conditions(Month(2019, 6), Month(2019, 11));
        in.comp_due = true, in.comp_rate = 0.5, in.comp_accrual = Accrual::Compound, in.comp_start = Month(2019, 6);
        in.fine_due = true, in.fine_percent = 10.0;
        cases.push_back({"compound compensatory and fine", '2', 1234.56, 137.2211, 158.9473, in, 1430.03, 36.18, 0, 146.62, 0,
                         1612.83});
    }
    {
        // The Selic percentage is applied once, not per month: 12.34 % of 750.00 is 92.55. With no
        // fine, the fees are 20 % of 842.55.
        ComparativeInput in = conditions(Month(2019, 6), Month(2019, 11));
        in.mora = MoraKind::Selic, in.mora_start = Month(2019, 8);
        in.fees_due = true, in.fees_percent = 20.0;
        cases.push_back({"accumulated Selic of the moratory start month", '2', 500.0, 2.0, 3.0, in, 750.0, 0, 92.55, 0, 168.51,
                         1011.06});
    }
    for (const ChargeCase& c : cases) {
        indices::IndexTable rows = testing_rows::months(Month(2019, 1), 24);
        put(rows, c.code, c.in.start, c.start_index);
        put(rows, c.code, c.in.end, c.end_index);
        testing_rows::at(rows, Month(2019, 8)).set(indices::Col::SELIC, 12.34);
        testing_rows::at(rows, Month(2019, 6)).set(indices::Col::SELIC, 99.0);   // the start month's row is not read
        ComparativeInput in = c.in;
        in.value = c.value;
        const worksheet::MemoryIndexSource source(rows);
        const Comparison r = compare(in, source);
        const auto& s = r.rows[row_of(c.code)];
        ASSERT_TRUE(s.has_value()) << c.what;
        // The factor keeps the full index ratio; the corrected value is already rounded to the
        // cent.
        EXPECT_DOUBLE_EQ(s->factor, c.end_index / c.start_index) << c.what;
        EXPECT_DOUBLE_EQ(s->corrected, c.corrected) << c.what;
        EXPECT_NEAR(s->comp, c.comp, 1e-9) << c.what;
        EXPECT_NEAR(s->mora, c.mora, 1e-9) << c.what;
        EXPECT_NEAR(s->fine, c.fine, 1e-9) << c.what;
        EXPECT_NEAR(s->fees, c.fees, 1e-9) << c.what;
        EXPECT_NEAR(s->total, c.total, 1e-9) << c.what;
        EXPECT_FALSE(r.rows[row_of('3')].has_value()) << c.what << ": a series without values is not available";
    }
}

TEST(ComparativeUpdate, TwoMonthsOfSimpleInterestGiveTheSameFactorForEverySeries) {
    indices::IndexTable rows = testing_rows::months(Month(2019, 12), 6);
    // put throws for a code that is exclusive or absent from the catalog, so this loop also
    // requires every compared code to be an official one.
    for (char code : kComparedCodes) {
        put(rows, code, Month(2020, 1), 2.0);
        put(rows, code, Month(2020, 3), 2.5);
    }
    ComparativeInput in = conditions(Month(2020, 1), Month(2020, 3));
    in.value = 100.0;
    in.comp_due = true, in.comp_rate = 1.0, in.comp_start = Month(2020, 1);
    // In Simple mode series_values takes 'D' from the monthly rates, which this table leaves
    // empty. Compound mode keeps it on the index ratio, 2.5 / 2.0 = 1.25, like the others.
    in.selic = indices::SelicMode::Compound;
    const worksheet::MemoryIndexSource source(rows);
    const Comparison r = compare(in, source);
    EXPECT_EQ(r.comp_months, 2);
    EXPECT_DOUBLE_EQ(r.comp_factor, 1.02);
    for (std::size_t k = 0; k < kComparedCount; ++k) {
        ASSERT_TRUE(r.rows[k].has_value()) << kComparedCodes[k];
        EXPECT_DOUBLE_EQ(r.rows[k]->corrected, 125.0);
        EXPECT_NEAR(r.rows[k]->comp, 2.5, 1e-9);   // 125 x 1.02 = 127.50
    }
}

// The start month is not counted, so 11/2019 to 02/2020 is 3. A missing start gives 0, and so does
// one after the end: 04/2020 to 03/2020 would be -1.
TEST(ComparativeUpdate, MonthsOfInterestAreTheMonthDifference) {
    struct Case {
        std::optional<Month> from;
        Month end;
        int months;
    } cases[] = {
        {Month(2020, 1), Month(2020, 3), 2}, {Month(2019, 11), Month(2020, 2), 3}, {Month(2020, 3), Month(2020, 3), 0},
        {Month(2020, 4), Month(2020, 3), 0}, {std::nullopt, Month(2020, 3), 0},   {Month(1989, 1), Month(1990, 1), 12},
    };
    for (const Case& c : cases) EXPECT_EQ(interest_months(c.from, c.end), c.months) << c.end.mm_yyyy();
}

TEST(ComparativeUpdate, ValuesOfTheMonthsOfAReformInsideTheMonthAreInTheNewCurrency) {
    indices::IndexTable rows = testing_rows::months(Month(1967, 1), 4);
    indices::IndexTable later = testing_rows::months(Month(1988, 12), 5);
    rows.insert(rows.end(), later.begin(), later.end());
    put(rows, '1', Month(1989, 1), 0.5);
    put(rows, '1', Month(1989, 3), 600.0);
    put(rows, '1', Month(1967, 2), 0.002);
    put(rows, '1', Month(1967, 4), 2.5);
    const worksheet::MemoryIndexSource source(rows);
    // The index stored for 01/1989 is in the new currency, so series_values multiplies it by 1000
    // to compare it with later months: 0.5 becomes 500, and 600 / 500 corrects 100.00 to 120.00.
    // Unscaled, the ratio would be 1200. The reform of 02/1967 works alike, 0.002 becoming 2.
    const SeriesValues v89 = series_values('1', Month(1989, 1), Month(1989, 3), indices::SelicMode::Simple, source);
    EXPECT_DOUBLE_EQ(v89.start, 500.0);
    EXPECT_DOUBLE_EQ(v89.end, 600.0);
    const SeriesValues v67 = series_values('1', Month(1967, 2), Month(1967, 4), indices::SelicMode::Simple, source);
    EXPECT_DOUBLE_EQ(v67.start, 2.0);
    ComparativeInput in = conditions(Month(1989, 1), Month(1989, 3));
    in.value = 100.0;
    EXPECT_DOUBLE_EQ(compare(in, source).rows[row_of('1')]->corrected, 120.0);
}

TEST(ComparativeUpdate, TheSelicSeriesIsASimpleSumAfterJanuary1996InSimpleMode) {
    indices::IndexTable rows = testing_rows::months(Month(2000, 1), 8);
    testing_rows::at(rows, Month(2000, 3)).set(indices::Col::VAR_J_FED, 1.45);
    testing_rows::at(rows, Month(2000, 4)).set(indices::Col::VAR_J_FED, 1.30);
    testing_rows::at(rows, Month(2000, 5)).set(indices::Col::VAR_J_FED, 9.99);   // the end month is not summed
    put(rows, 'D', Month(2000, 3), 3.0);
    put(rows, 'D', Month(2000, 5), 4.0);
    const worksheet::MemoryIndexSource source(rows);
    // Simple mode ignores the index values 3 and 4. It starts from 1 and adds the rates from the
    // start month up to the month before the end: 1.45 + 1.30 = 2.75 %, hence 1.0275.
    const SeriesValues simple = series_values('D', Month(2000, 3), Month(2000, 5), indices::SelicMode::Simple, source);
    EXPECT_DOUBLE_EQ(simple.start, 1.0);
    EXPECT_DOUBLE_EQ(simple.end, 1.0275);
    const SeriesValues compound = series_values('D', Month(2000, 3), Month(2000, 5), indices::SelicMode::Compound, source);
    EXPECT_DOUBLE_EQ(compound.end / compound.start, 4.0 / 3.0);
}

TEST(ComparativeUpdate, AnEndBeforeTheInterestStartOwesNoInterest) {
    indices::IndexTable rows = testing_rows::months(Month(2019, 12), 8);
    put(rows, '2', Month(2020, 1), 2.0);
    put(rows, '2', Month(2020, 3), 3.0);
    ComparativeInput in = conditions(Month(2020, 1), Month(2020, 3));
    in.value = 100.0;
    // Both starts lie after the end, by two months and by one. A negative count would turn the
    // interest into a discount and bring the total below the corrected 150.00.
    in.comp_due = true, in.comp_rate = 1.0, in.comp_start = Month(2020, 5);
    in.mora = MoraKind::Own, in.mora_rate = 2.0, in.mora_start = Month(2020, 4);
    const worksheet::MemoryIndexSource source(rows);
    const Comparison r = compare(in, source);
    EXPECT_EQ(r.comp_months, 0);
    EXPECT_EQ(r.mora_months, 0);
    const auto& s = r.rows[row_of('2')];
    ASSERT_TRUE(s.has_value());
    EXPECT_DOUBLE_EQ(s->corrected, 150.0);
    EXPECT_DOUBLE_EQ(s->comp, 0.0);
    EXPECT_DOUBLE_EQ(s->mora, 0.0);
    EXPECT_DOUBLE_EQ(s->total, 150.0);
}

TEST(ComparativeUpdate, InterestStartsFollowOrAreRaisedToTheStartMonth) {
    // adjust_starts changes the struct in place, so each situation gets a fresh one.
    InterestStarts s{Month(2020, 1), Month(2019, 6), true, false};
    adjust_starts(s, Month(2020, 2), true, MoraKind::Own);
    EXPECT_EQ(*s.comp, Month(2020, 2));   // it equalled the due month: it follows
    EXPECT_EQ(*s.mora, Month(2020, 2));   // an own-rate start before the start month is raised
    // Here the first flag is off and the compensatory start is already later than 02/2020, so it
    // neither follows nor is raised.
    InterestStarts later{Month(2020, 6), Month(2019, 6), false, false};
    adjust_starts(later, Month(2020, 2), true, MoraKind::Selic);
    EXPECT_EQ(*later.comp, Month(2020, 6));
    EXPECT_EQ(*later.mora, Month(2019, 6));   // the Selic start stays
}

// The screen form of each note is in CP850; converting it lets the tests compare with UTF-8
// literals. The update month is fixed at 01/2020, which the validity line prints.
std::vector<std::string> screen_lines(const indices::IndexOptions& o, Month start) {
    std::vector<std::string> out;
    for (const NoteLine& n : purge_notes(o, start, Month(2020, 1))) out.push_back(platform::cp850_to_utf8(n.screen));
    return out;
}

TEST(ComparativeUpdate, PurgeNotesFollowTheFlagsAndTheStartMonth) {
    indices::IndexOptions none;
    EXPECT_EQ(screen_lines(none, Month(1987, 1)),
              (std::vector<std::string>{"ÍNDICE DA POUPANÇA SEM EXPURGOS:", "", "", "ÍNDICE MISTO + MÉDIA SEM EXPURGOS:", ""}));

    // The EXP2_ flags touch only the mixed block and the EXP_ flags only the savings block; each
    // heading turns to COM when its own block has a purge.
    indices::IndexOptions mixed;
    mixed.EXP2_0291 = true;
    EXPECT_EQ(screen_lines(mixed, Month(1990, 6)),
              (std::vector<std::string>{"ÍNDICE DA POUPANÇA SEM EXPURGOS:", "", "", "ÍNDICE MISTO + MÉDIA COM EXPURGOS:", "",
                                        "Variação da OTN  de fev/91 (07,00%) substituída pelo IPC (21,87%)"}));

    indices::IndexOptions savings;
    // A purge is noted only if its month comes after the start month. From 04/1990 the purges of
    // 01/1989 and 04/1990 drop out and two notes remain; from 12/1989 the one of 04/1990 returns
    // as the first note, at position 2.
    savings.EXP_0189 = savings.EXP_0490 = savings.EXP_0590 = savings.EXP_0291 = true;
    EXPECT_EQ(screen_lines(savings, Month(1990, 4)),
              (std::vector<std::string>{"ÍNDICE DA POUPANÇA COM EXPURGOS:", "",
                                        "Variação da BTN  de mai/90 (05,3800%) substituída pelo IPC (07,87%)",
                                        "Variação da BTN  de fev/91 (07,0000%) substituída pelo IPC (21,87%)", "",
                                        "ÍNDICE MISTO + MÉDIA SEM EXPURGOS:", ""}));
    const auto all = purge_notes(savings, Month(1989, 12), Month(2020, 1));
    EXPECT_EQ(all[2].rtf, R"(Varia\'e7\'e3o da BTN  de abr/90 (00,0000%) substitu\'edda pelo IPC (44,80%))");
    EXPECT_EQ(all[3].rtf, R"(Varia\'e7\'e3o da BTN  de mai/90 (05,3800%) substitu\'edda pelo IPC (07,87%))");

    // 02/1991 is the month of the last purge, so starting there leaves none in effect and the text
    // is the same whatever flags are set.
    for (const indices::IndexOptions& o : {none, mixed, savings}) {
        const auto lines = screen_lines(o, Month(1991, 2));
        EXPECT_EQ(lines[2], "Os expurgos não afetam este cálculo.");
        EXPECT_EQ(lines[3], "Fatores de Atualização válidos para 01.2020.");
        EXPECT_EQ(lines.back(), "Os expurgos não afetam este cálculo.");
    }
}

TEST(ComparativeUpdate, TheReportFormOfAMixedPurgeNamesTheBtn) {
    indices::IndexOptions o;
    o.EXP2_0189 = true;
    // The mixed block comes last, so with this single flag its only note is lines.back(). The
    // screen and report forms are separate texts, and a change to one must be checked against the
    // other.
    const auto lines = purge_notes(o, Month(1988, 1), Month(2020, 1));
    EXPECT_EQ(lines.back().rtf, R"(Varia\'e7\'e3o da btn  de jan/89 (70,30%) substitu\'edda pelo IPC (42,72%))");
    EXPECT_EQ(platform::cp850_to_utf8(lines.back().screen), "Variação da OTN  de jan/89 (70,30%) substituída pelo IPC (42,72%)");
}

}  // namespace
}  // namespace trq::comparisons
