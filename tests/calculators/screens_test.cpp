// Each calculator on the in-memory console: form, result, last-query file, action box,
// report; refusals as tables of inputs and notices. Expected figures from expected.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc_fixture.h"
#include "calculators/calculators.h"
#include "platform/text/cp850.h"
#include "support/temp_dir.h"

namespace trq {
namespace {

using platform::Key;
using testing::CalcProgram;

// Answers a form field by field, in the order in which it asks. An empty string leaves the field
// as it stands: empty, or with the value proposed from the last query.
void fields(CalcProgram& f, std::initializer_list<const char*> values) {
    for (const char* v : values) f.field(v);
}

// The answers are cash value, instalment, number and rate, and the one left empty is calculated.
// The total comes from the unrounded instalment: 12 x 88,8487887 is 1.066,19, while 12 x 88,85
// would be 1.066,20.
TEST(PriceScreen, InstalmentShownStoredAndLeftWithSair) {
    CalcProgram f;
    fields(f, {"1000", "", "12", "1"});
    f.ch('s');
    PRICE_CL(f.prg);
    EXPECT_EQ(f.at(8, 52, 14), "         88,85");
    EXPECT_EQ(f.at(14, 52, 14), "      1.066,19");
    EXPECT_EQ(f.at(12, 52, 15), "     1,0000000%");
    // The markers stand in the input field of the instalment, to show which value was found and
    // not typed.
    EXPECT_EQ(f.at(8, 32, 12), ">>>>>>>>>>>>");
    EXPECT_EQ(f.file("PRICE.CFG"), "     1000.00       88.85          12   1.0000000\x1A");
    // Four columns of twelve characters and the end byte.
    EXPECT_EQ(f.file("PRICE.CFG").size(), 49u);
}

// At 1 % a debt of 1.000,00 paid by 100,00 a month lasts 10,59 months. The screen shows that
// figure and multiplies it, unrounded, for the total of 1.058,86, but the file has no decimals for
// the term and stores 11. A ledger made from this query therefore runs for 11 months.
TEST(PriceScreen, TermShownWithTwoDecimalsStoredWhole) {
    CalcProgram f;
    fields(f, {"1000", "100", "", "1"});
    f.key(Key::Esc);
    PRICE_CL(f.prg);
    EXPECT_EQ(f.at(10, 52, 14), "         10,59");
    EXPECT_EQ(f.at(14, 52, 14), "      1.058,86");
    EXPECT_EQ(f.file("PRICE.CFG"), "     1000.00      100.00          11   1.0000000\x1A");
}

TEST(PriceScreen, NovaConsultaShowsTheLastQueryAndEscEnds) {
    CalcProgram f;
    fields(f, {"1000", "88,85!", "12", ""});
    f.ch('n');
    f.key(Key::Esc);
    PRICE_CL(f.prg);
    // The backend remembers what was shown at any time in the run, while the row and column checks
    // read the screen as it stands at the end. Both are needed here: the rate must have appeared
    // as a result, and must be gone from the result column after Nova Consulta.
    EXPECT_TRUE(f.backend.showed("1,0002100%"));
    EXPECT_NE(f.row(18).find("Última Consulta"), std::string::npos) << f.row(18);
    EXPECT_NE(f.row(22).find("1,0002100"), std::string::npos) << f.row(22);
    EXPECT_EQ(f.at(8, 52, 14), "              ") << "results cleared by Nova Consulta";
}

// The marker of the value found covers 12 columns from 32; the number and rate fields are
// narrower, so Nova Consulta clears the markers with the results.
TEST(PriceScreen, NovaConsultaLeavesNoMarkerBesideTheFields) {
    struct Case { const char* found; std::vector<const char*> typed; };
    // One row for each value that can be the one found. In the last row all four are typed, and
    // the rate of 5 % does not agree with the other three, so the calculator replaces it and marks
    // it like a value left empty.
    const Case cases[] = {
        {"present value", {"", "100", "12", "1"}},
        {"instalment", {"1000", "", "12", "1"}},
        {"number of instalments", {"1000", "100", "", "1"}},
        {"rate", {"1000", "88,85!", "12", ""}},
        {"rate corrected", {"1000", "88,85!", "12", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        CalcProgram f;
        for (const char* v : c.typed) f.field(v);
        f.ch('n');
        // The screen as the next form finds it: the script runs dry there.
        EXPECT_THROW(PRICE_CL(f.prg), platform::ScriptExhausted);
        // Makes sure that there were markers to clear; without this the checks below would also
        // pass on a run that never showed any.
        EXPECT_TRUE(f.backend.showed(">>>>>>>>>>>>"));
        for (int r = 6; r <= 14; ++r) EXPECT_EQ(f.row(r).find('>'), std::string::npos) << r << ": " << f.row(r);
        EXPECT_EQ(f.at(10, 32, 6), "      ");
        EXPECT_EQ(f.at(12, 32, 3), "   ");
    }
}

TEST(PriceScreen, RefusalsLeaveTheLastQueryUnwritten) {
    struct Case { const char* name; std::vector<const char*> typed; std::vector<const char*> notices; };
    // At 1 % the debt of 1.000,00 earns 10,00 in the first month, so instalments of 5,00 or 10,00
    // never reduce it. After that month 1.010,00 is owed, and 1.010,01 would settle it in less
    // than one instalment. In the last row 999.999.999,99 is multiplied by 100,99, a result near
    // 101 thousand million. A fifth answer is the total, asked for when instalment and rate are
    // both empty beside a value and a number.
    const Case cases[] = {
        {"all zero", {"", "", "", ""}, {"Prestação X Prazo = Vlr. à Vista", "Nada a calcular. Juros = 0% !!!!!"}},
        {"PV = instalment x number", {"1000", "100", "10", ""}, {"Nada a calcular. Juros = 0% !!!!!"}},
        {"interest above the instalment", {"1000", "5", "", "1"}, {"Dívida Impagável !!!!!", "     Prestação X Prazo < Dívida"}},
        {"interest equal to the instalment", {"1000", "10", "", "1"}, {"Dívida Impagável !!!!!"}},
        {"paid in under a month", {"1000", "1010,01!", "", "1"}, {"Prestação maior que a Dívida !", "Reduza a Prestação ou o Capital."}},
        {"two values", {"1000", "", "", "1"}, {"Dados insuficientes para o Cálculo.", "Informe pelo menos três variáveis !"}},
        {"total below PV", {"1000", "", "12", "", "900"}, {"Dívida Impagável !!!!!", "Prestação X Prazo < Dívida"}},
        {"total 0", {"1000", "", "12", "", ""}, {"Dados insuficientes para o Cálculo."}},
        {"result too wide", {"999999999,99!", "", "1", "9999"}, {"Resultado fora dos limites do cálculo !"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProgram f;
        for (const char* v : c.typed) f.field(v);
        f.wait();
        f.wait();
        f.key(Key::Esc);
        PRICE_CL(f.prg);
        for (const char* n : c.notices) EXPECT_TRUE(f.backend.showed(n)) << n;
        // The refusal must come before the write, or the ledger would later work from figures that
        // have no solution.
        EXPECT_FALSE(f.exists("PRICE.CFG"));
    }
}

TEST(PriceScreen, ReportThroughPandoc) {
    CalcProgram f;
    // With instalment and rate both empty the total decides: 1.066,20 / 12 gives 88,85, and from
    // that the rate of 1,0002100 % is searched. The report has to mark these two as calculated and
    // the other three as typed.
    fields(f, {"1000", "", "12", "", "1066,20!"});
    f.ch('i');
    PRICE_CL(f.prg);
    ASSERT_TRUE(f.exists("jrsA0001.rtf"));
    const std::string text = testing::pandoc_plain(f.dir / "temp" / "jrsA0001.rtf", "rtf");
    for (const char* s : {"CÁLCULO DE JUROS", "Tabela Price", "Valor à Vista.......:       1.000,00     informado",
                          "Valor da Prestação..:          88,85     calculado", "Número de Prestações:          12,00     informado",
                          "Taxa de Juros.......:      1,0002100%    calculado", "Total a Prazo.......:       1.066,20     informado",
                          "Cálculo impresso em 21.12.2026"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    ASSERT_EQ(f.launcher.opened.size(), 1u);
}

// Puts a last query in place without running the Price form. The ledger takes its figures from
// this file, so it must be written before PRICE_CC is called.
void price_query(CalcProgram& f, const char* text) { testing::write_file(f.dir / "temp" / "PRICE.CFG", text); }

TEST(PriceLedger, WithoutALastQueryItEndsOnItemA) {
    CalcProgram f;
    // Starts away from 1, so that the 1 found afterwards can only have been set by the routine.
    f.pub.OP7 = 2;
    PRICE_CC(f.prg);
    EXPECT_TRUE(f.backend.showed("Cadastre os dados na opção Juros, Tabela Price. Após retorne !"));
    EXPECT_EQ(f.pub.OP7, 1);
}

// Day 32 of month 13 is refused and the date is asked for again before the box where 'm' sends the
// ledger to the screen. No key follows, so the twelve months have to go by without one.
TEST(PriceLedger, InvalidDateAskedAgainThenTheScreenLedgerToTheEnd) {
    CalcProgram f;
    price_query(f, "     1000.00       88.85          12   1.0000000\x1A");
    f.inner.type("32132025");
    f.wait();
    f.inner.type("15012025");
    f.ch('m');
    PRICE_CC(f.prg);
    EXPECT_TRUE(f.backend.showed("Data invalida !"));
    EXPECT_TRUE(f.backend.showed("15.01.2025 Capital....R$           -1.000,00 +   devedor"));
    EXPECT_TRUE(f.backend.showed("15.02.2025 Juros......R$              -10,00 +   débito"));
    EXPECT_TRUE(f.backend.showed("15.02.2025 Prestação..R$               88,85 +    1/ 12"));
    EXPECT_NE(f.row(21).find("SALDO FINAL"), std::string::npos) << f.row(21);
    // The instalment of 88,85 is a little more than the exact 88,8487887. The excess of 0,0012 a
    // month, with its interest, grows to about 0,015 after twelve months, so the final balance is
    // in favour of the payer.
    EXPECT_NE(f.row(21).find("credor"), std::string::npos) << f.row(21);
    EXPECT_NE(f.row(19).find(" 12/ 12"), std::string::npos) << f.row(19);
}

// With 74 lines to a sheet the break must fall between months 31 and 32, and the remaining nine
// months need no other.
TEST(PriceLedger, FortyMonthsOnA4BreakBeforeMonth32) {
    CalcProgram f;
    f.pub.LI_NHAS = "74";
    price_query(f, "    10000.00      300.00          40   1.0000000\x1A");
    f.inner.type("31012024");
    f.ch('i');
    PRICE_CC(f.prg);
    const std::string rtf = f.file("jrsB0001.rtf");
    const auto page = rtf.find("\\page");
    ASSERT_NE(page, std::string::npos);
    EXPECT_LT(rtf.find(" 31/ 40"), page);
    EXPECT_GT(rtf.find(" 32/ 40"), page);
    EXPECT_EQ(rtf.find("\\page", page + 1), std::string::npos);
    // The two closing braces are the last bytes of the file: text written after them, or a group
    // left open, would spoil the RTF.
    EXPECT_EQ(rtf.substr(rtf.size() - 2), "}}");
    const std::string text = testing::pandoc_plain(f.dir / "temp" / "jrsB0001.rtf", "rtf");
    // One month after 31.01.2024 would be 31.02.2024. February has 29 days in that year, so the
    // two days left over carry the date to 02.03.2024. The savings statement has another rule and
    // stops at 29.02.2024. Month 1 adds 1 % of 10.000,00 and takes off 300,00, leaving 9.800,00.
    for (const char* s : {"CONTA-CORRENTE DE JUROS", "Data do Empréstimo: 31.01.2024", "Folha    2",
                          "02.03.2024 Juros...........           100,00 -        10.100,00 -",
                          "02.03.2024 Prestação  1/ 40           300,00 +         9.800,00 -"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
}

TEST(SacScreens, SolverFileAndLedgerEndingOnZero) {
    CalcProgram f;
    fields(f, {"1000", "1", "10"});
    f.ch('i');
    SAC_CL(f.prg);
    // The rate of 1 % is stored times 100, and the term comes before it. The Price file keeps its
    // rate as typed, so the two files cannot be read in the same way.
    EXPECT_EQ(f.file("SAC.CFG"), "     1000.00          10 100.0000000\x1A");
    EXPECT_TRUE(f.backend.showed("Primeira Prestação R$:        110,00"));
    EXPECT_TRUE(f.backend.showed("Última Prestação R$:        101,00"));
    // The screen writes this total without the thousands point that the report below has in
    // 1.055,00.
    EXPECT_TRUE(f.backend.showed("Total a Prazo:       1055,00"));
    const std::string text = testing::pandoc_plain(f.dir / "temp" / "jrsC0001.rtf", "rtf");
    for (const char* s : {"CÁLCULO DA PRESTAÇÃO E SOMA", "SAC-Sistema de Amortização Constante", "Primeira Prestação R$:",
                          "110,00", "Última Prestação R$:", "101,00", "1.055,00"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;

    // A second program with its own folder, so the ledger reads the query written here and not the
    // one the solver has just stored.
    CalcProgram g;
    testing::write_file(g.dir / "temp" / "SAC.CFG", "     1000.00          10 100.0000000\x1A");
    g.inner.type("01032025");
    g.field("");
    g.field("");
    g.field("");
    g.ch('m');
    SAC_CC(g.prg);
    EXPECT_TRUE(g.backend.showed("01.04.2025 Saldo......R$             -900,00 =   devedor"));
    EXPECT_NE(g.row(21).find("SALDO FINAL"), std::string::npos);
    EXPECT_EQ(g.at(21, 30, 16), "            0,00") << g.row(21);
    EXPECT_EQ(g.at(21, 49, 9), "         ") << "a zero balance has no word";
}

// A loan date that is no date is asked again alone: the ledger is made of the capital,
// rate and months typed with it, not of the last query the form proposed.
TEST(SacScreens, AnInvalidLedgerDateIsAskedAgainKeepingTheTypedValues) {
    CalcProgram f;
    // The stored query differs from the typed one in all three values, so a mix-up would show:
    // 2.500,00 at 0,85 % over 24 months would begin with interest of 21,25 and an instalment of
    // 125,42.
    testing::write_file(f.dir / "temp" / "SAC.CFG", "     2500.00          24  85.0000000\x1A");
    f.inner.type("31022025");
    fields(f, {"1000", "1", "10"});
    f.wait();
    // Only the date is scripted after the notice. If the form asked for the three values again,
    // the 'm' would be typed into one of them and the ledger would not start.
    f.inner.type("01032025");
    f.ch('m');
    SAC_CC(f.prg);
    EXPECT_TRUE(f.backend.showed("Data invalida !"));
    // Month 1 of 1.000,00 at 1 % in 10 months: interest 10,00, instalment 100,00 + 10,00.
    EXPECT_TRUE(f.backend.showed("01.04.2025 Juros......R$              -10,00 +   débito"));
    EXPECT_TRUE(f.backend.showed("01.04.2025 Prestação..R$              110,00 +    1/ 10"));
    EXPECT_TRUE(f.backend.showed("01.04.2025 Saldo......R$             -900,00 =   devedor"));
    EXPECT_NE(f.row(19).find(" 10/ 10"), std::string::npos) << f.row(19);
    EXPECT_EQ(f.at(21, 30, 16), "            0,00") << f.row(21);
}

// The same missing term is refused with different words: the solver speaks of insufficient data,
// the ledger asks for the three variables. Neither may divide the capital by a term of zero.
TEST(SacScreens, RefusalsAndTheZeroTermOfTheLedger) {
    CalcProgram f;
    fields(f, {"1000", "1", ""});
    f.wait();
    f.wait();
    f.key(Key::Esc);
    SAC_CL(f.prg);
    EXPECT_TRUE(f.backend.showed("Dados insuficientes para o Cálculo."));
    EXPECT_FALSE(f.exists("SAC.CFG"));

    CalcProgram g;
    g.inner.type("01032025");
    fields(g, {"1000", "1", "0"});
    g.wait();
    g.wait();
    g.key(Key::Esc);
    SAC_CC(g.prg);
    EXPECT_TRUE(g.backend.showed("Informe as três variáveis !"));
}

// The single deposit looks for the term and marks it on row 6; the monthly one looks for the rate.
// Twelve deposits of 100,00, each with interest from its own month on, make 1.280,93 at 1 %. The
// search stops close to that rate, not on it, and the file keeps the 0.9999100 found while the
// screen rounds it to 0,9999%.
TEST(DepositScreens, SingleAndMonthlySearches) {
    CalcProgram f;
    fields(f, {"", "1", "1000", "1126,83!"});
    f.ch('s');
    CAP_FUT(f.prg);
    EXPECT_EQ(f.file("CAP_FUT.CFG"), "     1000.00     1126.83       12.00   1.0000000\x1A");
    EXPECT_EQ(f.at(6, 32, 12), ">>>>>>>>>>>>");

    CalcProgram g;
    fields(g, {"12", "", "100", "1280,93!"});
    g.ch('i');
    CAP_MEN(g.prg);
    EXPECT_EQ(g.file("cap_men.CFG"), "      100.00     1280.93       12.00   0.9999100\x1A");
    EXPECT_TRUE(g.backend.showed("0,9999%"));
    const std::string text = testing::pandoc_plain(g.dir / "temp" / "jrsM0001.rtf", "rtf");
    for (const char* s : {"VALOR FUTURO DE UMA APLICAÇÃO MENSAL", "Aplicação mensal", "Número de meses", "calculado"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

TEST(DepositScreens, Refusals) {
    struct Case { const char* name; bool monthly; std::vector<const char*> typed; const char* notice; };
    // Exactly three values must be given, so four are refused just as two are. The second row has
    // three, but a capital that earns 1 % a month cannot end equal to where it began.
    const Case cases[] = {
        {"all four", false, {"12", "1", "1000", "1126,83!"}, "Cadastre somente três das quatro variáveis !"},
        {"final equal to the initial", false, {"", "1", "1000", "1000"}, "Os dados são inconsistentes !"},
        {"two values, single", false, {"", "1", "1000", ""}, "Cadastre três das quatro variáveis !"},
        {"two values, monthly", true, {"", "1", "100", ""}, "Cadastre três das quatro variáveis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProgram f;
        for (const char* v : c.typed) f.field(v);
        f.wait();
        f.key(Key::Esc);
        (c.monthly ? CAP_MEN : CAP_FUT)(f.prg);
        EXPECT_TRUE(f.backend.showed(c.notice));
        // The two calculators store their queries under different names, so the name has to follow
        // the routine that was run.
        EXPECT_FALSE(f.exists(c.monthly ? "cap_men.CFG" : "CAP_FUT.CFG"));
    }
}

// The date for the statement is asked for only after 'i', so it stands behind that key in the
// script and not among the form's answers.
TEST(SavingsScreen, ResultsFileAndStatement) {
    CalcProgram f;
    fields(f, {"12", "1000", "100", "0,5", "1"});
    f.ch('i');
    f.inner.type("31012024");
    CAP_MEN2(f.prg);
    // This file has five columns, and its two rates have four decimals where the other calculators
    // use seven.
    EXPECT_EQ(f.file("CAP_MEN2.CFG"), "     1000.00      100.00          12      0.5000      1.0000\x1A");
    EXPECT_TRUE(f.backend.showed("Acumulado em  12 meses........:"));
    // The figures hang together: 11,32 is the 0,5 % earned on 2.264,97, and divided by 1,126825,
    // the update of 1 % over twelve months, it gives 10,05. The same factor is shown as 12,6825%.
    EXPECT_TRUE(f.backend.showed("2.264,97"));
    EXPECT_TRUE(f.backend.showed("11,32"));
    EXPECT_TRUE(f.backend.showed("10,05"));
    EXPECT_TRUE(f.backend.showed("12,6825%"));
    const std::string text = testing::pandoc_plain(f.dir / "temp" / "jrsY0001.rtf", "rtf");
    // A month without a day 31 takes its last day, and the next one goes back to 31: 29.02.2024,
    // 31.03.2024, 30.04.2024. Counting from the date just shortened would give 29.03.2024 instead.
    for (const char* s : {"SIMULAÇÃO DE UMA APLICAÇÃO", "31.01.2024", "29.02.2024", "31.03.2024", "30.04.2024", "31.01.2025",
                          "2.264,97", "Atualização acumulada no período"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    // Twelve months from 31.01.2024 end on 31.01.2025, and 2025 has no 29 February.
    EXPECT_EQ(text.find("29.02.2025"), std::string::npos);
}

TEST(SavingsScreen, InitialFromMonthlyAndTheUpdateRefusal) {
    CalcProgram f;
    fields(f, {"12", "", "100", "0,5", "0"});
    f.ch('s');
    CAP_MEN2(f.prg);
    EXPECT_EQ(f.file("CAP_MEN2.CFG").substr(0, 24), "      100.00      100.00");
}

TEST(CoefScreen, AnnualSourceAndTheHtmlReport) {
    CalcProgram f;
    // The office name is held in code page 850 and the page is written in Windows-1252, so the
    // accented letter must arrive as the byte F3. It is set before the run because the report
    // takes it from there.
    f.pub.MINDICENN = platform::cp850("Escritório Modelo");
    // Both an annual and a monthly rate are typed, and the annual one is the source: 1,12 to the
    // power 1/12 gives 0,9488793 % a month, and the 5 is dropped. The 45 days become 30.
    fields(f, {"12", "5", "", "45"});
    f.ch('i');
    COEF(f.prg);
    EXPECT_TRUE(f.backend.showed("Cálculo a partir dos Juros Anuais de   12.0000000 %"));
    EXPECT_TRUE(f.backend.showed("0,9488793"));
    EXPECT_TRUE(f.backend.showed("1,0094888"));
    const std::string html = f.file("jrsE0001.htm");
    EXPECT_NE(html.find("EQUIVAL\xCA" "NCIA DA TAXA DE JUROS"), std::string::npos);
    EXPECT_NE(html.find("C\xE1lculo a partir dos Juros Anuais de   12.0000000 %"), std::string::npos);
    EXPECT_NE(html.find("Juros Di\xE1rios"), std::string::npos);
    EXPECT_NE(html.find("Dias no M\xEAs"), std::string::npos);
    // The tag marks on both sides hold the width to twelve characters, and the number has a
    // decimal point here where the screen shows a comma.
    EXPECT_NE(html.find(">   0.9488793<"), std::string::npos);
    EXPECT_NE(html.find(">          30<"), std::string::npos);
    EXPECT_NE(html.find("Escrit\xF3rio Modelo"), std::string::npos);
}

TEST(CoefScreen, NoRateAndNegativeRate) {
    // Without a rate there is nothing to convert, while a negative one is data that is refused, so
    // each has its own notice.
    for (const char* rate : {"", "-1"}) {
        CalcProgram f;
        fields(f, {rate, "", "", ""});
        f.wait();
        f.wait();
        f.key(Key::Esc);
        COEF(f.prg);
        EXPECT_TRUE(f.backend.showed(*rate ? "Os juros não podem ser negativos !" : "Dados insuficientes para o Cálculo."));
    }
}

TEST(GaussScreen, ResultsFileAndSchedule) {
    CalcProgram f;
    // The empty last answer is the date, which then takes its default of 01.01.2010, so the first
    // month of the schedule falls on 01.02.2010.
    fields(f, {"10000", "12", "12", ""});
    f.wait();
    f.wait();
    f.ch('s');
    GAUSS(f.prg);
    EXPECT_EQ(f.file("GAUSS.CFG"), "    10000.00          121200.000000001.01.2010\x1A");
    EXPECT_EQ(f.at(8, 11, 32), "Taxa de Juros: 12,0000%  ao ano;") << "the sign follows the rate";
    EXPECT_TRUE(f.backend.showed("886,57"));
    // Twelve instalments of 886,57 make 10.638,84, of which 638,84 is interest. Divided by 1 + 2 +
    // ... + 12 = 78 this gives 8,19025641. Rounded to 8,19 and multiplied by 78 again it is
    // 638,82, and the two cents lost turn up in the 10.000,02 of capital repaid.
    EXPECT_TRUE(f.backend.showed("8,19025641"));
    EXPECT_TRUE(f.backend.showed("638,82"));
    EXPECT_TRUE(f.backend.showed("10.000,02"));
    const std::string txt = f.file("gauss.txt");
    EXPECT_NE(txt.find("     Prestacao mensal R$        886,57"), std::string::npos);
    EXPECT_NE(txt.find("01.02.2010 Juros"), std::string::npos);
    // For comparison the text also holds the instalment by compound interest at 1 % a month,
    // 888,49, whose twelve payments before rounding add up to 10.661,85.
    EXPECT_NE(txt.find("888,49"), std::string::npos);
    EXPECT_NE(txt.find("10.661,85"), std::string::npos);
    ASSERT_EQ(f.launcher.opened.size(), 1u);
}

// Esc at the second field ends the form, yet the capital already typed is stored, so an abandoned
// form also replaces the last query.
TEST(GaussScreen, EscStillWritesTheLastQueryAndZeroTermIsRefused) {
    CalcProgram f;
    f.field("5000");
    f.key(Key::Esc);
    GAUSS(f.prg);
    EXPECT_EQ(f.file("GAUSS.CFG").substr(0, 12), "     5000.00");

    CalcProgram g;
    fields(g, {"10000", "12", "0", ""});
    g.wait();
    g.wait();
    g.key(Key::Esc);
    GAUSS(g.prg);
    EXPECT_TRUE(g.backend.showed("Informe as três variáveis !"));
}

}  // namespace
}  // namespace trq
