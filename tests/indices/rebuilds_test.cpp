/*
 * Checks that the recomputed columns of an index table follow the option flags. Purge flags set
 * single months of the savings yields and of the mixed variations, TRXINPC picks the series copied
 * into the mixed variations, and the Selic mode decides how IND_J_FED accumulates. An index is
 * chained from its variation column, so a changed flag reaches the index only once the variations
 * are rewritten and the chain is run again. The tests take these steps singly on small tables,
 * then together through startup_rebuilds and the option screens, where one table and one
 * IndexOptions pass from call to call.
 */
#include "indices/rebuilds.h"

#include <gtest/gtest.h>

#include <optional>

#include "indices/chain.h"
#include "indices/selic.h"
#include "indices/index_fixture.h"

namespace trq::indices {
namespace {

using fixture::at;
using fixture::months;

// The five purge months and one month around them, 05/1987 .. 03/1991.
IndexTable purge_months() { return months(Month(1987, 5), 47); }

// The table runs to 03/1991 so that the month after the last purge, 02/1991, exists too: `at`
// dereferences the result of find_month and needs the month to be present.
TEST(SavingsPurges, FlagByMonthGivesTheVariation) {
    // Purged: (1 + IPC/100) x 1.005 - 1 exactly (5 places); official: the same on the
    // OTN/BTN base, to 4 places (Python decimal).
    struct Case { Month m; bool IndexOptions::*flag; double ipc; double base; double on; double off; };
    const Case cases[] = {
        {Month(1987, 6), &IndexOptions::EXP_0687, 26.06, 18.0205, 26.6903, 18.6106},
        {Month(1989, 1), &IndexOptions::EXP_0189, 42.72, 22.3590, 43.4336, 22.9708},
        {Month(1990, 4), &IndexOptions::EXP_0490, 44.80, 0.0, 45.524, 0.5},
        {Month(1990, 5), &IndexOptions::EXP_0590, 7.87, 5.38, 8.40935, 5.9069},
        {Month(1991, 2), &IndexOptions::EXP_0291, 21.87, 7.00, 22.47935, 7.535},
    };
    for (const auto& c : cases) {
        // The official yield comes from the base alone: 18.0205 gives 1.180205 x 1.005 - 1 =
        // 18.6106 %, and a base of 0 still leaves the half per cent, 0.5.
        EXPECT_EQ(savings_variation(c.base), c.off) << c.m.mm_yyyy();
        for (bool flag : {true, false}) {
            // A fresh table for each flag value, filled with 1.0, a yield that no case expects, so
            // a purge month that was not written would show.
            IndexTable t = purge_months();
            for (auto& r : t) r.set(Col::VAR_POUP, 1.0);
            IndexOptions o;
            // Only the flag of this case varies; the other purge flags keep their default, off,
            // and their months receive the official yield.
            o.*c.flag = flag;
            EXPECT_TRUE(apply_savings_purges(t, o));
            EXPECT_EQ(at(t, c.m)[Col::VAR_POUP], flag ? c.on : c.off) << c.m.mm_yyyy() << flag;
            // A purge writes its own month and no neighbour. 05/1990 follows 04/1990 but is a
            // purge month itself, so it holds its official 5.9069 there instead of the 1.0 filler.
            EXPECT_EQ(at(t, c.m.plus(1))[Col::VAR_POUP], c.m == Month(1990, 4) ? 5.9069 : 1.0);
            // The result reports whether a value changed, not whether a purge month was found, so
            // the same options applied again give false.
            EXPECT_FALSE(apply_savings_purges(t, o));
        }
    }
    IndexTable none = months(Month(2000, 1), 3);
    EXPECT_FALSE(apply_savings_purges(none, IndexOptions{}));   // months the table lacks are skipped
}

TEST(MixedPurges, FlagByMonthGivesTheIpcOrTheOtnBtn) {
    struct Case { Month m; bool IndexOptions::*flag; double on; double off; };
    const Case cases[] = {
        {Month(1987, 6), &IndexOptions::EXP2_0687, 26.06, 18.02},
        {Month(1989, 2), &IndexOptions::EXP2_0289, 10.14, 3.60},
        {Month(1990, 3), &IndexOptions::EXP2_0390, 84.32, 41.28},
        {Month(1990, 4), &IndexOptions::EXP2_0490, 44.80, 0.0},
        {Month(1990, 5), &IndexOptions::EXP2_0590, 7.87, 5.38},
        {Month(1991, 2), &IndexOptions::EXP2_0291, 21.87, 7.00},
    };
    for (const auto& c : cases)
        for (bool flag : {true, false}) {
            IndexTable t = purge_months();
            // Purge options exist for 02/1989 here and not for 01/1989. The seeded 42.72 must
            // therefore survive whichever flag is set.
            at(t, Month(1989, 1)).set(Col::M_BTN_IPC2, 42.72);
            IndexOptions o;
            o.*c.flag = flag;
            apply_mixed_purges(t, o);
            EXPECT_EQ(at(t, c.m)[Col::M_BTN_IPC2], flag ? c.on : c.off) << c.m.mm_yyyy() << flag;
            EXPECT_EQ(at(t, Month(1989, 1))[Col::M_BTN_IPC2], 42.72);   // never a question
        }
}

TEST(TrOrInpc, CopiesTheChosenSeriesFrom031991To061994) {
    // One month is kept before the copied range and two after it, so both edges can be checked.
    // 03/1991 is row 1 and 06/1994 is row 40, hence 21 and 60 from the INPC, 11 and 50 from the
    // TR.
    IndexTable t = months(Month(1991, 2), 43);   // 02/1991 .. 08/1994
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::M_BTN_IPCR, 10.0 + static_cast<double>(i));   // the TR
        t[i].set(Col::VAR_APADEC, 20.0 + static_cast<double>(i));   // the INPC
        // 7.0 lies outside both ramps, 10 to 52 and 20 to 62, so it marks a row that the copy did
        // not touch.
        t[i].set(Col::M_BTN_IPC2, 7.0);
    }
    IndexOptions o;
    o.TRXINPC = true;
    EXPECT_TRUE(copy_tr_or_inpc(t, o));
    EXPECT_EQ(at(t, Month(1991, 2))[Col::M_BTN_IPC2], 7.0);
    EXPECT_EQ(at(t, Month(1991, 3))[Col::M_BTN_IPC2], 21.0);
    EXPECT_EQ(at(t, Month(1994, 6))[Col::M_BTN_IPC2], 60.0);
    EXPECT_EQ(at(t, Month(1994, 7))[Col::M_BTN_IPC2], 7.0);
    // Switching back overwrites the INPC figures with the TR. The copy starts from the source
    // columns, so no trace of the earlier choice remains in the range.
    o.TRXINPC = false;
    EXPECT_TRUE(copy_tr_or_inpc(t, o));
    EXPECT_EQ(at(t, Month(1991, 3))[Col::M_BTN_IPC2], 11.0);
    EXPECT_EQ(at(t, Month(1994, 6))[Col::M_BTN_IPC2], 50.0);
    EXPECT_FALSE(copy_tr_or_inpc(t, o));
}

