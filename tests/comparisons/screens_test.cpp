// The four tools on the memory console: their input dialogs, the viewed text and the
// menu that moves the months, the action menus, and each report read back by pandoc.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comparisons/comparisons.h"
#include "indices/browse/browse_program.h"
#include "platform/text/cp850.h"
#include "shared/index_choice.h"
#include "tests/comparisons/comparative_steps.h"
#include "tests/comparisons/index_rows.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using indices::Col;
using platform::Key;
using platform::Month;
using testing::BrowseProgram;
using testing::key;
using testing::kNoticeOver;

// Binary mode keeps the CRLF line ends and the CP850 letters as they were written, so callers
// convert with `cp850_to_utf8` before searching for accented text. A file that cannot be opened
// gives an empty string, and a missing output then shows up as a failed search.
std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Texts placed at their columns on one row, blanks between them.
std::string at_cols(std::initializer_list<std::pair<std::size_t, std::string>> pieces) {
    std::string row;
    for (const auto& [col, text] : pieces) {
        // The maximum keeps `resize` from cutting text already placed; a piece whose column is
        // already passed is simply appended. In the IGP-DI line the label runs from 3 to 16, two
        // blanks lead to the figure at 18, and that ends at 34, four blanks before the factor at
        // 38. Columns count bytes, so pieces before the last must be plain ASCII.
        row.resize(std::max(row.size(), col), ' ');
        row += text;
    }
    return row;
}

std::string pandoc(const fs::path& p) {
    // Without `--wrap=none` pandoc would break long paragraphs into lines, and a search for a
    // whole sentence could miss it at a break. The quotes keep a path with blanks in one argument.
    return testing::run_command("pandoc -f rtf -t plain --wrap=none '" + p.string() + "'");
}

using comparisons::steps::enter;
using comparisons::steps::table_2020;
using comparisons::steps::type_conditions;
using comparisons::steps::type_savings;

// The keys of the whole session are queued first, because `JUROS1` runs the dialog, the views and
// the menus in a single call. Two moves of one month are needed to bring the start from 01.2020 to
// the end, 03.2020.
TEST(ComparativeScreen, MovingTheStartUntilItEqualsTheEndEndsTheTool) {
    BrowseProgram f;
    f.open_tables(table_2020());
    type_conditions(f);
    f.keys({key(Key::Esc)});          // the first view
    f.type("A");                      // start 02.2020
    f.keys({key(Key::Esc)});          // the second view
    f.type("A");                      // start 03.2020 = end
    JUROS1(f.prg, {});
    EXPECT_TRUE(f.showed("Mes/ano do vencimento:"));
    EXPECT_TRUE(f.showed("Computar Juros Compensatórios (S/N)"));
    EXPECT_TRUE(f.showed("Pesquisa prejudicada. Mês/ano inicial = mês/ano final ..."));
    EXPECT_TRUE(f.showed("Avançar um mês na data inicial (vencimento);"));
    // The viewer shows the text file of each pass from its first line.
    EXPECT_TRUE(f.showed("Vencimento....: 01.01.2020"));
    // `showed` looks back over the whole run, so the first view still counts after the second has
    // replaced it on the screen.
    EXPECT_TRUE(f.showed("Vencimento....: 01.02.2020"));
    EXPECT_TRUE(f.showed("Pressione ↑ ↓ PgUp, PgDn para rolar o texto ou <Esc> para Sair."));
    // The text of the last pass: from 02.2020, one month of interest.
    const std::string text = platform::cp850_to_utf8(file_text(f.dir.path() / "temp" / "COMPARA.TXT"));
    // The move to 03.2020 is refused before another text is written, so the file still holds the
    // pass that starts at 02.2020.
    EXPECT_NE(text.find("Vencimento....: 01.02.2020"), std::string::npos) << text;
    // Simple interest of 1 % over the one month left, 02.2020 to 03.2020, gives 1,01; a start
    // month that had not moved would give 1,02.
    EXPECT_NE(text.find("Juros Comp.   Simples,  Taxa  1,0000%, a contar de: 02.2020 Fator:   1,0100"), std::string::npos) << text;
    EXPECT_NE(text.find("IGP-DI/FGV───    1,01000000"), std::string::npos) << text;
    EXPECT_NE(text.find("MISTO+MEDIA──"), std::string::npos);
    EXPECT_NE(text.find("1.010,00"), std::string::npos);
    EXPECT_NE(text.find("1.020,10"), std::string::npos);   // 1.010,00 x 1,01
    // A series without figures keeps its line, with the notice set 43 blanks after the label in
    // place of the numbers.
    EXPECT_NE(text.find("BTN/TR───────" + std::string(43, ' ') + "não disponível !"), std::string::npos)
        << text;
    // No report was asked for on the menu, so nothing may have been handed to the launcher.
    EXPECT_TRUE(f.launcher.opened.empty());
}

