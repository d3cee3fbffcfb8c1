// The builder on small data directories: every derived column against values worked out
// with Python's decimal module (ROUND_HALF_UP at each stored value, as the table stores
// them): I(m+1) = round(I(m) x (1 + v(m)/100) / divisor(m+1), decimals of the column).
#include "tools/tabelas/builder.h"

#include <gtest/gtest.h>

#include "indices/chain.h"
#include "tests/tools/tabelas/fixture.h"
#include "tools/tabelas/validator.h"

namespace trq::tabelas {
namespace {

using indices::Col;
using indices::IndexTable;

struct Case {
    int year;
    int month;
    Col col;
    // Compared exactly, with no tolerance, so it must be the value as rounded to the column's
    // decimals.
    double want;
    const char* why;
};

// A missing month throws, which gtest reports as a failure of the test, so no case is compared
// with a wrong row. The reference points into t.
const indices::MonthRow& row(const IndexTable& t, int year, int month) {
    auto k = indices::find_month(t, Month(year, month));
    if (!k) throw std::runtime_error("mês ausente: " + Month(year, month).mm_yyyy());
    return t[*k];
}

// A failed case does not stop the others; its message names the month, the column and the reason
// given in the case.
void expect_cases(const IndexTable& t, std::span<const Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(row(t, c.year, c.month)[c.col], c.want)
            << Month(c.year, c.month).mm_yyyy() << " " << indices::field(c.col).name << ": " << c.why;
}

// The directory is removed as this returns, so loading and building must both be finished here.
IndexTable build(const fixture::Files& files) {
    testing::TempDir dir;
    fixture::write_files(dir, files);
    return build_table(load_data(dir.path()), first_start_options());
}

TEST(BuildTable, SpansFromTheFirstFigureToTheOpenMonth) {
    const IndexTable t = build(fixture::real_window());
    // Stops the test on a wrong size, since front and back need a row. The five are 05/1994 to
    // 09/1994.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t.front().month, Month(1994, 5));
    EXPECT_EQ(t.back().month, Month(1994, 9));   // after 08/1994, the last month with a figure
}

TEST(BuildTable, VariationColumnsFollowTheCompositionPeriods) {
    const IndexTable t = build(fixture::real_window());
    // A variation taken from levels belongs to the month it starts in: code E for 05/1994 divides
    // the next level, 1068.06, by 740.63. Across the change of currency the new level is first
    // multiplied by 2750: code D for 06/1994 is 0.5618 x 2750 = 1544.95, over 1068.06 = 1.446501,
    // stored as 44.6501.
    const Case cases[] = {
        {1994, 6, Col::MENS_TR, 46.8754, "TR"},
        {1994, 6, Col::VAR_TRAB, 46.8754, "code A: the TR"},
        {1994, 6, Col::COR_POUP, 46.8754, "copy of the TR"},
        {1994, 6, Col::M_BTN_IPCR, 46.8754, "code 0: the TR to 06/1994"},
        {1994, 7, Col::M_BTN_IPCR, 6.08, "code 0: IPC-r from 07/1994"},
        {1994, 6, Col::M_BTN_IPC2, 46.8754, "code C: as code 0 (TR kept)"},
        {1994, 8, Col::M_BTN_IPC2, 5.46, "code C: IPC-r"},
        {1994, 6, Col::VAR_APADEC, 48.24, "code P: INPC to 06/1994"},
        {1994, 7, Col::VAR_APADEC, 6.08, "code P: IPC-r"},
        {1994, 6, Col::VAR_TAASP, 48.24, "code J: INPC"},
        {1994, 6, Col::VAR_J_FED, 44.6501, "code D: UFIR (0.5618 x 2750 / 1068.06 - 1)"},
        {1994, 5, Col::VAR_J_FED2, 44.2097, "code E: UFIR (1068.06 / 740.63 - 1)"},
        {1994, 8, Col::VAR_J_FED2, 5.0076, "code E: UFIR (0.6207 / 0.5911 - 1)"},
        {1994, 6, Col::VAR_J_FED3, 48.24, "code F: INPC"},
        {1994, 5, Col::VAR_J_FED4, 40.3612, "code G: URV (1858.27 / 1323.92 - 1)"},
        {1994, 6, Col::VAR_J_FED4, 47.9871, "code G: URV (1.00 x 2750 / 1858.27 - 1)"},
        {1994, 7, Col::VAR_J_FED4, 6.08, "code G: IPC-r"},
        {1994, 6, Col::VAR_POUP, 47.6098, "savings: (1.468754 x 1.005 - 1) x 100"},
        {1994, 7, Col::VAR_POUP, 5.5513, "savings on 5.0262"},
        {1994, 6, Col::VAR_SELIC, 50.0, "Selic"},
        {1994, 6, Col::MENS_IGPM, 45.21, "IGP-M"},
        {1994, 6, Col::MENS_IPC, 46.6, "IPC/FGV"},
        {1994, 9, Col::MENS_TR, 0.0, "the open month has no variation"},
        {1994, 8, Col::MENS_IPC, 0.0, "no figure"},
        {1994, 6, Col::MENS_IPCFI, 0.0, "no file, no figure"},
    };
    // The closing zeros are results too: the open month, a month without a figure and a column
    // without a file all read 0.0, so the cell alone does not tell them apart.
    expect_cases(t, cases);
}

TEST(BuildTable, IndicesAreChainedWithTheRealDivision) {
    const IndexTable t = build(fixture::real_window());
    // Each index holds the variation of the month before. BTN_TR goes from 140100 in 06/1994 to
    // 140100 x 1.468754 = 205772.4354 in July, divided by 2750 on entering the real: 74.82634015.
    // Months before a column's anchor and after a break in its figures are 0.0.
    const Case cases[] = {
        {1994, 5, Col::BTN_TR, 100000.0, "anchor"},
        {1994, 6, Col::BTN_TR, 140100.0, "x 1.401"},
        {1994, 7, Col::BTN_TR, 74.82634015, "140100 x 1.468754 / 2750"},
        {1994, 9, Col::BTN_TR, 80.94487951, ""},
        {1994, 9, Col::IND_TRAB, 80.94487951, "code A follows the TR"},
        {1994, 7, Col::INDICE2, 765.1885, "1427300 x 1.4743 / 2750"},
        {1994, 9, Col::INDICE2, 986.1391, ""},
        {1994, 8, Col::INDICE3, 1054.0239, "IGP-M"},
        {1994, 9, Col::INDICE4, 844.3574, "INPC"},
        {1994, 5, Col::INDICE5, 0.0, "IPCA begins at its anchor, 06/1994"},
        {1994, 9, Col::INDICE5, 583.4327, ""},
        {1994, 8, Col::IPC_FGV, 553.3484, ""},
        {1994, 9, Col::IPC_FGV, 0.0, "no figure for 08/1994: the run ends"},
        {1994, 8, Col::BTN_TRIPCR, 793.7578, "748.2634 x 1.0608"},
        {1994, 9, Col::BTN_TRIPCR, 837.0970, ""},
        {1994, 9, Col::BTN_TRIPC2, 837.0970, "the start-up mixed chain agrees"},
        {1994, 7, Col::IND_J_FED, 75.85435464, "UFIR, 8 decimals"},
        {1994, 9, Col::IND_J_FED, 83.80705138, ""},
        {1994, 9, Col::IND_J_FED2, 838.0705, "UFIR, 4 decimals"},
        {1994, 9, Col::IND_J_FED3, 844.3574, "INPC"},
        {1994, 6, Col::IND_J_FED4, 1403612.0, "URV"},
        {1994, 9, Col::IND_J_FED4, 845.0054, ""},
        {1994, 7, Col::IND_POUP, 75.57648598, "savings, 8 decimals"},
        {1994, 9, Col::IND_POUP, 82.57594797, ""},
        {1994, 8, Col::IND_TAASP, 816.171620, "IPC-r, 6 decimals"},
        {1994, 9, Col::IND_TAASP, 860.734590, ""},
        {1994, 9, Col::IND_APADEC, 860.7347, ""},
        {1994, 9, Col::IND_TJLP, 0.0, "no figures, no index"},
        {1994, 9, Col::ICV_DIEESE, 0.0, ""},
    };
    expect_cases(t, cases);
}

TEST(BuildTable, LevelsFgtsConversionAndWage) {
    const IndexTable t = build(fixture::real_window());
    // JAM_3 takes two factors a month and is rounded to 6 decimals at each step: July is 3.511137
    // x 1.468754 x 1.002466 / 2750 = 0.0018799, kept as 0.001880. JAM_6 has two anchors, which is
    // accepted because the first is not carried into June and so its chain never reaches the
    // second.
    const Case cases[] = {
        {1994, 6, Col::JAM_3, 3.511137, "2.5 x 1.401 x 1.002466"},
        {1994, 7, Col::JAM_3, 0.001880, "/ 2750"},
        {1994, 9, Col::JAM_3, 0.002043, ""},
        {1994, 5, Col::JAM_6, 3.0, "a lone anchor"},
        {1994, 6, Col::JAM_6, 0.0, "is not carried"},
        {1994, 7, Col::JAM_6, 0.002, "the chain's anchor"},
        {1994, 9, Col::JAM_6, 0.002185, "0.002111 x 1.03 x 1.004867"},
        {1994, 6, Col::CONVERSAO, 0.00275, "one real in cruzeiros reais, x 0.000001"},
        {1994, 7, Col::CONVERSAO, 0.000001, ""},
        {1994, 6, Col::IND_SM, 178172.50, "the wage in the month's currency"},
        {1994, 7, Col::IND_SM, 64.79, ""},
        {1994, 9, Col::IND_SM, 70.0, "the open month keeps its wage"},
        {1994, 6, Col::VAR_SM, 0.0, "178172.50 / 2750 = 64.79: no change across the real"},
        {1994, 8, Col::VAR_SM, 8.0414, "70 / 64.79 - 1"},
        {1994, 5, Col::VAR_SM, 0.0, "no wage for 05/1994"},
    };
    expect_cases(t, cases);
}

TEST(BuildTable, ChainsDivideEnteringTheCruzeiroNovo) {
    const IndexTable t = build(fixture::cruzeiro_novo_window());
    // The divisor is 1000 and falls on the step into 02/1967. Rounding is carried along each
    // chain: BTN_TRIPC2 ends at 1070.0746, although BTN_TR's 1070.07452189 cut to 4 decimals would
    // be 1070.0745, because its February value was already stored as 1048.0385.
    const Case cases[] = {
        {1967, 1, Col::MENS_TR, 2.3676, "ORTN: 23.78 x 1000 / 23230 - 1"},
        {1966, 12, Col::MENS_TR, 2.3799, "ORTN: 23230 / 22690 - 1"},
        {1967, 1, Col::BTN_TR, 1023799.0, ""},
        {1967, 2, Col::BTN_TR, 1048.03846512, "1023799 x 1.023676 / 1000"},
        {1967, 3, Col::BTN_TR, 1070.07452189, ""},
        {1967, 3, Col::BTN_TRIPC2, 1070.0746, "code C, 4 decimals"},
        {1967, 2, Col::IND_TAASP, 1048.038465, "code J, 6 decimals"},
        {1967, 2, Col::INDICE2, 1051.6026, "1006800 x 1.0445 / 1000"},
        {1967, 3, Col::INDICE2, 1077.1565, ""},
        {1967, 1, Col::CONVERSAO, 0.0, "no conversion index before the cruzeiro novo"},
        {1967, 2, Col::CONVERSAO, 2750000.0, ""},
        {1967, 2, Col::IND_POUP, 0.0, "no savings figures"},
    };
    expect_cases(t, cases);
}

TEST(BuildTable, TheMeanAndTheCompoundedSelicFrom1996) {
    const IndexTable t = build(fixture::selic_window());
    // Two cases pin the rounding. BTN_TRIPCR for 03/1996 is 1026819 x 1.00735 = 1034366.11965, an
    // exact tie that must go up to .1197. IND_J_FED for the same month must compound from the
    // unrounded 106901.49024, giving 109413.6753; from the stored 106901.4902 it would end in
    // .6752.
    const Case cases[] = {
        {1995, 12, Col::M_BTN_IPCR, 1.04, "(0.84 + 1.24) / 2"},
        {1996, 1, Col::M_BTN_IPC2, 1.625, "code C: the mean, 5 decimals"},
        {1996, 2, Col::VAR_APADEC, 0.735, "code P: the mean"},
        {1996, 2, Col::BTN_TRIPCR, 1026819.0, "1010400 x 1.01625"},
        {1996, 3, Col::BTN_TRIPCR, 1034366.1197, ""},
        {1996, 3, Col::BTN_TRIPC2, 1034366.1197, ""},
        {1996, 3, Col::IND_APADEC, 1034366.1197, ""},
        {1995, 12, Col::VAR_J_FED, 4.2128, "code D: UFIR 0.8287 / 0.7952 - 1"},
        {1996, 1, Col::VAR_J_FED, 2.58, "code D: the Selic from 01/1996"},
        {1996, 1, Col::VAR_SELIC, 2.58, ""},
        {1996, 1, Col::IND_J_FED, 104212.8, "100000 x 1.042128"},
        {1996, 2, Col::IND_J_FED, 106901.4902, "compounded, 4 decimals before 09/1998"},
        {1996, 3, Col::IND_J_FED, 109413.6753, "104212.8 x 1.0258 x 1.0235, unrounded between"},
        {1996, 1, Col::VAR_J_FED2, 0.0, "code E: the UFIR did not change in 01/1996"},
        {1996, 3, Col::IND_J_FED2, 1042128.0, "a zero variation repeats the index"},
        {1996, 2, Col::IND_J_FED4, 1027181.04, "code G: INPC 1012400 x 1.0146"},
        {1996, 3, Col::IND_J_FED4, 1034474.0254, ""},
        {1996, 3, Col::IND_TAASP, 1034474.025384, "code J: INPC, 6 decimals"},
        {1996, 1, Col::IND_CDI, 102.68, ""},
        {1996, 2, Col::IND_CDI, 0.0, "no CDI for 01/1996"},
        {1996, 1, Col::VAR_POUP, 2.108, "savings on the TR: 1.016 x 1.005 - 1"},
    };
    // A variation of zero and a missing one part ways here: IND_J_FED2 repeats its index after the
    // zero of 01/1996, while IND_CDI drops to 0.0 because that month has no figure.
    expect_cases(t, cases);
}

TEST(BuildTable, TheFixturesPassTheValidator) {
    for (const auto& files : {fixture::real_window(), fixture::cruzeiro_novo_window(), fixture::selic_window()}) {
        testing::TempDir dir;
        fixture::write_files(dir, files);
        // Kept in a variable, unlike in build, because the validator needs the anchors as well as
        // the table. Both calls take the same options, so the table is checked under the rules it
        // was built with.
        const DataSet data = load_data(dir.path());
        const IndexTable t = build_table(data, first_start_options());
        const auto problems = validate_table(t, data.anchors, first_start_options());
        // front is read only when there is a problem, as an empty list has none.
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    }
}

TEST(BuildTable, RefusesAnchorsTheChainReachesOrOutsideTheTable) {
    struct Bad {
        const char* anchors;
        const char* message;
    };
    // In the first case the chain from 05/1994 already has a value for 07/1994 when the second
    // anchor claims that month. In the second, 11/1994 lies past the table's last row, 09/1994.
    const Bad cases[] = {
        {"INDICE2 1994-05 100\nINDICE2 1994-07 100\n", "a cadeia já chega"},
        {"INDICE2 1994-11 100\n", "fora da tabela"},
    };
    for (const Bad& b : cases) {
        fixture::Files files = fixture::real_window();
        // Replaces the whole content of the last file, so the fixture must keep its anchors file
        // at the end of the list.
        files.back().second = b.anchors;
        testing::TempDir dir;
        fixture::write_files(dir, files);
        const DataSet data = load_data(dir.path());
        // Only the build is inside the try: the anchors must load without complaint and be refused
        // when the chains are made. An error thrown by load_data would fail the test as an
        // uncaught exception.
        try {
            (void)build_table(data, first_start_options());
            ADD_FAILURE() << b.anchors;
        } catch (const DataError& e) {
            // The message is checked by a fragment, so that a DataError raised for another reason
            // does not pass.
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

TEST(FirstStartOptions, AreTheSettingsDefaults) {
    const auto o = first_start_options();
    // The compounded figures expected of IND_J_FED from 01/1996 rest on this mode, since build
    // uses these same options.
    EXPECT_EQ(o.selic, indices::SelicMode::Compound);
    // Joined into one condition, so a failure tells that one of the flags is off but not which.
    EXPECT_TRUE(o.EXP_0687 && o.EXP_0189 && o.EXP_0490 && o.EXP_0590 && o.EXP_0291);
    EXPECT_TRUE(o.EXP2_0390 && o.EXP2_0490 && o.EXP2_0590 && o.EXP2_0291);
    EXPECT_FALSE(o.EXP2_0687 || o.EXP2_0289 || o.EXP2_0189 || o.TRXINPC);
}

}  // namespace
}  // namespace trq::tabelas