TEST(ChainMixed, InteriorZerosRepeatAndOnlyMonthsBeyondTheDataGetZero) {
    IndexTable t = months(Month(1970, 1), 7);
    const double var[] = {1.0, 0.0, 0.0, 2.0, 0.5, 0.0, 0.0};
    // Every index starts as a stale 9.9 and only the first is then anchored at 1.0. A row that
    // keeps 9.9 was missed by the chain.
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::M_BTN_IPC2, var[i]);
        t[i].set(Col::BTN_TRIPC2, 9.9);
    }
    t[0].set(Col::BTN_TRIPC2, 1.0);
    EXPECT_TRUE(chain_mixed(t));
    // 1.01; two zero months repeat it; x 1.02 = 1.0302; x 1.005 = 1.035351 -> 1.0354 (the
    // month after the last variation keeps its index); 07/1970 is beyond the data: 0.
    const double want[] = {1.0, 1.01, 1.01, 1.01, 1.0302, 1.0354, 0.0};
    // The variation of a month moves the index of the month after it: the 2.0 of row 3 first shows
    // in row 4, as 1.01 x 1.02 = 1.0302.
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i][Col::BTN_TRIPC2], want[i]) << i;
    EXPECT_FALSE(chain_mixed(t));
}

TEST(ChainMixed, DividesEnteringTheCruzado) {
    // The last row has to be 04/1986, because the 0.5 of 03/1986 is only visible in the index of
    // the following month.
    IndexTable t = months(Month(1970, 1), 196);   // to 04/1986
    t[0].set(Col::BTN_TRIPC2, 1000.0);
    // The 1 % of 02/1986 is carried into 03/1986, the month of the currency change, so a single
    // step must apply both the variation and the division by 1000.
    at(t, Month(1986, 2)).set(Col::M_BTN_IPC2, 1.0);
    at(t, Month(1986, 3)).set(Col::M_BTN_IPC2, 0.5);
    chain_mixed(t);
    EXPECT_EQ(at(t, Month(1986, 2))[Col::BTN_TRIPC2], 1000.0);   // fifteen years of zeros repeat
    EXPECT_EQ(at(t, Month(1986, 3))[Col::BTN_TRIPC2], 1.01);     // 1000 x 1.01 / 1000
    EXPECT_EQ(at(t, Month(1986, 4))[Col::BTN_TRIPC2], 1.0151);   // 1.01505 half up
}

