// The refusals of every calculator as a table of inputs and notices, the action box
// driven by arrows and clicks outside it, and the details each screen shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "calculators/calculators.h"
#include "platform/text/cp850.h"

namespace trq {
namespace {

using platform::Event;
using platform::Key;
using testing::CalcProgram;

// Each row scripts a whole run in advance, calls the routine once and then looks at what it left:
// the notice somewhere in the run, and for the rows that name a file, no last query on disk. A new
// input case needs only a new row, provided its answers follow the order in which that form asks
// for them.
TEST(Refusals, NoticesByCalculatorAndInput) {
    struct Case {
        const char* name;
        void (*routine)(Program&);
        std::vector<const char*> typed;   // after a loan date when `date` is set
        const char* date;
        const char* notice;
        const char* file;                 // the last-query file that stays unwritten ("" none)
    };
    // The order of checks shows in the first row: the values and the rate are all negative, and
    // the notice expected is the one about the rate. In the last row a monthly 999 % means a
    // factor of 10,99, which to the 12th power is about 3,1 million million a year, far more than
    // the result column can show.
    const Case cases[] = {
        {"Price: negative rate before negative values", PRICE_CL, {"-1", "-1", "", "-1"}, nullptr,
         "Os juros não podem ser negativos !", "PRICE.CFG"},
        {"Price: negative value", PRICE_CL, {"1000", "-5", "12", ""}, nullptr, "Os dados não podem ser negativos !", "PRICE.CFG"},
        {"SAC: negative rate", SAC_CL, {"1000", "-1", "10"}, nullptr, "Os juros não podem ser negativos !", "SAC.CFG"},
        {"SAC: negative capital", SAC_CL, {"-1000", "1", "10"}, nullptr, "Os dados não podem ser negativos !", "SAC.CFG"},
        {"SAC: a value of 0", SAC_CL, {"0", "1", "10"}, nullptr, "Informe as três variáveis !", "SAC.CFG"},
        {"SAC ledger: invalid date", SAC_CC, {"1000", "1", "10"}, "31022025", "Data invalida !", ""},
        {"SAC ledger: negative months", SAC_CC, {"1000", "1", "-10"}, "01022025", "Os dados não podem ser negativos !", ""},
        {"single deposit: negative rate", CAP_FUT, {"", "-1", "1000", "2000"}, nullptr, "Os juros não podem ser negativos !",
         "CAP_FUT.CFG"},
        {"monthly deposits: negative deposit", CAP_MEN, {"12", "1", "-100", ""}, nullptr, "Os dados não podem ser negativos !",
         "cap_men.CFG"},
        {"monthly deposits: all four", CAP_MEN, {"12", "1", "100", "1000"}, nullptr,
         "Cadastre somente três das quatro variáveis !", "cap_men.CFG"},
        {"single deposit: final below the initial, rate missing", CAP_FUT, {"12", "", "1000", "900"}, nullptr,
         "Os dados são inconsistentes !", "CAP_FUT.CFG"},
        {"savings: update of -100 %", CAP_MEN2, {"12", "1000", "100", "0,5", "-100"}, nullptr,
         "A atualização não pode ser de -100% ou menos !", "CAP_MEN2.CFG"},
        {"Gauss: negative rate", GAUSS, {"1000", "-1", "12", ""}, nullptr, "Os juros não podem ser negativos !", ""},
        {"Gauss: invalid date", GAUSS, {"1000", "12", "12"}, "30022025!", "Data invalida !", ""},
        {"equivalence: negative rate", COEF, {"-12", "", "", ""}, nullptr, "Os juros não podem ser negativos !", ""},
        {"equivalence: monthly rate too large", COEF, {"", "999", "", ""}, nullptr, "Resultado fora dos limites do cálculo !", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProgram f;
        // The SAC ledger asks for the loan date before its three values, while GAUSS asks for it
        // after them. The script is a queue, so a date put on the wrong side would be typed into a
        // value field.
        const bool date_first = c.routine == SAC_CC;
        if (c.date && date_first) f.inner.type(c.date);
        for (const char* v : c.typed) f.field(v);
        // Cuts the typed date to its eight digits, so that "30022025!" goes in as 30022025.
        if (c.date && !date_first) f.inner.type(std::string(c.date).substr(0, 8));
        f.wait();
        f.wait();
        f.key(Key::Esc);
        c.routine(f.prg);
        EXPECT_TRUE(f.backend.showed(c.notice));
        // An empty name ends at its first character, so those rows skip the check. The GAUSS rows
        // need this: that calculator writes its last query even when it refuses the input, as the
        // next test shows.
        if (*c.file) {
            EXPECT_FALSE(f.exists(c.file));
        }
    }
}

TEST(Refusals, GaussInvalidDateIsToldAfterItsLastQueryIsWritten) {
    CalcProgram f;
    for (const char* v : {"1000", "12", "12"}) f.field(v);
    f.inner.type("30022025");
    f.wait();
    f.key(Key::Esc);
    GAUSS(f.prg);
    EXPECT_TRUE(f.backend.showed("Data invalida !"));
    // Three columns of twelve characters, the date and the end byte: 1000.00, then 12 months, then
    // the 12 % rate times 100 as 1200.0000000. That rate fills its column, so no blank parts it
    // from the months before it.
    EXPECT_EQ(f.file("GAUSS.CFG"), "     1000.00          121200.000000030.02.2025\x1A");
    EXPECT_FALSE(f.exists("gauss.txt"));
}

// Without a temp folder the last query cannot be written: the notice names its file with
// "/", as this system writes paths.
TEST(Refusals, AnUnwrittenLastQueryIsNamedWithSlashes) {
    CalcProgram f;
    // This remove deletes a folder only when it is empty and throws otherwise, so it has to come
    // before anything is written to temp.
    std::filesystem::remove(f.dir / "temp");
    for (const char* v : {"1000", "", "12", "1"}) f.field(v);
    f.wait();
    // The failed write does not end the calculator: after the notice it still reaches the action
    // box, where 's' leaves.
    f.ch('s');
    PRICE_CL(f.prg);
    EXPECT_TRUE(f.backend.showed(" Não foi possível gravar temp/PRICE.CFG ! "));
    EXPECT_FALSE(f.backend.showed("temp\\"));
}

// The two clicks fall outside the box and must neither choose an item nor close it. Enter alone
// takes Nova Consulta and one Down leads to Imprimir, as the next test shows, so two Downs stand
// on the third item, which ends the run without a report.
TEST(ActionBoxOnACalculator, ClicksOutsideThenArrowsThenEnter) {
    CalcProgram f;
    for (const char* v : {"", "1", "1000", "1126,83!"}) f.field(v);
    f.inner.script(Event::click(5, 5));
    f.inner.script(Event::double_click(16, 40));
    f.key(Key::Down);
    f.key(Key::Down);
    f.key(Key::Enter);
    CAP_FUT(f.prg);
    // An empty script proves that the clicks and keys were all read, and that the box did not
    // close before Enter.
    EXPECT_TRUE(f.inner.script_empty());
    // The term was left empty and is found from the other three: 1.000,00 at 1 % grows by 1,01 to
    // the 12th power, 1,126825, so 1.126,83 is reached in 12.00 months.
    EXPECT_EQ(f.file("CAP_FUT.CFG"), "     1000.00     1126.83       12.00   1.0000000\x1A");
    EXPECT_FALSE(f.exists("jrsF0001.rtf"));
}

TEST(ActionBoxOnACalculator, NovaConsultaClearsTheResultsThenImprimir) {
    CalcProgram f;
    for (const char* v : {"12", "1", "1000", ""}) f.field(v);
    f.key(Key::Enter);   // Nova Consulta
    // The second query leaves out the initial capital instead of the final one: 1.126,83 divided
    // by 1,126825 gives back 1.000,00, so the file ends up the same as if the first query had been
    // stored.
    for (const char* v : {"12", "1", "", "1126,83!"}) f.field(v);
    f.key(Key::Down);
    f.key(Key::Enter);   // Imprimir
    CAP_FUT(f.prg);
    EXPECT_TRUE(f.backend.showed("1.126,83"));
    EXPECT_EQ(f.file("CAP_FUT.CFG"), "     1000.00     1126.83       12.00   1.0000000\x1A");
    const std::string text = testing::pandoc_plain(f.dir / "temp" / "jrsF0001.rtf", "rtf");
    for (const char* s : {"VALOR FUTURO DE UM CAPITAL", "Aplicacao única", "Número de meses.....:", "informado",
                          "Capital inicial.....:", "1.000,00", "calculado", "Capital final.......:", "1.126,83",
                          "Cálculo impresso em 21.12.2026"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

// The 45 typed as days becomes 30, shown in the four columns of row 15. The daily rate is worked
// out with the corrected number: 12 % a year is 1,12 to the power 1/360, or 0,0314851 % a day, and
// the simple monthly rate is 12 / 12 = 1 %.
TEST(ScreenDetails, DaysOutsideTheMonthAreThirtyInAllFourPlaces) {
    CalcProgram f;
    for (const char* v : {"12", "", "", "45"}) f.field(v);
    // The screen as the action box finds it: the script runs dry there.
    EXPECT_THROW(COEF(f.prg), platform::ScriptExhausted);
    for (int col : {26, 39, 61, 74}) EXPECT_EQ(f.at(15, col, 3), " 30") << col;
    EXPECT_EQ(f.at(13, 18, 11), "  0,0314851");
    EXPECT_EQ(f.at(11, 53, 11), "  1,0000000");
}

// The deposit taken over appears in the form and is also stored: the first two columns of the
// file, 24 characters, both hold 100.00.
TEST(ScreenDetails, SavingsInitialDepositLeftAtZeroTakesTheMonthly) {
    CalcProgram f;
    for (const char* v : {"12", "", "100", "0,5", "0"}) f.field(v);
    EXPECT_THROW(CAP_MEN2(f.prg), platform::ScriptExhausted);
    EXPECT_EQ(f.at(4, 51, 12), "      100,00");
    EXPECT_EQ(f.file("CAP_MEN2.CFG").substr(0, 24), "      100.00      100.00");
}

TEST(ScreenDetails, LedgerColoursFollowTheRoundedAmount) {
    CalcProgram f;
    // At 1,0002100 % twelve instalments of 88,85 repay 1.000,00 almost exactly, which leaves a
    // balance too small to show as a cent but still below zero.
    testing::write_file(f.dir / "temp" / "PRICE.CFG", "     1000.00       88.85          12   1.0002100\x1A");
    f.inner.type("15012025");
    f.ch('m');
    PRICE_CC(f.prg);
    // Month 12 ends on -0,0004: no sign, no word, the menu colour.
    EXPECT_EQ(f.at(21, 30, 16), "            0,00") << f.row(21);
    EXPECT_EQ(f.at(21, 49, 9), "         ");
    // Row 21 is the final balance and row 19 the last instalment line. Had the colour been chosen
    // from the unrounded -0,0004, the balance would show as a debt.
    EXPECT_EQ(f.con.screen().at(21, 40).attr, f.con.screen().at(19, 40).attr);
    EXPECT_NE(f.con.screen().at(17, 40).attr, f.con.screen().at(19, 40).attr) << "a debt in red";
}

TEST(ScreenDetails, SacRefusalBringsBackThePreviousQueryNotTheTypedValues) {
    CalcProgram f;
    // The file keeps capital, months and rate times 100, while the form asks for capital, rate and
    // months. So 85.0000000 comes back as 0.8500 on row 8 and the 24 on row 10.
    testing::write_file(f.dir / "temp" / "SAC.CFG", "     2500.00          24  85.0000000\x1A");
    for (const char* v : {"1000", "1", "0"}) f.field(v);
    f.wait();
    f.wait();
    EXPECT_THROW(SAC_CL(f.prg), platform::ScriptExhausted);
    EXPECT_TRUE(f.backend.showed("Dados insuficientes para o Cálculo."));
    EXPECT_EQ(f.at(6, 27, 13), "      2500.00");
    EXPECT_EQ(f.at(8, 27, 7), " 0.8500");
    EXPECT_EQ(f.at(10, 27, 3), " 24");
}

// Left without keys the ledger runs on to the last month by itself, so the two keys are what is
// tested here: Enter brings month 2 without delay, and Esc stops before month 3 is drawn.
TEST(ScreenDetails, EscDuringTheScreenLedgerEndsIt) {
    CalcProgram f;
    testing::write_file(f.dir / "temp" / "PRICE.CFG", "     1000.00       88.85          12   1.0000000\x1A");
    f.inner.type("15012025");
    f.ch('m');
    f.key(Key::Enter);   // the next month at once
    f.key(Key::Esc);     // then stop
    PRICE_CC(f.prg);
    EXPECT_NE(f.row(19).find("  2/ 12"), std::string::npos) << f.row(19);
    EXPECT_FALSE(f.backend.showed("  3/ 12"));
}

}  // namespace
}  // namespace trq