// The key hint of the menu bar is not left showing around the tool's own.
TEST(ComparativeScreen, TheKeyHintReplacesTheMenuBarsHint) {
    BrowseProgram f;
    f.open_tables(table_2020());
    // This hint takes columns 1 to 29 of row 23, longer than the tool's own, so a tool that wrote
    // its text without blanking the rest would leave a tail behind.
    f.con.say(23, 1, "<Enter>=Seleciona; <ESC>=Menu", "w/b");
    f.keys({key(Key::Esc)});
    JUROS1(f.prg, {});
    // Stops the test here if no screen was captured, since the next line reads the first one.
    ASSERT_FALSE(f.backend.at_event.empty());
    // The 14 characters of the hint and 18 blanks make up the 32 columns compared, which cover the
    // longer hint completely.
    EXPECT_EQ(BrowseProgram::text_of(f.at(0), 23, 0, 32), "  <Esc> = Menu" + std::string(18, ' '));
}

// A move of the menu leaves the tool's title on row 1 for the next view and menu; the
// rows the tool found (the main menu bar) come back only when it ends.
TEST(ComparativeScreen, TheTitleStaysOnRowOneAfterEveryMove) {
    const std::string bar = platform::cp850(" Planilha   Tabela de Indices   Juros   Utilitários   Sair");
    // A fresh program for each move keeps the title left by one move from hiding its loss in
    // another.
    for (const char* move : {"A", "B", "C", "D"}) {
        SCOPED_TRACE(move);
        BrowseProgram f;
        f.open_tables(table_2020());
        // The bar has to be on row 1 before the tool starts, because the last check expects the
        // tool to put back the row it found.
        f.con.say(1, 0, bar);
        type_conditions(f);
        f.keys({key(Key::Esc)});   // the first view
        f.type(move);
        f.keys({key(Key::Esc)});   // the view of the moved months
        f.type("F");
        JUROS1(f.prg, {});
        // One screen is captured for each wait for a key. The last two keys are the Esc of the
        // second view and the F of its menu, so the last two screens are that view and that menu.
        const std::size_t n = f.backend.at_event.size();
        // The sizes are unsigned, so with fewer than two screens `n - 2` would wrap to a huge
        // index.
        ASSERT_GE(n, 2U);
        for (std::size_t i : {n - 2, n - 1}) {
            const std::string row = BrowseProgram::row_of(f.at(i), 1);
            EXPECT_NE(row.find("Atualização Comparativa"), std::string::npos) << row;
            EXPECT_EQ(row.find("Planilha"), std::string::npos) << row;
        }
        // Read from the console after the tool has returned, not from a captured screen. The first
        // 20 columns are plain ASCII, so the text needs no conversion to CP850.
        EXPECT_EQ(BrowseProgram::row_of(f.con.screen(), 1).substr(0, 20), " Planilha   Tabela d");
    }
}