// Unlike the mixed chain, which repeats the index over a zero variation inside the data, the
// savings chain stops there. The zero of row 2 clears row 3, and the 2.0 that follows does not
// start the series again.
TEST(ChainSavings, AZeroYieldEndsTheSeries) {
    IndexTable t = months(Month(1970, 1), 5);
    const double yield[] = {0.5, 1.0, 0.0, 2.0, 0.0};
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::VAR_POUP, yield[i]);
        t[i].set(Col::IND_POUP, 3.0);
    }
    t[0].set(Col::IND_POUP, 10.0);
    EXPECT_TRUE(chain_savings(t));
    const double want[] = {10.0, 10.05, 10.1505, 0.0, 0.0};
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i][Col::IND_POUP], want[i]) << i;
    // An index without a yield in its own month gives the chain nothing to carry, and a table with
    // no index at all gives it no start. Both return false and keep their rows.
    IndexTable zero_start = months(Month(1970, 1), 3);
    zero_start[1].set(Col::IND_POUP, 4.0);
    EXPECT_FALSE(chain_savings(zero_start));   // 02/1970 has no yield to carry: left as it is
    EXPECT_EQ(zero_start[1][Col::IND_POUP], 4.0);
    IndexTable no_index = months(Month(1970, 1), 3);
    EXPECT_FALSE(chain_savings(no_index));
}

TEST(ChainSavings, ASeriesThatBeginsAfter1970IsChainedFromItsFirstMonth) {
    // The delivered savings series begins in 01/1987: a purge option must still reach it.
    IndexTable t = months(Month(1970, 1), 207);   // to 03/1987
    // These references are read again after chain_savings, which relies on the rebuild changing
    // values in place and not adding or removing rows.
    MonthRow& dec86 = at(t, Month(1986, 12));
    MonthRow& jan87 = at(t, Month(1987, 1));
    MonthRow& feb87 = at(t, Month(1987, 2));
    // 12/1986 has a yield but no index, so it must not count as the start of the series; its index
    // stays 0.
    dec86.set(Col::VAR_POUP, 7.8063);
    jan87.set(Col::VAR_POUP, 17.4041);
    feb87.set(Col::VAR_POUP, 20.2054);
    jan87.set(Col::IND_POUP, 100.0);
    feb87.set(Col::IND_POUP, 1.0);   // stale: rebuilt from 01/1987
    EXPECT_TRUE(chain_savings(t));
    // 100 x 1.174041 = 117.4041; x 1.202054 = 141.1260680214 (Python decimal), 8 places.
    EXPECT_EQ(dec86[Col::IND_POUP], 0.0);
    EXPECT_EQ(feb87[Col::IND_POUP], 117.4041);
    EXPECT_EQ(at(t, Month(1987, 3))[Col::IND_POUP], 141.12606802);
    EXPECT_FALSE(chain_savings(t));
    IndexTable without_1970 = months(Month(1971, 1), 3);   // not the whole table: left as it is
    // With index 1.0 and yield 1.0, chaining would put 1.01 in 02/1971. The 0.0 expected there
    // shows that a table without 01/1970 is not chained.
    without_1970[0].set(Col::IND_POUP, 1.0);
    without_1970[0].set(Col::VAR_POUP, 1.0);
    EXPECT_FALSE(chain_savings(without_1970));
    EXPECT_EQ(without_1970[1][Col::IND_POUP], 0.0);
}

