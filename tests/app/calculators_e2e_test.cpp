// The real program on a pseudo-terminal: Juros > A solves the rate of a Price loan from
// present value, instalment and number; Juros > B writes the RTF ledger of that query.
// The last-query file and the ledger (read by pandoc) are checked against figures
// worked out by hand with decimal arithmetic.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_steps.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;
using namespace e2e;

constexpr std::string_view kJurosItem = "Tabela de equivalência de Juros, Tabela Price e SAC.";

TEST(CalculatorsEndToEnd, PriceRateSolvedThenItsLedgerAsRtf) {
    TempDir d;
    const fs::path dir = install(d);
    PtySession s(program_in(dir));
    first_start(s);
    if (HasFatalFailure()) return;

    s.send(std::string(keys::Right) + std::string(keys::Right) + "\r");
    ASSERT_TRUE(shows(s, " A Tabela Price "));
    s.send("A");
    ASSERT_TRUE(shows(s, "Cadastre três das quatro variáveis e pressione <enter>."));
    s.send("1000\r");
    s.send("88,85");   // the last decimal moves on by itself
    s.send("12\r");
    s.send("\r");
    ASSERT_TRUE(shows(s, "1,0002100%"));
    ASSERT_TRUE(shows(s, " Nova Consulta "));
    EXPECT_EQ(read_file(dir / "temp" / "PRICE.CFG"), "     1000.00       88.85          12   1.0002100\x1A");
    s.send("S");
    ASSERT_TRUE(back_at_menu_bar(s, kJurosItem));

    s.send("\r");
    ASSERT_TRUE(shows(s, " B Conta-Corrente Price "));
    s.send("B");
    ASSERT_TRUE(shows(s, "Data do Empréstimo:"));
    s.send("15012025");
    ASSERT_TRUE(shows(s, " Mostar na Tela "));
    s.send("I");
    ASSERT_TRUE(back_at_menu_bar(s, kJurosItem, std::chrono::seconds(20)));
    ASSERT_TRUE(fs::exists(dir / "temp" / "jrsB0001.rtf"));
    const std::string text = run_command("pandoc -f rtf -t plain --wrap=none '" + (dir / "temp" / "jrsB0001.rtf").string() + "' 2>&1");
    // 1000 x 1,00021 % = 10,0021; 1010,0021 - 88,85 = 921,1521; then 9,2134554..., 930,3655...,
    // 841,5155...; month 12 ends on -0,0004, which rounds to 0 and takes no sign.
    for (const char* line : {"Data do Empréstimo: 15.01.2025", "Taxa de Juros:  1,0002 % ao mês;",
                             "15.01.2025 Capital.........         1.000,00 -         1.000,00 -",
                             "15.02.2025 Juros...........            10,00 -         1.010,00 -",
                             "15.02.2025 Prestação  1/ 12            88,85 +           921,15 -",
                             "15.03.2025 Juros...........             9,21 -           930,37 -",
                             "15.03.2025 Prestação  2/ 12            88,85 +           841,52 -",
                             "Prestação 12/ 12            88,85 +             0,00"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("-0,00"), std::string::npos);
}

}  // namespace
}  // namespace trq::testing
