/*
 * Checks the short texts that name the index or the currency behind a month's figure. A label is
 * chosen from a group or series code and the month, and for the mixed and printed series also from
 * the purge flags and TRXINPC; the currency depends on the month and a set of bounds. Each test
 * walks a table of cases placed around the months where the answer changes. Texts are compared
 * exactly, so padding and letter case count. The lookups keep no state between cases, and the
 * order of the rows has no effect.
 */
#include "indices/series_labels.h"

#include <gtest/gtest.h>

namespace trq::indices {
namespace {

// Default options, for a call whose result must not depend on a purge.
IndexOptions no_purges() { return IndexOptions{}; }

// Turns on the six mixed purges that can be chosen and leaves EXP2_0189 at its default, since
// 01/1989 is labelled IPC without a flag. TRXINPC is a separate argument because it governs a
// later range, from 03/1991 to 06/1994, and must be varied independently of the purges.
IndexOptions all_mixed_purges(bool trxinpc) {
    IndexOptions o;
    o.EXP2_0687 = o.EXP2_0289 = o.EXP2_0390 = o.EXP2_0490 = o.EXP2_0590 = o.EXP2_0291 = true;
    o.TRXINPC = trxinpc;
    return o;
}

// Each bound of the browse table is crossed: the month before it and the month on it.
TEST(MixedSeriesLabel, GroupsOfTheMixedSeriesByMonthAndOptions) {
    // `purges` switches all six flags together, so a row shows which months respond to them, not
    // which flag is responsible.
    struct Case { int group; int year, month; bool purges, trxinpc; const char* label; };
    // A purge renames its own month only: in group 5, 06/1987 becomes IPC while 07/1987 is OTN
    // again. The padding differs between groups and must be kept: INPC is followed by four blanks
    // in group 5 and by three in group 11.
    const Case cases[] = {
        {4, 1986, 2, false, false, "  mes % = ORTN   "},
        {4, 1986, 3, false, false, "  mes % = OTN    "},
        {4, 1988, 12, false, false, "  mes % = OTN    "},
        {4, 1989, 1, false, false, "  mes % = IPC    "},   // 01.1989 itself
        {4, 1989, 2, false, false, "  mes % = BTN    "},
        {4, 1991, 2, false, false, "  mes % = BTN    "},
        {4, 1991, 3, false, true, "  mes % = TR      "},   // group 4 ignores TRXINPC
        {4, 1994, 6, false, false, "  mes % = TR      "},
        {4, 1994, 7, false, false, "  mes % = IPCr   "},
        {4, 1995, 6, false, false, "  mes % = IPCr   "},
        {4, 1995, 7, false, false, "  mes % = media IGP/INPC"},
        {4, 1987, 6, true, false, "  mes % = OTN    "},    // group 4 has no purges
        // Group 5: the purge flags and the TR-or-INPC choice.
        {5, 1987, 6, false, false, "  mes % = OTN    "},
        {5, 1987, 6, true, false, "  mes % = IPC    "},
        {5, 1987, 7, true, false, "  mes % = OTN    "},
        {5, 1989, 2, false, false, "  mes % = BTN    "},
        {5, 1989, 2, true, false, "  mes % = IPC    "},
        {5, 1990, 3, true, false, "  mes % = IPC    "},
        {5, 1990, 4, true, false, "  mes % = IPC    "},
        {5, 1990, 5, true, false, "  mes % = IPC    "},
        {5, 1990, 6, true, false, "  mes % = BTN    "},
        {5, 1991, 2, true, false, "  mes % = IPC    "},
        {5, 1991, 2, false, false, "  mes % = BTN    "},
        {5, 1991, 3, false, false, "  mes % = TR      "},
        {5, 1991, 3, false, true, "  mes % = INPC    "},
        {5, 1994, 6, true, true, "  mes % = INPC    "},
        {5, 1994, 7, false, true, "  mes % = IPCr   "},
        {5, 1995, 7, false, true, "  mes % = media IGP/INPC"},
        // Group 11.
        {11, 1986, 2, false, false, "  mes % = ORTN   "},
        {11, 1986, 3, false, false, "  mes % = OTN    "},
        {11, 1986, 4, false, false, "  mes % = OTN PRO-RATA"},
        {11, 1987, 2, false, false, "  mes % = OTN PRO-RATA"},
        {11, 1987, 3, false, false, "  mes % = OTN    "},
        {11, 1989, 1, false, false, "  mes % = IPC    "},
        {11, 1989, 2, false, false, "  mes % = STJ Pr.G-36.676/02"},
        {11, 1989, 3, false, false, "  mes % = IPC    "},
        {11, 1991, 3, false, false, "  mes % = INPC   "},
        {11, 1994, 7, false, false, "  mes % = IPCr   "},
        {11, 1995, 7, false, false, "  mes % = media IGP/INPC"},
    };
    for (const auto& c : cases) {
        // The lambda builds options in which TRXINPC alone may be set, so that both arms yield a
        // complete IndexOptions and `o` can be const.
        const IndexOptions o = c.purges ? all_mixed_purges(c.trxinpc) : [&] {
            IndexOptions x;
            x.TRXINPC = c.trxinpc;
            return x;
        }();
        EXPECT_EQ(mixed_series_label(c.group, Month(c.year, c.month), o), c.label)
            << "group " << c.group << " " << c.month << "/" << c.year;
    }
    // A group without a mixed series gives an empty label instead of an error.
    EXPECT_EQ(mixed_series_label(6, Month(2000, 1), no_purges()), "");
}

TEST(FederalSeriesLabel, TheFourFederalSeriesOfGroupsSevenAndEight) {
    // There are no option fields because the federal labels depend on the code and the month
    // alone.
    struct Case { char code; int year, month; const char* label; };
    // Before 03/1991 the codes share their labels, so the rows rotate through D, E, F and G. After
    // that each code needs its own bounds: D passes from UFIR to SELIC between 12/1995 and
    // 01/1996, while E stays on UFIR until 12/1999 and becomes IPCA-E in 01/2000. Shorter names
    // are padded to five characters; IPCA-E takes six.
    const Case cases[] = {
        // The same labels for every code before 03/1991.
        {'D', 1986, 2, "ORTN "}, {'E', 1986, 3, "OTN  "}, {'F', 1988, 12, "OTN  "}, {'G', 1989, 1, "IPC  "},
        {'D', 1989, 2, "BTN  "}, {'E', 1990, 2, "BTN  "}, {'F', 1990, 3, "IPC  "}, {'G', 1990, 5, "IPC  "},
        {'D', 1990, 6, "BTN  "}, {'E', 1991, 1, "BTN  "}, {'F', 1991, 2, "IPC  "}, {'G', 1991, 2, "IPC  "},
        // From 03/1991 each its own.
        {'D', 1991, 3, "INPC "}, {'D', 1992, 1, "UFIR "}, {'D', 1995, 12, "UFIR "}, {'D', 1996, 1, "SELIC"},
        {'E', 1991, 12, "INPC "}, {'E', 1999, 12, "UFIR "}, {'E', 2000, 1, "IPCA-E"},
        {'F', 1991, 3, "INPC "}, {'F', 2024, 1, "INPC "},
        {'G', 1992, 12, "INPC "}, {'G', 1993, 1, "ISRM "}, {'G', 1994, 3, "URV  "}, {'G', 1994, 7, "IPC-R"},
        {'G', 1995, 7, "INPC "}, {'G', 1996, 4, "INPC "}, {'G', 1996, 5, "IGP  "}, {'G', 2003, 12, "IGP  "},
        {'G', 2004, 1, "INPC "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(federal_series_label(c.code, Month(c.year, c.month)), c.label) << c.code << " " << c.month << "/"
                                                                                 << c.year;
    // C has a label in the printed table but is not one of the federal codes, so the result here
    // is empty.
    EXPECT_EQ(federal_series_label('C', Month(2000, 1)), "");
}

TEST(PrintedSeriesLabel, EachCodeByMonthAndOptions) {
    // The options are part of each case because code C follows them. With TRXINPC set, 03/1991 is
    // INPC for C but remains TR for code 0.
    struct Case { char code; int year, month; bool purges, trxinpc; const char* label; };
    const Case cases[] = {
        {'1', 1986, 2, false, false, "ORTN"},   {'1', 1986, 3, false, false, "OTN"},
        {'1', 1986, 4, false, false, "OTN-PR"}, {'1', 1987, 3, false, false, "OTN"},
        {'1', 1989, 1, false, false, "IPC"},    {'1', 1989, 2, false, false, "BTN"},
        {'1', 1991, 3, false, false, "TR"},     {'2', 1950, 1, false, false, "IGP-DI"},
        {'3', 1989, 6, false, false, "IGP-DI"}, {'3', 1989, 7, false, false, "IGPM-DI"},
        {'4', 2000, 1, false, false, "INPC"},   {'5', 2000, 1, false, false, "IPCA"},
        {'6', 2000, 1, false, false, "IPC/FGV"}, {'7', 2000, 1, false, false, "INCC"},
        {'8', 2000, 1, false, false, "IPC/FIPE"}, {'9', 2000, 1, false, false, "ICV"},
        {'0', 1986, 4, false, false, "OTN-PR"}, {'0', 1991, 2, false, false, "BTN"},
        {'0', 1991, 3, false, true, "TR"},      {'0', 1994, 7, false, false, "IPCr"},
        {'0', 1995, 7, false, false, "IGP/INPC"},
        {'C', 1987, 6, false, false, "OTN"},    {'C', 1987, 6, true, false, "IPC"},
        {'C', 1989, 2, true, false, "IPC"},     {'C', 1990, 4, true, false, "IPC"},
        {'C', 1991, 2, true, false, "IPC"},     {'C', 1991, 3, true, false, "TR"},
        {'C', 1991, 3, false, true, "INPC"},    {'C', 1995, 7, true, true, "IGP/INPC"},
        {'J', 1989, 2, false, false, "STJ"},    {'J', 1989, 3, false, false, "BTN"},
        {'J', 1990, 3, false, false, "IPC"},    {'J', 1991, 3, false, false, "INPC"},
        {'J', 1994, 7, false, false, "IPCr"},   {'J', 1995, 7, false, false, "INPC"},
        {'P', 1987, 2, false, false, "OTN-PR"}, {'P', 1989, 2, false, false, "STJ"},
        {'P', 1989, 3, false, false, "IPC"},    {'P', 1991, 3, false, false, "INPC"},
        {'P', 1995, 7, false, false, "IGP/INPC"},
        {'L', 2000, 1, false, false, "TJLP"},   {'M', 2000, 1, false, false, "CDI"},
        {'N', 2000, 1, false, false, "TBF"},
        {'A', 2000, 1, false, false, ""},       {'B', 2000, 1, false, false, ""},
        {'H', 2000, 1, false, false, ""},       {'I', 2000, 1, false, false, ""},
        // Federal series: the printed table names IRSM (the browse writes ISRM).
        {'D', 1992, 12, false, false, "UFIR"},  {'F', 1992, 12, false, false, "INPC"},
        {'G', 1993, 1, false, false, "IRSM"},   {'G', 1994, 3, false, false, "URV"},
        {'G', 1995, 6, false, false, "IPCr"},   {'G', 1995, 12, false, false, "INPC"},
        {'D', 1996, 1, false, false, "SELIC"},  {'E', 1996, 1, false, false, "UFIR"},
        {'G', 1996, 5, false, false, "IGP-DI"}, {'E', 2000, 1, false, false, "IPCA-E"},
        {'G', 2004, 1, false, false, "INPC"},   {'D', 1990, 3, false, false, "IPC"},
    };
    for (const auto& c : cases) {
        IndexOptions o = c.purges ? all_mixed_purges(c.trxinpc) : IndexOptions{};
        // Set after the choice above, so that TRXINPC also applies to the cases without purges.
        o.TRXINPC = c.trxinpc;
        EXPECT_EQ(printed_series_label(c.code, Month(c.year, c.month), o), c.label)
            << c.code << " " << c.month << "/" << c.year;
    }
    // For Q and T the label is the name passed as the last argument, cut to eleven characters:
    // "ALUGUEL RESIDENCIAL" becomes "ALUGUEL RES". A shorter name such as "IPCA" is returned as it
    // is, without padding.
    EXPECT_EQ(printed_series_label('Q', Month(2020, 1), {}, "ALUGUEL RESIDENCIAL"), "ALUGUEL RES");
    EXPECT_EQ(printed_series_label('T', Month(2020, 1), {}, "IPCA"), "IPCA");
}

TEST(MonthCurrency, TheThreeSetsOfBounds) {
    using B = CurrencyBounds;
    // One month with the symbol expected under each set of bounds. Symbols are right-aligned in
    // four characters, and " Cr$" and " CR$" are different currencies told apart only by the case
    // of one letter.
    struct Case { int year, month; const char* printed; const char* appendix; const char* selic; };
    // The sets part around reforms. In 01/1989, 08/1993 and 07/1994 the printed table and the
    // Selic appendix already show the new symbol, while the index appendix changes one month
    // later. In the 1967 to 1970 rows the Selic appendix keeps " Cr$" throughout and does not show
    // "NCr$".
    const Case cases[] = {
        {1967, 1, " Cr$", " Cr$", " Cr$"},
        {1967, 2, "NCr$", " Cr$", " Cr$"},   // reform on 13.02.1967
        {1967, 3, "NCr$", "NCr$", " Cr$"},
        {1970, 5, "NCr$", "NCr$", " Cr$"},   // reform on 15.05.1970: both before it
        {1970, 6, " Cr$", " Cr$", " Cr$"},
        {1986, 2, " Cr$", " Cr$", " Cr$"},
        {1986, 3, " Cz$", " Cz$", " Cz$"},
        {1988, 12, " Cz$", " Cz$", " Cz$"},
        {1989, 1, "NCz$", " Cz$", "NCz$"},   // reform on 16.01.1989
        {1989, 2, "NCz$", "NCz$", "NCz$"},
        {1990, 3, "NCz$", "NCz$", "NCz$"},
        {1990, 4, " Cr$", " Cr$", " Cr$"},
        {1993, 7, " Cr$", " Cr$", " Cr$"},
        {1993, 8, " CR$", " Cr$", " CR$"},   // reform on 01.08.1993
        {1993, 9, " CR$", " CR$", " CR$"},
        {1994, 6, " CR$", " CR$", " CR$"},
        {1994, 7, "  R$", " CR$", "  R$"},   // the Real on 01.07.1994
        {1994, 8, "  R$", "  R$", "  R$"},
    };
    for (const auto& c : cases) {
        // The same month goes through all three sets, so a bound moved in one of them fails only
        // its own column.
        const Month m(c.year, c.month);
        EXPECT_EQ(month_currency(m, B::PrintedTable), c.printed) << c.month << "/" << c.year;
        EXPECT_EQ(month_currency(m, B::IndexAppendix), c.appendix) << c.month << "/" << c.year;
        EXPECT_EQ(month_currency(m, B::SelicAppendix), c.selic) << c.month << "/" << c.year;
    }
}

}  // namespace
}  // namespace trq::indices
