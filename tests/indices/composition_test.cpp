/*
 * Checks two layers of the index rules: which primary series feeds a code in a given month, and
 * how a month's figures for those series become the variation columns of its row. The first two
 * tests call primary_for alone, with option flags off and then switched on one at a time. The last
 * runs compose_month on rows built in memory, where the same choice by month decides what is
 * written, and a column whose primary has no figure keeps its old value.
 */
#include "indices/composition.h"

#include <gtest/gtest.h>

namespace trq::indices {
namespace {

using P = Primary;

TEST(PrimaryFor, EachCodeByItsCompositionPeriods) {
    struct Case { char code; Month m; Primary expected; };
    // Cases mostly sit in pairs on either side of a change, so a boundary moved by one month
    // fails. Code 1, for example, is OtnProRata from 04/1986 to 02/1987 and Otn again from
    // 03/1987. Code D returns to Ipc in 02/1991 after Btn in 06/1990, so its periods are not one
    // simple sequence.
    const Case cases[] = {
        {'1', Month(1986, 2), P::Ortn},      {'1', Month(1986, 3), P::Otn},
        {'1', Month(1986, 4), P::OtnProRata}, {'1', Month(1987, 2), P::OtnProRata},
        {'1', Month(1987, 3), P::Otn},       {'1', Month(1988, 12), P::Otn},
        {'1', Month(1989, 1), P::CourtIpc},  {'1', Month(1989, 2), P::Btn},
        {'1', Month(1991, 2), P::Btn},       {'1', Month(1991, 3), P::Tr},
        {'A', Month(1990, 6), P::Btn},       {'A', Month(2021, 3), P::Tr},
        {'0', Month(1991, 3), P::Tr},        {'0', Month(1994, 6), P::Tr},
        {'0', Month(1994, 7), P::Ipcr},      {'0', Month(1995, 6), P::Ipcr},
        {'0', Month(1995, 7), P::Mean},      {'0', Month(1990, 4), P::Btn},
        {'P', Month(1989, 1), P::CourtIpc},  {'P', Month(1989, 2), P::CourtIpc},
        {'P', Month(1989, 3), P::Ipc},       {'P', Month(1991, 2), P::Ipc},
        {'P', Month(1991, 3), P::Inpc},      {'P', Month(1995, 7), P::Mean},
        {'J', Month(1989, 2), P::CourtIpc},  {'J', Month(1989, 3), P::Btn},
        {'J', Month(1990, 2), P::Btn},       {'J', Month(1990, 3), P::Ipc},
        {'J', Month(1991, 3), P::Inpc},      {'J', Month(1995, 6), P::Ipcr},
        {'J', Month(1995, 7), P::Inpc},      {'D', Month(1986, 6), P::Otn},
        {'D', Month(1989, 1), P::CourtIpc},  {'D', Month(1990, 2), P::Btn},
        {'D', Month(1990, 3), P::Ipc},       {'D', Month(1990, 5), P::Ipc},
        {'D', Month(1990, 6), P::Btn},       {'D', Month(1991, 2), P::Ipc},
        {'D', Month(1991, 12), P::Inpc},     {'D', Month(1992, 1), P::Ufir},
        {'D', Month(1995, 12), P::Ufir},     {'D', Month(1996, 1), P::Selic},
        {'E', Month(1996, 1), P::Ufir},      {'E', Month(1999, 12), P::Ufir},
        {'E', Month(2000, 1), P::IpcaE},     {'F', Month(1991, 3), P::Inpc},
        {'F', Month(2021, 3), P::Inpc},      {'G', Month(1992, 12), P::Inpc},
        {'G', Month(1993, 1), P::Irsm},      {'G', Month(1994, 3), P::Urv},
        {'G', Month(1994, 7), P::Ipcr},      {'G', Month(1995, 7), P::Inpc},
        {'G', Month(1996, 4), P::Inpc},      {'G', Month(1996, 5), P::IgpDi},
        {'G', Month(2003, 12), P::IgpDi},    {'G', Month(2004, 1), P::Inpc},
        {'3', Month(1989, 6), P::IgpDi},     {'3', Month(1989, 7), P::IgpM},
        {'I', Month(1991, 1), P::Savings},   {'I', Month(1991, 2), P::SavingsOnTr},
        {'2', Month(1950, 1), P::IgpDi},     {'9', Month(1990, 1), P::Icv},
        {'N', Month(2021, 1), P::Tbf},
    };
    IndexOptions none;
    for (const auto& c : cases)
        EXPECT_EQ(primary_for(c.code, c.m, none), c.expected) << c.code << " " << c.m.mm_yyyy();
    // A code without a rule must throw rather than fall back to some default series.
    EXPECT_THROW((void)primary_for('B', Month(2021, 1), none), std::invalid_argument);
}

TEST(PrimaryFor, MixedWithPurgesFollowsItsFlags) {
    // The pointer to member lets each row name the one flag that governs its month.
    struct Case { Month m; bool IndexOptions::*flag; Primary on; Primary off; };
    const Case cases[] = {
        {Month(1987, 6), &IndexOptions::EXP2_0687, P::Ipc, P::Otn},
        {Month(1989, 2), &IndexOptions::EXP2_0289, P::CourtIpc, P::Btn},
        {Month(1990, 3), &IndexOptions::EXP2_0390, P::Ipc, P::Btn},
        {Month(1990, 4), &IndexOptions::EXP2_0490, P::Ipc, P::Btn},
        {Month(1990, 5), &IndexOptions::EXP2_0590, P::Ipc, P::Btn},
        {Month(1991, 2), &IndexOptions::EXP2_0291, P::Ipc, P::Btn},
        {Month(1991, 3), &IndexOptions::TRXINPC, P::Inpc, P::Tr},
        {Month(1994, 6), &IndexOptions::TRXINPC, P::Inpc, P::Tr},
    };
    for (const auto& c : cases) {
        // Fresh options for each case keep flags from piling up, so the change from off to on
        // comes from this flag alone. The first check also relies on flags starting false.
        IndexOptions o;
        EXPECT_EQ(primary_for('C', c.m, o), c.off) << c.m.mm_yyyy();
        o.*c.flag = true;
        EXPECT_EQ(primary_for('C', c.m, o), c.on) << c.m.mm_yyyy();
    }
    IndexOptions all;
    all.TRXINPC = true;
    // TRXINPC replaces Tr with Inpc as late as 06/1994 but has no effect in 07/1994, nor in
    // 01/1989 below.
    EXPECT_EQ(primary_for('C', Month(1994, 7), all), P::Ipcr);
    EXPECT_EQ(primary_for('C', Month(1989, 1), all), P::CourtIpc);
}

TEST(ComposeMonth, WritesEachVariationFromItsPrimary) {
    MonthRow row(Month(2003, 12));
    row.set(Col::VAR_J_FED2, 9.0);   // IPCA-E without a figure this month: kept
    PrimaryFigures f;
    f.set(P::Tr, 0.1);
    f.set(P::IgpDi, 1.2);
    f.set(P::Inpc, 0.5);
    f.set(P::Selic, 1.37);
    // The returned Figures tells, by code, which series received a figure; the row alone cannot,
    // since a kept 9.0 looks like a written one.
    Figures got = compose_month(row, f, IndexOptions{});
    // One Tr figure fills three columns and is also the base of the savings yield in VAR_POUP.
    EXPECT_EQ(row[Col::MENS_TR], 0.1);
    EXPECT_EQ(row[Col::VAR_TRAB], 0.1);
    EXPECT_EQ(row[Col::COR_POUP], 0.1);
    EXPECT_EQ(row[Col::VAR_POUP], 0.6005);    // (1.001 x 1.005 - 1) x 100
    EXPECT_EQ(row[Col::VAR_J_FED4], 1.2);     // code G: IGP-DI until 12/2003
    EXPECT_EQ(row[Col::VAR_J_FED3], 0.5);
    EXPECT_EQ(row[Col::VAR_TAASP], 0.5);
    EXPECT_EQ(row[Col::VAR_J_FED], 1.37);
    EXPECT_EQ(row[Col::VAR_SELIC], 1.37);
    EXPECT_EQ(row[Col::VAR_J_FED2], 9.0);
    EXPECT_EQ(row[Col::M_BTN_IPCR], 0.0);     // the mean only when given
    EXPECT_TRUE(got('G'));
    EXPECT_TRUE(got('I'));
    // E needs IpcaE and 0 needs Mean in this month, and neither has been set yet.
    EXPECT_FALSE(got('E'));
    EXPECT_FALSE(got('0'));
    // (1.2 + 0.5) / 2 = 0.85. Composing the same row again then fills the three mean columns that
    // the first pass left alone.
    f.set(P::Mean, mean_variation(1.2, 0.5));
    compose_month(row, f, IndexOptions{});
    EXPECT_EQ(row[Col::M_BTN_IPCR], 0.85);
    EXPECT_EQ(row[Col::M_BTN_IPC2], 0.85);
    EXPECT_EQ(row[Col::VAR_APADEC], 0.85);

    // The figures are unchanged, so only the month can move code G from 1.2 to 0.5.
    MonthRow jan(Month(2004, 1));
    compose_month(jan, f, IndexOptions{});
    EXPECT_EQ(jan[Col::VAR_J_FED4], 0.5);     // code G: INPC from 01/2004
}

}  // namespace
}  // namespace trq::indices