TEST(ComparativeScreen, ImprimirWritesTheComparisonAsAReport) {
    BrowseProgram f;
    f.open_tables(table_2020());
    type_conditions(f);
    f.keys({key(Key::Esc)});
    // E prints and ends the tool, so no further key is queued.
    f.type("E");
    JUROS1(f.prg, {});
    // The report takes the first free number in an empty temp folder. `ARQ` keeps the path with a
    // backslash, while the test opens the same file through `f.dir`.
    EXPECT_EQ(f.pub.ARQ, "temp\\comp0001.rtf");
    const std::string text = pandoc(f.dir.path() / "temp" / "comp0001.rtf");
    EXPECT_NE(text.find("ATUALIZAÇÃO COMPARATIVA"), std::string::npos) << text;
    EXPECT_NE(text.find("Atualizado até:  01.03.2020"), std::string::npos) << text;
    EXPECT_NE(text.find("Sem Juros Moratórios."), std::string::npos);
    // The report fills the label with hyphens where the text file uses the line-drawing character,
    // so the two outputs need different search texts.
    EXPECT_NE(text.find("IGP-DI/FGV---"), std::string::npos);
    EXPECT_NE(text.find("1,02010000"), std::string::npos);   // 102,01 / 100
    // The factor 1,02 is simple interest of 1 % for the two months from 01.2020 to 03.2020,
    // applied to the value already corrected by the index.
    EXPECT_NE(text.find("1.040,50"), std::string::npos);     // 1.020,10 x 1,02 = 1.040,502
    EXPECT_NE(text.find("ÍNDICE DA POUPANÇA COM EXPURGOS:"), std::string::npos);
    EXPECT_NE(text.find("Os expurgos não afetam este cálculo."), std::string::npos);
    ASSERT_EQ(f.launcher.opened.size(), 1U);
}

// C and D move the end month each pass uses, and `MDATA2` takes it.
TEST(ComparativeScreen, TheEndMonthMovesWithCAndD) {
    BrowseProgram f;
    f.open_tables(table_2020());
    type_conditions(f);
    f.keys({key(Key::Esc)});
    f.type("D");                      // end 02.2020
    f.keys({key(Key::Esc), key(Key::Esc)});   // the view, then Esc on the menu ends the tool
    JUROS1(f.prg, {});
    EXPECT_EQ(f.pub.MDATA2, "02.2020");
    const std::string text = platform::cp850_to_utf8(file_text(f.dir.path() / "temp" / "COMPARA.TXT"));
    EXPECT_NE(text.find("Atualizado até: 01.02.2020"), std::string::npos) << text;
    // With the end at 02.2020 one month of correction is left, 101 / 100, and the interest on the
    // next line also falls from 1,02 to 1,01.
    EXPECT_NE(text.find("IGP-DI/FGV───    1,01000000"), std::string::npos) << text;
    EXPECT_NE(text.find("a contar de: 01.2020 Fator:   1,0100"), std::string::npos) << text;
    EXPECT_TRUE(f.launcher.opened.empty());
}

// Moratory interest by the accumulated Selic: the column is rebuilt for the end month
// and read at the moratory start month. SELIC(02/2020) = 1, SELIC(01/2020) = 1 + 0,5; the
// corrected 1.020,10 x 1,015 = 1.035,4015.
TEST(ComparativeScreen, TheSelicKindReadsTheAccumulatedColumnAtTheMoratoryStart) {
    BrowseProgram f;
    indices::IndexTable rows = table_2020();
    // The same 0,5 in every month makes the accumulated figure depend on the distance between the
    // moratory start and the end month, so reading the column at the wrong month changes the
    // result.
    for (auto& r : rows) r.set(Col::VAR_SELIC, 0.5);
    f.open_tables(rows);
    // The dialog is typed here answer by answer because it takes the Selic kind of moratory
    // interest. A month fills its field with six digits and needs no Enter; the value 1000 is
    // shorter than its field and does.
    f.type("012020");
    f.type("032020");
    f.type("1000");
    enter(f);
    f.type("NE");
    enter(f);
    f.type("NN");
    // The notice about adjusting the Selic table comes before the view, so its end is queued ahead
    // of the Esc that closes the view.
    f.keys({kNoticeOver, key(Key::Esc)});
    f.type("F");
    JUROS1(f.prg, {});
    EXPECT_TRUE(f.showed("Ajustando a Tabela Selic para o vencimento 03.2020"));
    const std::string text = platform::cp850_to_utf8(file_text(f.dir.path() / "temp" / "COMPARA.TXT"));
    EXPECT_NE(text.find("Juros Moratórios = Taxa Selic Acum. a contar de: 01.2020    Fator:   1,0150"), std::string::npos)
        << text;
    EXPECT_NE(text.find("1.035,40"), std::string::npos) << text;
}

