// The real program on a pseudo-terminal: Juros > A solves the rate of a Price loan from
// present value, instalment and number; Juros > B writes the RTF ledger of that query.
// The last-query file and the ledger (read by pandoc) are checked against figures
// worked out by hand with decimal arithmetic.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

fs::path install(const TempDir& d) {
    const fs::path dir = d.path() / "TRQ";
    fs::create_directories(dir / "temp");
    fs::copy(TRQ_DELIVERED "/ajuda", dir / "ajuda", fs::copy_options::recursive);
    for (const char* f : {"TABELASB.DBF", "DADOSB.DBF"}) fs::copy_file(fs::path(TRQ_DELIVERED) / f, dir / f);
    fs::copy_file(TRQ_PROGRAM, dir / "trq");
    fs::permissions(dir / "trq", fs::perms::owner_all, fs::perm_options::add);
    return dir;
}

::testing::AssertionResult shows(PtySession& s, std::string_view text) {
    if (s.wait_for_screen(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waiting for \"" << text << "\"\n" << s.screen_text();
}

bool at_menu_bar(const PtySession& s) {
    return s.row_text(23).find("<Enter>=Seleciona; <Esc>=Finaliza") != std::string::npos;
}

void to_menu_bar(PtySession& s) {
    for (const char* notice : {"Primeiro acesso, criando o arquivo de Planilhas 1 !",
                               "Primeiro acesso, criando o arquivo de Planilhas 2 !",
                               "Criando o arquivo de Tabelas Exclusivas !"}) {
        ASSERT_TRUE(shows(s, notice));
        s.send(" ");
    }
    ASSERT_TRUE(shows(s, "Data do Micro:"));
    s.send(" ");
    constexpr std::string_view stale = "A Tabela de Índices está desatualizada !";
    ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s) || s.screen_text().find(stale) != std::string::npos; }))
        << s.screen_text();
    if (at_menu_bar(s)) return;
    s.send("\r");
    ASSERT_TRUE(shows(s, "Deseja atualizar a Tabela de Índices (S/N) ?"));
    s.send("N");
    ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s); })) << s.screen_text();
}

std::string read_all(const fs::path& p) {
    std::string out;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

std::string pandoc(const fs::path& file) {
    const std::string cmd = "pandoc -f rtf -t plain --wrap=none '" + file.string() + "' 2>&1";
    std::string out;
    if (FILE* f = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        ::pclose(f);
    }
    return out;
}

TEST(CalculatorsEndToEnd, PriceRateSolvedThenItsLedgerAsRtf) {
    TempDir d;
    const fs::path dir = install(d);
    PtySession::Options o;
    o.argv = {(dir / "trq").string()};
    o.cwd = dir;
    PtySession s(o);
    to_menu_bar(s);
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
    EXPECT_EQ(read_all(dir / "temp" / "PRICE.CFG"), "     1000.00       88.85          12   1.0002100\x1A");
    s.send("S");
    ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s); })) << s.screen_text();

    s.send("\r");
    ASSERT_TRUE(shows(s, " B Conta-Corrente Price "));
    s.send("B");
    ASSERT_TRUE(shows(s, "Data do Empréstimo:"));
    s.send("15012025");
    ASSERT_TRUE(shows(s, " Mostar na Tela "));
    s.send("I");
    ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s); }, std::chrono::seconds(20))) << s.screen_text();
    ASSERT_TRUE(fs::exists(dir / "temp" / "jrsB0001.rtf"));
    const std::string text = pandoc(dir / "temp" / "jrsB0001.rtf");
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
