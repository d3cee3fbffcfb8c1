#include "shared/conversions.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "support/program_fixture.h"

namespace trq {
namespace {

using testing::ProgramFixture;

std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

TEST(AccentRoutines, WorkOnTheMm1Mm2Pair) {
    struct Case { std::string (*routine)(Program&); const char* mm1; const char* mm2; const char* mm1_after; };
    const Case cases[] = {
        {TIRA_AC, "JOSÉ DA CONCEIÇÃO  ", "JOSE DA CONCEICAO", "JOSÉ DA CONCEIÇÃO"},
        {ACENTOS, "Usuário", "Usu\\'e1rio", "Usuário"},
        {ACENTOS, "JOSÉ DA CONCEIÇÃO  ", "JOS\\'c9 DA CONCEI\\'c7\\'c3O", "JOSÉ DA CONCEIÇÃO"},
        // The 32 letters of the accent table, in its order.
        {TIRA_AC, "áéíóúàÁÉÍÓÚÀãäÃÄõÕçÇºªüÜâÂôÔêÊöÖ", "aeiouaAEIOUAaaAAoOcCoauUaAoOeEoO", "áéíóúàÁÉÍÓÚÀãäÃÄõÕçÇºªüÜâÂôÔêÊöÖ"},
        {ACENTOS, "áéíóúàÁÉÍÓÚÀãäÃÄõÕçÇºªüÜâÂôÔêÊöÖ",
         "\\'e1\\'e9\\'ed\\'f3\\'fa\\'e0\\'c1\\'c9\\'cd\\'d3\\'da\\'c0\\'e3\\'e4\\'c3\\'c4"
         "\\'f5\\'d5\\'e7\\'c7\\'ba\\'aa\\'fc\\'dc\\'e2\\'c2\\'f4\\'d4\\'ea\\'ca\\'f6\\'d6",
         "áéíóúàÁÉÍÓÚÀãäÃÄõÕçÇºªüÜâÂôÔêÊöÖ"},
        // Outside the table: no plain letter, but in a report still their Windows-1252 escape.
        {TIRA_AC, "èìòùñÑî", "èìòùñÑî", "èìòùñÑî"},
        {ACENTOS, "èìòùñÑî", "\\'e8\\'ec\\'f2\\'f9\\'f1\\'d1\\'ee", "èìòùñÑî"},
        // RTF control characters are escaped; a box character has no Windows-1252 byte.
        {ACENTOS, "{a}\\b ─", "\\{a\\}\\\\b ?", "{a}\\b ─"},
        {TIRA_AC, "{a}\\b", "{a}\\b", "{a}\\b"},
        {TIRA_AC, "", "", ""},
        {ACENTOS, "    ", "", ""},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.MM1 = cp(c.mm1);
        f.pub.MM2 = "antigo";
        std::string result = c.routine(f.prg);
        EXPECT_EQ(f.pub.MM2, cp(c.mm2)) << c.mm1;
        EXPECT_EQ(result, f.pub.MM2) << c.mm1;
        EXPECT_EQ(f.pub.MM1, cp(c.mm1_after)) << c.mm1;
    }
}

TEST(RateRoutines, DecimalCommaAndTheAnnualRemark) {
    ProgramFixture f;
    struct Case { const char* txt; const char* txt2; };
    const Case rates[] = {
        {"  1.5000", "  1,50"},     // 8 bytes, last two digits zero: cut to 6
        {"  1.2345", "  1,2345"},
        {"  2.00", "  2,00"},       // 6 bytes: nothing cut
        {"  0.0000", "  0,00"},
        {" 10.1000  ", " 10,1000"},  // not 8 bytes: only the trailing blanks go
        {"", ""},
    };
    for (const auto& c : rates) EXPECT_EQ(TROCA_PT(f.prg, c.txt), c.txt2) << "[" << c.txt << "]";
    const Case remarks[] = {
        {"     12.68", "(=12,68% ao ano)"},
        {"0.5", "(=0,5% ao ano)"},
        {"  26.8242", "(=26,8242% ao ano)"},
    };
    for (const auto& c : remarks) EXPECT_EQ(TROCA_PT0(f.prg, c.txt), c.txt2) << "[" << c.txt << "]";
}

}  // namespace
}  // namespace trq
