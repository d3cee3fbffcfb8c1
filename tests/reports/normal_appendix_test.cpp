// The normal print with its index table appended: the appendix writes into the print's
// file and the print still closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "indices/index_table.h"
#include "normal_run.h"
#include "platform/dbf/tables.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "support/temp_dir.h"

namespace trq::reports::testing {
namespace {

// TABELASB in area 1 with IGP-DI (code 2) from 01/2025 to 11/2026, 1% a month from 100;
// an empty TAB_EXCL in area 5.
void index_tables(trq::testing::ProgramFixture& f) { open_igp_tables(f, platform::Month(2025, 1), 1.0); }

TEST(NormalPrintAppendix, IndexTableInsideThePrintThenTheClosing) {
    HeaderSpec h{.indice = "IGP-DI", .indc = "2"};
    NormalRun r({h}, {{.dt_vencto = "10.01.2025", .vlr_vencto = 100.0, .coef_vc = 100.0, .coef_pg = 120.0,
                       .vlr_corr = 120.0}});
    index_tables(r.f);
    PESQIND(r.f.prg);
    r.run("0001-26", "SS");
    ASSERT_EQ(r.f.pub.SAI2, "N");
    const std::string file = r.file();
    const auto total = file.find("TOTAL ....");
    const auto appendix = file.find("MES/ANO");
    ASSERT_NE(total, std::string::npos);
    ASSERT_NE(appendix, std::string::npos);
    EXPECT_LT(total, appendix);
    EXPECT_NE(file.find("11/2026", appendix), std::string::npos);
    EXPECT_TRUE(file.ends_with("}}"));
    EXPECT_FALSE(std::any_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    const std::string plain = r.plain();
    EXPECT_NE(plain.find("MEMÓRIA DO CÁLCULO"), std::string::npos);
    EXPECT_EQ(r.f.launcher.opened.size(), 1u);
}


// The parties of the worksheet head the appended table as they head the print: a court
// division typed with an ordinal sign (CP850 0xA6, Windows-1252 0xAA) is escaped in both.
TEST(NormalPrintAppendix, PartiesOfTheTableEscaped) {
    HeaderSpec h{.comarca = "São Paulo", .vara = "1ª", .autos = "123/26", .indice = "IGP-DI", .indc = "2"};
    NormalRun r({h}, {{.dt_vencto = "10.01.2025", .vlr_vencto = 100.0, .coef_vc = 100.0, .coef_pg = 120.0,
                       .vlr_corr = 120.0}});
    index_tables(r.f);
    PESQIND(r.f.prg);
    r.run("0001-26", "SS");
    ASSERT_EQ(r.f.pub.SAI2, "N");
    const std::string file = r.file();
    EXPECT_FALSE(std::any_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    const std::string venue =
        R"(\b0\i Comarca: \b\i0 S\'e3o Paulo \i\b0 Vara: \b\i0 1\'aa \i\b0 Autos: \b\i0 123/26\b0\par)";
    std::size_t count = 0;
    for (auto at = file.find(venue); at != std::string::npos; at = file.find(venue, at + 1)) ++count;
    EXPECT_EQ(count, 2u);   // the print's head and the table's
}

// An IPCA worksheet due 15.07.1993 and updated to 15.09.1993, its table appended: the
// IPCA of 07/1993, 2.241.313,1061, fills the six integer places of the index column, so
// the whole table takes seven from column 10 and the columns after it, the headings and
// the rules move 3 on; with 99.999,9999 in its place the table keeps the usual places.
// The factors to 09/1993 (3.895,5212 / index, 8 decimals) were worked out with python3
// decimal.
TEST(NormalPrintAppendix, AnIndexOfSixIntegerPlacesWidensTheIndexColumn) {
    struct Case {
        double july;                     // the index of 07/1993
        std::vector<std::string> body;   // the three months
        std::string headings;
        std::size_t rule;
    };
    const Case cases[] = {
        {2241313.1061,
         {R"( 07/1993  2.241.313,10610000    30,7200  IPCA      0,00173805           Cr$\par)",
          R"( 08/1993      2.929,84450000    32,9600  IPCA      1,32959998           Cr$\par)",
          R"( 09/1993      3.895,52120000    35,6900  IPCA      1,00000000           CR$\par)"},
         R"( MES/ANO              Indice      m\'eas %                 Fator         Moeda\par)", 75},
        {99999.9999,
         {R"( 07/1993  99.999,99990000    30,7200  IPCA      0,03895521           Cr$\par)",
          R"( 08/1993   2.929,84450000    32,9600  IPCA      1,32959998           Cr$\par)",
          R"( 09/1993   3.895,52120000    35,6900  IPCA      1,00000000           CR$\par)"},
         R"( MES/ANO           Indice      m\'eas %                 Fator         Moeda\par)", 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.july);
        HeaderSpec h{.data2 = "15.09.1993", .indice = "IPCA", .indc = "5", .simb_pg = "CR$"};
        NormalRun r({h}, {{.dt_vencto = "15.07.1993", .simb_vc = "Cr$", .simb_pg = "CR$", .vlr_vencto = 1000000.0,
                           .dt_atualiz = "15.09.1993", .coef_vc = c.july, .coef_pg = 3895.5212, .vlr_corr = 1738.05}});
        open_index_tables(r.f, "INDICE5", "MENS_IPCA",
                          {{platform::Month(1993, 6), 1723159.1498, 30.07},
                           {platform::Month(1993, 7), c.july, 30.72},
                           {platform::Month(1993, 8), 2929.8445, 32.96},
                           {platform::Month(1993, 9), 3895.5212, 35.69}});
        PESQIND(r.f.prg);
        r.run("0001-26", "SS");
        ASSERT_EQ(r.f.pub.SAI2, "N");
        const std::vector<std::string> lines = trq::testing::crlf_rows(r.file());
        const auto first = std::find(lines.begin(), lines.end(), c.body[0]);
        ASSERT_NE(first, lines.end()) << r.file();
        for (std::size_t i = 1; i < c.body.size(); ++i) EXPECT_EQ(first[static_cast<long>(i)], c.body[i]);
        const std::string rule = std::string(c.rule, '-') + R"(\par)";
        EXPECT_EQ(first[3], rule) << "the rule after the months";
        EXPECT_EQ(first[-2], c.headings);
        EXPECT_EQ(first[-1], rule);
        EXPECT_EQ(first[-3], rule);
    }
}

}  // namespace
}  // namespace trq::reports::testing
