// The calculators' files as other programs read them: the last-query files byte by
// byte, the Gauss text against a golden file built by gauss_golden.py, the HTML of the
// rate equivalence parsed by python3, the SAC ledger through pandoc.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "calc_fixture.h"
#include "calculators/calculators.h"
#include "calculators/last_query.h"

namespace trq {
namespace {

using platform::Key;
using testing::CalcProgram;
using testing::run_command;

// Each query field is a value and its number of decimals, written right-aligned in twelve
// characters with a decimal point and nothing between the columns. Readers find a field by its
// position alone, so a column of any other width would shift all that follow it.
TEST(LastQuery, FieldsOfTwelveWithTheirDecimalsThenTheEndByte) {
    struct Case { const char* name; std::vector<QueryField> fields; std::string tail; std::string text; };
    // The second row holds values that binary cannot store exactly: 2.675 and 1.005 lie just below
    // the half, yet must give 2.68 and 1.01, so the rounding has to go by the decimal figure. In
    // the third row both numbers need more than twelve characters, and each fills its column with
    // asterisks instead of pushing the next one along.
    const Case cases[] = {
        {"Price", {{1000, 2}, {88.8487887, 2}, {10.5887, 0}, {1.00021, 7}}, "",
         "     1000.00       88.85          11   1.0002100"},
        {"halves away from zero", {{2.675, 2}, {1.005, 2}, {0.5, 0}, {-2.5, 0}}, "",
         "        2.68        1.01           1          -3"},
        {"too wide: asterisks", {{1e12, 2}, {99999.99999999, 7}}, "", "************************"
                                                                         ""},
        {"a text after the fields", {{10000, 2}, {12, 0}, {1200, 7}}, "01.01.2010",
         "    10000.00          121200.000000001.01.2010"},
    };
    // The text built here has no end byte. Writing the file adds it, as the check at the end of
    // this test shows.
    for (const auto& c : cases) EXPECT_EQ(last_query_text(c.fields, c.tail), c.text.substr(0, 48)) << c.name;
    // The limit is twelve characters, point and decimals included: 999999999.99 and 9999.9999999
    // fill the column exactly, while 10000 with seven decimals needs thirteen.
    EXPECT_FALSE(query_fits({{1e12, 2}}));
    EXPECT_TRUE(query_fits({{999999999.99, 2}, {9999.9999999, 7}}));
    EXPECT_FALSE(query_fits({{10000, 7}}));

    CalcProgram f;
    // A false result means that the file was written.
    ASSERT_FALSE(write_last_query(f.prg, "PRICE.CFG", {{1000, 2}, {88.85, 2}, {12, 0}, {1, 7}}));
    EXPECT_EQ(f.file("PRICE.CFG"), "     1000.00       88.85          12   1.0000000\x1A");
}

// Reading is lenient, because the writer itself can leave asterisks behind: a column that holds no
// number counts as 0, and so does an index past the last column. Only a missing file is told
// apart, by a result that tests false.
TEST(LastQuery, ReadBackBlanksAndAsterisksAsZeroAMissingFileAsNone) {
    CalcProgram f;
    EXPECT_FALSE(read_last_query(f.prg, "SAC.CFG"));
    testing::write_file(f.dir / "temp" / "SAC.CFG", "     1000.00************ 100.0000000\x1A");
    auto text = read_last_query(f.prg, "SAC.CFG");
    ASSERT_TRUE(text);
    EXPECT_DOUBLE_EQ(query_field(*text, 0), 1000.0);
    EXPECT_DOUBLE_EQ(query_field(*text, 1), 0.0);
    EXPECT_DOUBLE_EQ(query_field(*text, 2), 100.0);
    // Index 3 would begin at character 36, right after the three columns of this file.
    EXPECT_DOUBLE_EQ(query_field(*text, 3), 0.0) << "past the end";
    EXPECT_DOUBLE_EQ(query_field("            ", 0), 0.0);
    EXPECT_DOUBLE_EQ(query_field("       -2.50", 0), -2.5);
    // The file name is matched in any letter case, as the delivery may spell it.
    testing::write_file(f.dir / "temp" / "CAP_MEN.CFG", "      100.00\x1A");
    EXPECT_TRUE(read_last_query(f.prg, "cap_men.CFG"));
}

// The ten characters after the three fields are blanks where the date belongs. Esc leaves the form
// without an answer, and the query is still written back, now with 01.01.2010 in it.
TEST(LastQuery, AGaussQueryWithoutADateTakesTheDefaultDate) {
    CalcProgram f;
    testing::write_file(f.dir / "temp" / "GAUSS.CFG", "    10000.00          121200.0000000          \x1A");
    f.key(Key::Esc);
    GAUSS(f.prg);
    EXPECT_EQ(f.at(12, 26, 10), "01.01.2010");
    EXPECT_EQ(f.file("GAUSS.CFG"), "    10000.00          121200.000000001.01.2010\x1A");
}

TEST(GaussReport, TwoMonthLoanMatchesTheGoldenText) {
    CalcProgram f;
    for (const char* v : {"1000", "24", "2"}) f.field(v);
    f.inner.type("01012025");
    f.wait();
    f.ch('s');
    GAUSS(f.prg);
    std::string txt = f.file("gauss.txt");
    // The printing date and time change from run to run, so they are replaced by fixed letters
    // before the comparison. The group keeps the "i" or "I" as printed, so the case of that letter
    // is still compared with the golden text.
    txt = std::regex_replace(txt, std::regex("Data da (i|I)mpressao: \\d\\d\\.\\d\\d\\.\\d{4} Hora: \\d\\d:\\d\\d:\\d\\d"),
                             "Data da $1mpressao: DD.MM.YYYY Hora: HH:MM:SS");
    EXPECT_EQ(txt, testing::read_file(std::string(TRQ_CALCULATORS_TEST_DIR) + "/data/gauss_2_months.txt"));
}

TEST(GaussReport, AFileThatCannotBeWrittenIsNeverOpened) {
    CalcProgram f;
    // A folder in the way of the schedule: the file cannot be created (also as root).
    std::filesystem::create_directory(f.dir / "temp" / "gauss.txt");
    for (const char* v : {"1000", "24", "2"}) f.field(v);
    f.inner.type("01012025");
    f.wait();
    f.wait();
    f.ch('s');
    GAUSS(f.prg);
    // The script accepts the schedule with 's' as in the test before. Nothing may reach the
    // launcher all the same, since there is no text to open, and the notice tells the user so.
    EXPECT_TRUE(f.launcher.opened.empty());
    EXPECT_TRUE(f.backend.showed("o relatório não será aberto"));
    EXPECT_EQ(f.pub.SAI2, "S");
}

TEST(CoefReport, HtmlParsedInWindows1252WithTwelveCharacterNumbers) {
    CalcProgram f;
    for (const char* v : {"", "1", "", "0"}) f.field(v);
    f.ch('i');
    COEF(f.prg);
    const auto file = f.dir / "temp" / "jrsE0001.htm";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The error output is joined to the normal one, so if python3 fails its message appears in the
    // text printed by the failed checks.
    const std::string out = run_command("/usr/bin/python3 " + std::string(TRQ_CALCULATORS_TEST_DIR) + "/read_html.py '" +
                                file.string() + "' 2>&1");
    // Each row has a label, the rate in per cent and the factor 1 + rate / 100. From 1 % a month,
    // compound interest gives 1,01 to the 12th power, 12.6825030 % a year, and 1,01 to the power
    // 1/30, 0.0331733 % a day; simple interest gives 12 x 1 and 1 / 30. The 0 typed as days has
    // become 30.
    const char* expected[] = {
        "title|EQUIVALÊNCIA DA TAXA DE JUROS",
        "p|Cálculo a partir dos Juros Mensais de   1.0000000 %",
        "td|TABELA 1 - Juros Compostos",
        "row|Juros Anuais|  12.6825030|   1.1268250",
        "row|Juros Mensais|   1.0000000|   1.0100000",
        "row|Juros Diários|   0.0331733|   1.0003317",
        "row|Dias no Mês|          30|          30",
        "td|TABELA 2 - Juros Simples",
        "row|Juros Anuais|  12.0000000|   1.1200000",
        "row|Juros Diários|   0.0333333|   1.0003333",
        "p|TRQ 21.12.2026",
    };
    for (const char* e : expected) EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out;
}

TEST(SacReport, LedgerThroughPandocWithoutAccentsInItsSubtitle) {
    CalcProgram f;
    testing::write_file(f.dir / "temp" / "SAC.CFG", "     1000.00          10 100.0000000\x1A");
    f.inner.type("01032025");
    // The three empty answers accept the capital, rate and months that the form proposes from
    // SAC.CFG, where 100.0000000 stands for 1 %.
    for (const char* v : {"", "", ""}) f.field(v);
    f.ch('i');
    SAC_CC(f.prg);
    const std::string rtf = f.file("jrsD0001.rtf");
    // Looked for in the raw file, where an accented letter is written as an escape: \'e7 and \'e3
    // are the c with cedilla and the a with tilde. The subtitle must have none.
    EXPECT_NE(rtf.find("           SAC-Sistema de Amortizacao Constante\\par"), std::string::npos);
    EXPECT_NE(rtf.find("         Ultima Presta\\'e7\\'e3o R$: "), std::string::npos);
    const std::string text = testing::pandoc_plain(f.dir / "temp" / "jrsD0001.rtf", "rtf");
    // Each month repays 1.000,00 / 10 = 100,00 plus 1 % of the balance. Month 1 raises the debt to
    // 1.010,00 and pays 110,00, leaving 900,00; month 10 pays 100,00 + 1,00. The interest is 10 +
    // 9 + ... + 1 = 55,00, hence 1.055,00 in all. The balance of zero carries no sign.
    for (const char* s : {"CONTA-CORRENTE DE JUROS", "Primeira Prestação R$:              110,00",
                          "Ultima Prestação R$:              101,00", "Total a Prazo R$:            1.055,00",
                          "01.04.2025 Juros...........            10,00 -         1.010,00 -",
                          "01.04.2025 Prestação  1/ 10           110,00 +           900,00 -",
                          "Prestação 10/ 10           101,00 +             0,00  "})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

}  // namespace
}  // namespace trq