// 06/1994 to 07/1994: IGP-DI 2,5 to 0,001 (10 %), IGP-M 1 to 0,0008 (120 %) across the Real.
indices::IndexTable table_1994() {
    // Eight months, 05/1994 to 12/1994. The last one matters to the test that clips a later final
    // month, and May gives the test that moves the initial month a place to start.
    indices::IndexTable rows = testing::month_range(Month(1994, 5), 8);
    for (auto& r : rows) r.set(Col::CONVERSAO, 1.0);
    comparisons::testing_rows::put(rows, '2', Month(1994, 5), 2.0);
    comparisons::testing_rows::put(rows, '2', Month(1994, 6), 2.5);
    // Across the change of currency the values are brought together with 2750: 0,001 x 2750 / 2,5
    // = 1,1, and for the other series 0,0008 x 2750 / 1 = 2,2.
    comparisons::testing_rows::put(rows, '2', Month(1994, 7), 0.001);
    comparisons::testing_rows::put(rows, '3', Month(1994, 6), 1.0);
    comparisons::testing_rows::put(rows, '3', Month(1994, 7), 0.0008);
    return rows;
}

TEST(VariationScreen, TheTextTheChartAndTheReport) {
    BrowseProgram f;
    f.open_tables(table_1994());
    // The variation tests share this order: open the tables, run `PESQIND`, queue the keys, then
    // call `LEVANT2`.
    PESQIND(f.prg);
    f.type("061994");
    f.type("071994");
    f.keys({kNoticeOver, key(Key::Esc)});
    f.type("E");
    LEVANT2(f.prg, {});
    const std::string text = platform::cp850_to_utf8(file_text(f.dir.path() / "temp" / "lev.txt"));
    EXPECT_NE(text.find("Variação dos Índices de: 01.06.1994 a 01.07.1994"), std::string::npos) << text;
    EXPECT_TRUE(f.showed("Variação dos Índices de: 01.06.1994 a 01.07.1994"));
    EXPECT_TRUE(f.showed("Índice                 Variação     Fator de Atualização"));
    // The percentage includes the change of currency but the factor is the plain quotient of the
    // two values, 0,001 / 2,5 = 0,0004. With just two series holding figures, one is marked as the
    // smallest and the other as the largest.
    EXPECT_NE(text.find(at_cols({{3, "IGP-DI/FGV___"}, {18, "        10,0000%"}, {38, "   0,00040000"}, {54, "Menor"}})),
              std::string::npos) << text;
    EXPECT_NE(text.find(at_cols({{3, "IGP-M/FGV____"}, {18, "       120,0000%"}, {38, "   0,00080000"}, {54, "Maior"}})),
              std::string::npos) << text;
    EXPECT_NE(text.find("(c)"), std::string::npos);
    // The chart: 60 blocks for the largest, 5 for 10 % of 120 %.
    std::string bar60, bar5;
    // The file was converted to UTF-8, where the block takes several bytes, so the bar is built by
    // appending strings rather than by repeating a char.
    for (int i = 0; i < 60; ++i) bar60 += "▄";
    for (int i = 0; i < 5; ++i) bar5 += "▄";
    // The line end right after the bar fixes its length; without it a longer bar would match too.
    EXPECT_NE(text.find("   IGP-M/FGV____ " + bar60 + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   IGP-DI/FGV___ " + bar5 + "\r\n"), std::string::npos) << text;

    ASSERT_EQ(f.pub.ARQ, "temp\\lev0001.rtf");
    // The frame of the RTF is compared as raw bytes, since pandoc gives back just the text and
    // would hide a change in the header.
    const std::string bytes = file_text(f.dir.path() / "temp" / "lev0001.rtf");
    const std::string header =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fprq1\\fcharset0 Courier "
        "New;}}{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Msftedit 5.41.15.1515;}\\viewkind4\\uc1\\pard\\li568"
        "\\lang1033\\f0\\fs20  \\f1\\fs16\\par\r\n";
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    // The file has to end on the closing braces, with no line end after them.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "}}");
    const std::string rtf = pandoc(f.dir.path() / "temp" / "lev0001.rtf");
    EXPECT_NE(rtf.find("Variação dos índices de: 01.06.1994 a 01.07.1994"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("Moeda em 01.06.1994 CR$; Moeda em 01.07.1994 R$"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("O Fator de Atualização já computa as conversões monetárias."), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("2.750"), std::string::npos);
    EXPECT_NE(rtf.find("(c) Índices, inicial e final, não disponíveis."), std::string::npos) << rtf;
    // The report draws its chart with the letter x, again 60 of them for the largest variation.
    EXPECT_NE(rtf.find(std::string(60, 'x')), std::string::npos);
    ASSERT_EQ(f.launcher.opened.size(), 1U);
}

// The help keys' viewer routine turns insert mode on when a text opens; leaving the tool
// with it still on would make every later form refuse to type over a proposed value.
TEST(VariationScreen, TheViewerLeavesTheInsertModeAsItFoundIt) {
    BrowseProgram f;
    f.open_tables(table_1994());
    PESQIND(f.prg);
    f.type("061994");
    f.type("071994");
    f.keys({kNoticeOver, key(Key::Esc)});
    f.type("F");
    LEVANT2(f.prg, [&f](platform::ViewerMode mode, int, int) {
        // Stands in for the viewer routine at the moment a text opens. The `Default` answer leaves
        // the keys to the viewer itself, so the queued Esc still closes it.
        if (mode == platform::ViewerMode::Init) f.con.set_insert(true);
        return platform::ViewerAnswer::Default;
    });
    // Proves that the view did open; without it the next check could pass with insert mode never
    // having been turned on.
    EXPECT_TRUE(f.showed("Variação dos Índices de: 01.06.1994 a 01.07.1994"));
    EXPECT_FALSE(f.con.insert());
}

TEST(VariationScreen, MovingTheInitialMonthOntoTheFinalEndsTheTool) {
    BrowseProgram f;
    f.open_tables(table_1994());
    PESQIND(f.prg);
    f.type("051994");
    f.type("071994");
    f.keys({kNoticeOver, key(Key::Esc)});
    f.type("A");                      // 06.1994
    // A notice comes before each view, so both passes need their own `kNoticeOver`. None is queued
    // after the second A, because equal months end the tool without a third view.
    f.keys({kNoticeOver, key(Key::Esc)});
    f.type("A");                      // 07.1994 = final
    LEVANT2(f.prg, {});
    EXPECT_TRUE(f.showed("Variação dos Índices de: 01.05.1994 a 01.07.1994"));
    EXPECT_TRUE(f.showed("Variação dos Índices de: 01.06.1994 a 01.07.1994"));
    EXPECT_TRUE(f.showed("Pesquisa prejudicada. Mês/ano inicial = mês/ano final ..."));
    EXPECT_TRUE(f.launcher.opened.empty());
}

TEST(VariationScreen, AFinalMonthPastTheTableIsClippedToItsLastMonth) {
    BrowseProgram f;
    f.open_tables(table_1994());
    PESQIND(f.prg);
    f.type("061994");
    // There are two notices here: the adjustment of the final month, and then the one that
    // precedes the view in the other variation tests.
    f.keys({key(Key::Enter), kNoticeOver, kNoticeOver, key(Key::Esc)});   // the proposed 12.2026
    f.type("F");
    LEVANT2(f.prg, {});
    EXPECT_TRUE(f.showed("MÊS/ANO FINAL ajustado ao último MÊS/ANO cadastrado !"));
    const std::string text = platform::cp850_to_utf8(file_text(f.dir.path() / "temp" / "lev.txt"));
    EXPECT_NE(text.find("01.06.1994 a 01.12.1994"), std::string::npos) << text;
    EXPECT_TRUE(f.launcher.opened.empty());
}

TEST(SavingsScreen, TheBalancesTheActionMenuAndTheStatement) {
    BrowseProgram f;
    // An empty index table is enough, since the savings figures checked below come out without
    // one.
    f.open_tables({});
    type_savings(f);
    EXPECT_NO_THROW(f.type("I"));
    PERDAS(f.prg);
    EXPECT_TRUE(f.showed("Aniversário da poupança:"));
    // The day typed as the anniversary is joined to the months of the two losses, 06.1987 and
    // 01.1989; the next savings test types 5 and finds 05.06.1987.
    EXPECT_TRUE(f.showed("em 10.06.1987  Cz$"));
    EXPECT_TRUE(f.showed("em 10.01.1989  Cz$"));
    EXPECT_TRUE(f.showed(" Alterar dados  "));
    EXPECT_EQ(f.pub.LI_NHAS, "74");
    ASSERT_EQ(f.pub.ARQ, "temp\\perd0001.rtf");
    const std::string text = pandoc(f.dir.path() / "temp" / "perd0001.rtf");
    EXPECT_NE(text.find("DEMONSTRATIVO DAS PERDAS DA POUPANÇA"), std::string::npos) << text;
    EXPECT_NE(text.find("Saldo líquido da conta em 10.06.1987"), std::string::npos) << text;
    EXPECT_NE(text.find("Remuneração creditada:"), std::string::npos);
    EXPECT_NE(text.find("66,90"), std::string::npos);
    ASSERT_EQ(f.launcher.opened.size(), 1U);
}

TEST(SavingsScreen, AllBalancesZeroShowNoMenuAndEscLeaves) {
    BrowseProgram f;
    f.open_tables({});
    f.type("5");
    enter(f);
    f.keys({key(Key::Esc)});
    PERDAS(f.prg);
    EXPECT_TRUE(f.showed("em 05.06.1987  Cz$"));
    EXPECT_FALSE(f.showed(" Alterar dados  "));
    // Leaving without balances must not create a statement, not even an empty file.
    EXPECT_TRUE(fs::is_empty(f.dir.path() / "temp"));
}

// A text file that cannot be written is never viewed: an older one would pass for the
// new result.
TEST(ComparativeScreen, ATextThatCouldNotBeWrittenIsNotViewed) {
    BrowseProgram f;
    f.open_tables(table_2020());
    // A directory with the name of the text file makes opening it for writing fail, whatever
    // rights the test runs with.
    fs::create_directory(f.dir.path() / "temp" / "COMPARA.TXT");
    type_conditions(f);
    // No keys are queued for a view or a menu, as the tool is expected to end after the failed
    // write.
    JUROS1(f.prg, {});
    EXPECT_FALSE(f.showed("PgUp, PgDn para rolar o texto"));
    EXPECT_FALSE(f.showed(" E Imprimir "));
    EXPECT_TRUE(f.launcher.opened.empty());
}

TEST(VariationScreen, ATextThatCouldNotBeWrittenEndsTheTool) {
    BrowseProgram f;
    f.open_tables(table_1994());
    PESQIND(f.prg);
    // Blocks the text file before `LEVANT2` runs, so the failure comes after both months have been
    // accepted.
    fs::create_directory(f.dir.path() / "temp" / "lev.txt");
    f.type("061994");
    f.type("071994");
    LEVANT2(f.prg, {});
    EXPECT_FALSE(f.showed("PgUp, PgDn para rolar o texto"));
    EXPECT_TRUE(f.launcher.opened.empty());
}

TEST(SavingsScreen, WithEveryNumberTakenTheStatementIsPerdasRtf) {
    BrowseProgram f;
    f.open_tables({});
    // Occupies perd0001.rtf to perd9999.rtf, which leaves no four-digit number free and forces the
    // name without a number.
    for (int n = 1; n <= 9999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "perd%04d.rtf", n);
        // The stream is a temporary and closes at the end of the statement, so the loop does not
        // hold thousands of files open.
        std::ofstream(f.dir.path() / "temp" / name).put('x');
    }
    type_savings(f);
    f.type("I");
    PERDAS(f.prg);
    EXPECT_EQ(f.pub.ARQ, "temp\\perdas.rtf");
    EXPECT_NE(pandoc(f.dir.path() / "temp" / "perdas.rtf").find("66,90"), std::string::npos);
}

indices::IndexTable table_fgts() {
    indices::IndexTable rows = testing::month_range(Month(2026, 9), 3);   // to 11/2026; 12/2026 missing
    // The rates stand in 10/2026 alone, and that is the month the screen and the report name,
    // although the table goes on to 11/2026.
    comparisons::testing_rows::at(rows, Month(2026, 10)).set(Col::JAM_3, 1.5);
    comparisons::testing_rows::at(rows, Month(2026, 10)).set(Col::JAM_6, 2.25);
    return rows;
}

TEST(FgtsScreen, TheUpdatedLossesAndTheReport) {
    BrowseProgram f;
    f.open_tables(table_fgts());
    f.type("3");
    f.type("100000");
    enter(f);
    f.type("100000");
    enter(f);
    f.type("I");
    JAM(f.prg);
    EXPECT_TRUE(f.showed("Cálculo das Perdas do FGTS"));
    EXPECT_TRUE(f.showed("Para optantes até 22/09/1971 a taxa de juros é de 6%, após 3% a.a.;"));
    EXPECT_TRUE(f.showed(at_cols({{10, "Valor atualizado em 10/2026, ref. JAN/1989 R$"}, {58, "        622,51"}})));
    EXPECT_TRUE(f.showed(at_cols({{10, "Valor atualizado em 10/2026, ref. ABR/1990 R$"}, {58, "      9.711,39"}})));
    EXPECT_TRUE(f.showed("Efetuar outro cálculo;")) << "the message of the first item, in CP850";
    ASSERT_EQ(f.pub.ARQ, "temp\\fgts0001.rtf");
    const std::string text = pandoc(f.dir.path() / "temp" / "fgts0001.rtf");
    EXPECT_NE(text.find("CÁLCULO DAS PERDAS DO FGTS"), std::string::npos) << text;
    EXPECT_NE(text.find("CÁLCULO VÁLIDO PARA 10/2026"), std::string::npos) << text;
    EXPECT_NE(text.find("Remuneração devida (+16,65%).. = 119,1950%"), std::string::npos) << text;
    EXPECT_NE(text.find("Remuneração devida (+44,80%).. = 45,1571%"), std::string::npos) << text;
    // The columns follow from one another: 219,20 - 187,91 = 31,29, and 31,29 x 19,894955 =
    // 622,51.
    EXPECT_NE(text.find("03/1989 219,20 187,91 31,29 19,894955 622,51"), std::string::npos) << text;
    EXPECT_NE(text.find("05/1990 45.157,08 246,60 44.910,48 0,216239 9.711,39"), std::string::npos) << text;
    // The total of the two updated losses, 622,51 + 9.711,39.
    EXPECT_NE(text.find("10.333,90"), std::string::npos) << text;
    ASSERT_EQ(f.launcher.opened.size(), 1U);
}

TEST(FgtsScreen, NothingToPrintLeavesNoFileBehind) {
    BrowseProgram f;
    f.open_tables(table_fgts());
    f.type("3");
    enter(f);
    enter(f);
    f.type("I");
    f.keys({kNoticeOver, key(Key::Esc)});
    JAM(f.prg);
    EXPECT_TRUE(f.showed("Não foram cadastrados os dados necessários !"));
    // The check for data has to come before the report file is left on disk.
    EXPECT_TRUE(fs::is_empty(f.dir.path() / "temp"));
    EXPECT_TRUE(f.launcher.opened.empty());
}

}  // namespace
}  // namespace trq
