#include <gtest/gtest.h>

#include "index_tables.h"
#include "platform/dbf/tables.h"
#include "platform/text/strings.h"
#include "shared/index_choice.h"

namespace trq {
namespace {

using testing::MonthRow;
using testing::ProgramFixture;

// Months out of physical order; INDICE2 has zero holes in 02 and 04/2000, BTN_TRIPC2 (code
// C) has values outside the months of BTN_TRIPCR (code 0), the Selic runs from 02/2000 with
// a gap to 12/2000.
std::vector<MonthRow> official_months() {
    return {
        {"03", "2000", {{"INDICE2", 1.3}, {"BTN_TR", 2.0}, {"VAR_SELIC", 1.45}}, {}},
        {"01", "2000", {{"INDICE2", 1.1}, {"BTN_TRIPC2", 7.0}}, {}},
        {"12", "2000", {{"IND_TBF", 2.5}, {"BTN_TRIPC2", 8.0}, {"VAR_SELIC", 1.02}}, {}},
        {"02", "2000", {{"BTN_TR", 1.0}, {"BTN_TRIPCR", 3.0}, {"VAR_SELIC", 1.2}}, {}},
        {"12", "1999", {{"IND_POUP", 1.0}}, {}},
        {"04", "2000", {{"IND_TBF", 2.4}}, {}},
        {"05", "2000", {{"INDICE2", 1.5}}, {}},
        {"06", "2000", {{"CONVERSAO", 0.000001}}, {}},
    };
}

// Table 1 named by an official series twice (the later month wins, a blank name or a
// zero variation names nothing); table 2 empty; table 3 with a hole.
std::vector<MonthRow> exclusive_months() {
    return {
        {"02", "2000", {{"IND_01", 1.2}, {"VAR_01", 0.5}, {"IND_03", 1.0}}, {{"DES_01", "INPC/IBGE"}}},
        {"01", "2000", {{"IND_01", 1.0}, {"VAR_01", 0.4}}, {{"DES_01", "IGP-M/FGV"}}},
        {"03", "2000", {{"IND_01", 1.3}, {"VAR_01", 0.6}, {"VAR_02", 0.1}}, {}},
        {"04", "2000", {{"IND_03", 1.1}, {"VAR_03", 0.2}}, {{"DES_01", "IPCA/IBGE"}, {"DES_03", "TR"}}},
    };
}

TEST(CoverageScan, FirstAndLastMonthWithAValueWhateverZerosLieBetween) {
    ProgramFixture f;
    testing::open_tabelasb(f, official_months());
    testing::open_tab_excl(f, exclusive_months());
    f.pub.NOM_IND3 = "ANTIGO      ";
    PESQIND(f.prg);

    struct Expect { char code; const char* first; const char* last; };
    const Expect cases[] = {
        {'2', "01.2000", "05.2000"},   // holes in 02 and 04 do not shorten it
        {'1', "02.2000", "03.2000"},
        {'0', "02.2000", "02.2000"},   // BTN_TRIPC2 is not read for it
        {'C', "02.2000", "02.2000"},   // C shows the coverage of 0
        {'I', "12.1999", "12.1999"},
        {'N', "04.2000", "12.2000"},
        {'H', "06.2000", "06.2000"},
        {'3', "  ", ""},               // no value at all
        {'P', "  ", ""},
        {'K', "02.2000", "01.2001"},   // the Selic window ends the month after 12/2000
        {'Q', "01.2000", "03.2000"},
        {'R', "  ", ""},               // a variation without index is no coverage
        {'S', "02.2000", "04.2000"},
        {'T', "  ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.pub.MT(c.code), c.first) << c.code;
        EXPECT_EQ(f.pub.MD(c.code), c.last) << c.code;
    }
    EXPECT_EQ(f.pub.NOM_IND1, "INPC/IBGE   ") << "the name of 02/2000, its 11 characters and a blank";
    EXPECT_EQ(f.pub.NOM_IND2, "IND.EXCL.2  ");
    EXPECT_EQ(f.pub.NOM_IND3, "TR          ");
    EXPECT_EQ(f.pub.NOM_IND4, "IND.EXCL.4  ");

    EXPECT_EQ(f.pub.MENS, "Pesquisando os Indices cadastrados...");
    EXPECT_EQ(f.at(24, platform::centre_column(f.pub.MENS), 37), "Pesquisando os Indices cadastrados...");
    EXPECT_EQ(f.db.selected(), 1);
    EXPECT_TRUE(f.db.area(1).eof());
    EXPECT_TRUE(f.db.area(5).eof());
}

TEST(CoverageScan, ANewMonthMovesTheLastMonthsAndTheSelicWindow) {
    ProgramFixture f;
    auto& t = testing::open_tabelasb(f, official_months());
    testing::open_tab_excl(f, {});
    PESQIND(f.prg);
    testing::append_month(t, {"01", "2001", {{"INDICE2", 1.6}, {"BTN_TR", 2.1}, {"VAR_SELIC", 0.9}}, {}});
    PESQIND(f.prg);
    EXPECT_EQ(f.pub.MT('2'), "01.2000");
    EXPECT_EQ(f.pub.MD('2'), "01.2001");
    EXPECT_EQ(f.pub.MD('1'), "01.2001");
    EXPECT_EQ(f.pub.MD('N'), "12.2000") << "no value for the new month";
    EXPECT_EQ(f.pub.MT('K'), "02.2000");
    EXPECT_EQ(f.pub.MD('K'), "02.2001");
}

TEST(CoverageScan, AnEmptyTableClearsWhatAnEarlierScanFound) {
    ProgramFixture f;
    testing::open_tabelasb(f, {});
    testing::open_tab_excl(f, {});
    f.pub.MT('5') = "01.1990";
    f.pub.MD('5') = "12.2024";
    f.pub.MD('K') = "01.2025";
    PESQIND(f.prg);
    for (char code : kCoverageCodes) {
        EXPECT_EQ(f.pub.MT(code), "  ") << code;
        EXPECT_EQ(f.pub.MD(code), "") << code;
    }
}

}  // namespace
}  // namespace trq