TEST(StartupRebuilds, RunningTwiceLeavesIdenticalRows) {
    for (bool purges : {false, true}) {
        IndexOptions o;
        o.EXP_0189 = o.EXP_0490 = o.EXP2_0390 = o.EXP2_0291 = o.TRXINPC = purges;
        o.selic = purges ? SelicMode::Compound : SelicMode::Simple;
        // 1000 months from 01/1944 reach 04/2027, so the table covers the purge months, the
        // TR-or-INPC range and 01/2005, the month that the Selic conversion looks at.
        IndexTable t = fixture::synthetic_table(1000, o);
        startup_rebuilds(t, o);
        IndexTable once = t;
        StartupChanges again = startup_rebuilds(t, o);
        EXPECT_FALSE(again.selic || again.savings || again.mixed);
        // Comparing whole tables also catches a change in a column that the three result flags do
        // not report.
        EXPECT_EQ(t, once);
    }
}

// The start-up converts the Selic column to the simple sum only in simple mode and only
// while IND_J_FED of 01/2005 is above 50; it never compounds it. 2 % a month from 01/1996
// on the base 10 gives, k months on, 10 x (1 + 2k / 100): 10.2 in 02/1996, 31.6 in 01/2005
// (k = 108) and 31.8 in 02/2005; compounded, 01/2005 would be 10 x 1.02^108 = 84.9...
TEST(StartupRebuilds, SelicConvertedToSimpleOnlyWhileNotSimpleYet) {
    struct Case {
        const char* what;
        SelicMode mode;
        double later;                    // IND_J_FED after 01/1996, unless `form`
        std::optional<SelicMode> form;   // the column rebuilt in this form before the start
        Month last;
        bool converts;
    };
    const Month feb2005(2005, 2);
    // The figure of 01/2005 serves as the mark of the column's form: about 84.9 when compounded
    // and 31.6 when simple, on either side of 50. The bound is strict, so exactly 50 is left
    // alone, and a table that ends in 12/2004 has no figure to judge by.
    const Case cases[] = {
        {"compound mode, a stale column", SelicMode::Compound, 77.0, std::nullopt, feb2005, false},
        {"compound mode, a simple column", SelicMode::Compound, 77.0, SelicMode::Simple, feb2005, false},
        {"simple mode, a compounded column", SelicMode::Simple, 77.0, SelicMode::Compound, feb2005, true},
        {"simple mode, a stale column above 50", SelicMode::Simple, 77.0, std::nullopt, feb2005, true},
        {"simple mode, 01/2005 at 50", SelicMode::Simple, 50.0, std::nullopt, feb2005, false},
        {"simple mode, already simple", SelicMode::Simple, 77.0, SelicMode::Simple, feb2005, false},
        {"simple mode, no 01/2005", SelicMode::Simple, 77.0, std::nullopt, Month(2004, 12), false},
    };
    struct Value { Month m; double index; };
    const Value simple[] = {{Month(1995, 12), 0.5}, {Month(1996, 1), 10.0}, {Month(1996, 2), 10.2},
                            {Month(2005, 1), 31.6}, {feb2005, 31.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IndexTable t = fixture::selic_since_1996(c.later, c.last);
        // Without a `form` the column keeps the flat `later` value, which is neither a simple nor
        // a compounded series.
        if (c.form) rebuild_selic(t, *c.form);
        const IndexTable before = t;
        IndexOptions o;
        o.selic = c.mode;
        EXPECT_EQ(startup_rebuilds(t, o).selic, c.converts);
        if (c.converts) {
            for (const Value& v : simple) EXPECT_EQ(at(t, v.m)[Col::IND_J_FED], v.index) << v.m.mm_yyyy();
        } else {
            EXPECT_EQ(t, before);
        }
        const IndexTable once = t;
        // A conversion leaves 31.6 in 01/2005, below the bound, so it cannot trigger itself again.
        EXPECT_FALSE(startup_rebuilds(t, o).selic);   // a second start leaves it as it is
        EXPECT_EQ(t, once);
    }
}

TEST(OptionScreens, AnswersEqualToTheFlagsChangeNothing) {
    IndexOptions o;
    // 700 months end in 04/2002, before 01/2005, so start-up has no figure to judge the Selic
    // column by and does not convert it. That is why the column is rebuilt explicitly below.
    IndexTable t = fixture::synthetic_table(700, o);
    startup_rebuilds(t, o);
    rebuild_selic(t, o.selic);   // the Selic column as the Selic mode screen leaves it
    const IndexTable before = t;
    EXPECT_FALSE(set_savings_purges(t, o, {false, false, false, false, false}));
    EXPECT_FALSE(set_mixed_purges(t, o, {false, false, false, false, false, false}));
    EXPECT_FALSE(set_tr_or_inpc(t, o, false));
    EXPECT_FALSE(choose_selic_mode(t, o, SelicMode::Simple));
    EXPECT_EQ(t, before);
    EXPECT_EQ(o, IndexOptions{});
}

TEST(OptionScreens, AChangedAnswerRebuildsItsColumns) {
    IndexOptions o;
    IndexTable t = fixture::synthetic_table(700, o);
    startup_rebuilds(t, o);
    // Kept from before the first answer, to tell the months that a purge reaches from those it
    // must leave alone.
    const IndexTable before = t;

    // The second answer belongs to 01/1989. Its purged yield is 1.4272 x 1.005 - 1 = 43.4336 %.
    EXPECT_TRUE(set_savings_purges(t, o, {false, true, false, false, false}));
    EXPECT_TRUE(o.EXP_0189);
    EXPECT_EQ(savings_name(o), "POUP. c/EXP.");
    EXPECT_EQ(savings_caption(o), "com Expurgos");
    EXPECT_EQ(at(t, Month(1989, 1))[Col::VAR_POUP], 43.4336);
    // The yield of 01/1989 acts on the index from 02/1989 onwards, so 12/1988 must match the
    // earlier copy and 02/1989 must differ from it.
    EXPECT_EQ(at(t, Month(1988, 12))[Col::IND_POUP], at(before, Month(1988, 12))[Col::IND_POUP]);
    EXPECT_NE(at(t, Month(1989, 2))[Col::IND_POUP], at(before, Month(1989, 2))[Col::IND_POUP]);
    // Chained again from the purged yield of 01/1989.
    EXPECT_EQ(at(t, Month(1989, 2))[Col::IND_POUP],
              next_index(at(t, Month(1989, 1))[Col::IND_POUP], 43.4336, Month(1989, 2), 8));

    o.EXP2_0189 = true;   // whatever the settings held, the mixed screen leaves it off
    EXPECT_TRUE(set_mixed_purges(t, o, {true, false, false, false, false, false}));
    EXPECT_FALSE(o.EXP2_0189);
    EXPECT_EQ(mixed_caption(o), " com expurgos do IPC");
    EXPECT_EQ(at(t, Month(1987, 6))[Col::M_BTN_IPC2], 26.06);

    EXPECT_TRUE(set_tr_or_inpc(t, o, true));
    // The choice covers 03/1991 to 06/1994, and the index beyond is chained from it: 07/1994 takes
    // the INPC of 06/1994, rounded to 4 places.
    for (Month m(1991, 3); m < Month(1994, 7); m = m.plus(1))
        EXPECT_EQ(at(t, m)[Col::M_BTN_IPC2], at(t, m)[Col::VAR_APADEC]) << m.mm_yyyy();
    EXPECT_EQ(at(t, Month(1994, 7))[Col::BTN_TRIPC2],
              next_index(at(t, Month(1994, 6))[Col::BTN_TRIPC2], at(t, Month(1994, 6))[Col::VAR_APADEC],
                         Month(1994, 7), 4));

    EXPECT_TRUE(choose_selic_mode(t, o, SelicMode::Compound));
    EXPECT_EQ(o.selic, SelicMode::Compound);
    EXPECT_FALSE(choose_selic_mode(t, o, SelicMode::Compound));
    IndexTable after = t;
    // The options now hold the changed answers, so start-up must reach the same figures from them.
    // In compound mode it does not convert the Selic column either.
    StartupChanges restart = startup_rebuilds(t, o);   // the next start-up agrees
    EXPECT_FALSE(restart.selic || restart.savings || restart.mixed);
    EXPECT_EQ(t, after);

    IndexOptions off;
    // The savings names are both twelve characters long, so the trailing blanks are part of the
    // expected text.
    EXPECT_EQ(savings_name(off), "POUPANCA    ");
    EXPECT_EQ(savings_caption(off), "sem Expurgos");
    EXPECT_EQ(mixed_caption(off), " permite expurgos do IPC");
}

}  // namespace
}  // namespace trq::indices
