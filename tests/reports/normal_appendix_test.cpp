// The normal print with its index table appended: the appendix writes into the print's
// file and the print still closes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "indices/index_table.h"
#include "normal_run.h"
#include "platform/dbf/tables.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"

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

}  // namespace
}  // namespace trq::reports::testing
