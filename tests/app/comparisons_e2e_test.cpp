// The comparisons of the Utilitários menu in the real program on a pseudo-terminal, in a
// fresh installation directory with the delivered index table: item D updates a value
// by every series and prints it, item K computes the FGTS losses and prints them. Both
// reports are read back with pandoc and their figures checked against what Python works
// out (decimal) from the delivered TABELASB.DBF read with dbfread.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "e2e_steps.h"
#include "platform/text/clock.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;
using namespace e2e;

std::map<std::string, std::string> expected_figures(const fs::path& dir, const std::string& today_month) {
    const std::string cmd = std::string("/usr/bin/python3 '") + TRQ_READ_COMPARISONS + "' '" + dir.string() +
                            "' 01.2020 06.2020 1000 2 10 100000 100000 " + today_month + " 2>&1";
    std::map<std::string, std::string> m;
    std::istringstream in(run_command(cmd));
    for (std::string line; std::getline(in, line);) {
        // Splits at the first equals sign; a line without one, such as plain error text let in by
        // 2>&1, is dropped.
        const auto eq = line.find('=');
        if (eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return m;
}

// The report as pandoc reads it, each run of blanks made one (the layout's columns are
// blanks, which a reader may keep or fold).
std::string pandoc(const fs::path& p) {
    const std::string text = run_command("pandoc -f rtf -t plain --wrap=none '" + p.string() + "'");
    std::string out;
    // A blank is skipped only after a kept blank, so three in a row become one; line ends stay,
    // and the searches for a figure at the end of a line need them.
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
}

// The menu bar back after a tool of the Utilitários menu (Utilitários highlighted).
bool at_utilities(const PtySession& s) { return at_menu_bar(s, "Calculadora, Calendário, Data, Hora, Ajuda, Saída"); }

void comparative_update(PtySession& s) {
    s.send("U");
    ASSERT_TRUE(shows(s, " D Cálculo Comparativo "));
    s.send("D");
    ASSERT_TRUE(shows(s, "Mes/ano do vencimento:"));
    // The months go without Enter, while the amount and percentages below end with one.
    s.send("012020");
    ASSERT_TRUE(shows(s, "Mes/ano da atualização:"));
    s.send("062020");
    ASSERT_TRUE(shows(s, 24, "Informe o valor Original do Título ou Dívida"));
    s.send("1000\r");
    ASSERT_TRUE(shows(s, "Computar Juros Compensatórios (S/N)"));
    s.send("N");
    ASSERT_TRUE(shows(s, "Computar Juros Moratórios (S/N/E)"));
    s.send("N");
    ASSERT_TRUE(shows(s, "Computar Multa Moratória (S/N)"));
    s.send("S");
    ASSERT_TRUE(shows(s, "Percentagem da Multa Moratória:"));
    s.send("2\r");
    ASSERT_TRUE(shows(s, "Computar Honorários (S/N)"));
    s.send("S");
    ASSERT_TRUE(shows(s, "Percentagem dos Honorários:"));
    s.send("10\r");
    ASSERT_TRUE(shows(s, 24, "PgUp, PgDn para rolar o texto ou <Esc> para Sair."));
    // On the screen the series name is followed by drawn rule characters; the printed report,
    // checked later, has plain hyphens there.
    ASSERT_TRUE(shows(s, "IGP-DI/FGV───"));
    s.send(keys::Esc);
    ASSERT_TRUE(shows(s, " E Imprimir "));
    s.send("E");
    ASSERT_TRUE(end_notice(s, " Aguarde: Gerando "));
    ASSERT_TRUE(end_notice(s, " Aguarde: Abrindo "));
}

void fgts_losses(PtySession& s) {
    s.send("U");
    ASSERT_TRUE(shows(s, " K Perdas do FGTS "));
    s.send("K");
    ASSERT_TRUE(shows(s, "Juros Remuneratórios Creditados 3% ou 6% ?"));
    s.send("3");
    // The two amounts are typed ahead with no wait between them; the wait for the result menu
    // covers both.
    s.send("100000\r");
    s.send("100000\r");
    ASSERT_TRUE(shows(s, " Novo Cálculo "));
    s.send("I");
    ASSERT_TRUE(end_notice(s, " Aguarde: Gerando "));
    ASSERT_TRUE(end_notice(s, " Aguarde: Abrindo "));
}

TEST(ComparisonsEndToEnd, ComparativeUpdateAndFgtsLossesPrintTheFiguresOfTheDeliveredTable) {
    TempDir d;
    const fs::path dir = install(d);
    platform::SystemClock clock;
    const std::string today = clock.today().text();
    // Takes month and year from the date text: 15.03.2025 gives 03.2025.
    const auto expected = expected_figures(dir, today.substr(3, 7));
    ASSERT_GT(expected.count("comp.INDICE2"), 0U) << "the Python reader found no figures";
    const fs::path note = d.path() / "opened";
    PtySession s(with_opener(program_in(dir), d.path() / "bin", note));
    first_start(s);
    // A failed ASSERT in a helper leaves only that helper, so the test has to stop itself here.
    if (HasFatalFailure()) return;

    comparative_update(s);
    if (HasFatalFailure()) return;
    // Waits for both: the menu bar means keys are accepted again, the note means the opener has
    // run.
    ASSERT_TRUE(s.wait_until([&] { return at_utilities(s) && fs::exists(note); })) << s.screen_text();
    const fs::path comp = dir / "temp" / "comp0001.rtf";
    EXPECT_TRUE(fs::equivalent(read_file(note), comp));
    const std::string text = pandoc(comp);
    EXPECT_NE(text.find("ATUALIZAÇÃO COMPARATIVA"), std::string::npos) << text;
    EXPECT_NE(text.find("Atualizado até: 01.06.2020"), std::string::npos) << text;
    EXPECT_NE(text.find("Multa Moratória: 2,00% Fator: 1,0200"), std::string::npos) << text;
    EXPECT_NE(text.find("Honorários.....: 10,00% Fator: 1,1000"), std::string::npos) << text;
    std::size_t rows = 0;
    for (const auto& [name, figures] : expected) {
        // The map also holds the fgts. entries; only names starting with comp. are rows of this
        // report.
        if (name.rfind("comp.", 0) != 0) continue;
        ++rows;
        std::istringstream in(figures);
        std::string factor, corrected, total;
        in >> factor >> corrected >> total;
        EXPECT_NE(text.find(factor + " R$ " + corrected + " R$ " + total), std::string::npos)
            << name << ": " << figures << "\n" << text;
    }
    // Keeps the loop from passing on few or no rows.
    EXPECT_GE(rows, 15U);
    EXPECT_NE(text.find("IGP-DI/FGV--- " + expected.at("comp.INDICE2").substr(0, 10)), std::string::npos) << text;

    // Otherwise the first report's note would satisfy the next wait and name the wrong file.
    fs::remove(note);
    fgts_losses(s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(s.wait_until([&] { return at_utilities(s) && fs::exists(note); })) << s.screen_text();
    const fs::path fgts = dir / "temp" / "fgts0001.rtf";
    EXPECT_TRUE(fs::equivalent(read_file(note), fgts));
    const std::string losses = pandoc(fgts);
    EXPECT_NE(losses.find("CÁLCULO DAS PERDAS DO FGTS"), std::string::npos) << losses;
    EXPECT_NE(losses.find("CÁLCULO VÁLIDO PARA " + expected.at("fgts.month")), std::string::npos) << losses;
    // Fixed figures, the third being the difference: 219,20 - 187,91 = 31,29.
    EXPECT_NE(losses.find("03/1989 219,20 187,91 31,29"), std::string::npos) << losses;
    EXPECT_NE(losses.find("05/1990 45.157,08 246,60 44.910,48"), std::string::npos) << losses;
    // The blank before and the line end after pin the whole figure, so 1.234,56 is not found
    // inside 21.234,56.
    EXPECT_NE(losses.find(" " + expected.at("fgts.v89") + "\n"), std::string::npos) << losses;
    EXPECT_NE(losses.find(" " + expected.at("fgts.v90") + "\n"), std::string::npos) << losses;
    EXPECT_NE(losses.find("R$ " + expected.at("fgts.total")), std::string::npos) << losses;
    leave_program(s);
}

}  // namespace
}  // namespace trq::testing
