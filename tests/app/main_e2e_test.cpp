// The real program on a pseudo-terminal, in a fresh copy of an installation directory
// (the program, the delivered tables, temp/ and ajuda/): the first start with its
// notices, the opening screen, the menu bar, Esc, the exit question and a clean exit
// with the settings file written; a start from the wrong directory refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "../startup/install_dir.h"
#include "platform/text/clock.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the installation directory as a delivery lays it out.
fs::path install(const TempDir& d) {
    const fs::path dir = d.path() / "TRQ";
    fs::create_directories(dir / "temp");
    fs::create_directories(dir / "ajuda");
    fs::copy_file(TRQ_PROGRAM, dir / "trq");
    fs::permissions(dir / "trq", fs::perms::owner_all, fs::perm_options::add);
    platform::SystemClock clock;
    make_delivered_tables(dir, clock);
    return dir;
}

// A timed notice on the screen, ended at once by a key (as a user may).
void skip_notice(PtySession& s, std::string_view text) {
    ASSERT_TRUE(s.wait_for_screen(text)) << text << "\n" << s.screen_text();
    s.send(" ");
}

// The closing notice and the pause after it, each ended by a key.
void end_closing_pauses(PtySession& s) {
    ASSERT_TRUE(s.wait_for_text(18, "Programa fechado corretamente !")) << s.screen_text();
    s.send(" ");
    ASSERT_TRUE(s.wait_for_text(24, "Programa fechado corretamente !")) << s.screen_text();
    s.send(" ");
}

TEST(ProgramEndToEnd, FirstStartMenuBarExitQuestionAndCleanExit) {
    TempDir d;
    const fs::path dir = install(d);
    PtySession::Options o;
    o.argv = {(dir / "trq").string()};
    o.cwd = dir;
    PtySession s(o);

    skip_notice(s, "Primeiro acesso, criando o arquivo de Planilhas 1 !");
    skip_notice(s, "Primeiro acesso, criando o arquivo de Planilhas 2 !");
    skip_notice(s, "Criando o arquivo de Tabelas Exclusivas !");
    // The opening screen under the date notice (waiting for its last rows too: the
    // terminal may still be receiving them when the notice is already there).
    auto has = [&s](int row, std::string_view text) { return s.row_text(row).find(text) != std::string::npos; };
    ASSERT_TRUE(s.wait_until([&] { return has(18, "Data do Micro:") && has(23, "Gerado em 12.08.2025"); }))
        << s.screen_text();
    EXPECT_NE(s.row_text(0).find(" Sistema de Cálculo de Correção Monetária e Juros "), std::string::npos);
    EXPECT_NE(s.row_text(23).find("Gerado em 12.08.2025"), std::string::npos) << s.screen_text();
    EXPECT_EQ(s.modes().title.rfind("Programa de Cálculo TRQ - 32 bits (Build: 12.08.2025) - data do micro ", 0), 0u)
        << s.modes().title;
    s.send(" ");

    // The menu bar, and the settings file marking the program as running.
    ASSERT_TRUE(s.wait_until([&] {
        return has(24, "Cadastrar, alterar, excluir e imprimir Planilhas !") && has(20, "Win = Linux") &&
               has(23, "<Enter>=Seleciona; <Esc>=Finaliza") && has(1, "Sair");
    })) << s.screen_text();
    EXPECT_EQ(s.row_text(1), "     Planilha       Tabela de Indices       Juros         Utilitários     Sair  ");
    EXPECT_EQ(s.colors(1, 5).bg, 9) << "the highlighted item in w+/r with the bright suffix";
    EXPECT_NE(s.row_text(19).find("<F1> = Ajuda;  <F8> = Calculadora;  <F6> =  Inf. Tabela;"), std::string::npos);
    EXPECT_NE(s.row_text(20).find(" Win = Linux; Dir.: /"), std::string::npos) << s.row_text(20);
    EXPECT_NE(s.row_text(23).find("<Enter>=Seleciona; <Esc>=Finaliza"), std::string::npos) << s.row_text(23);
    EXPECT_EQ(stored_settings(dir)[105], 'N');
    for (const char* table : {"PLAN_GER.DBF", "PLAN_ESP.DBF", "TAB_EXCL.DBF"}) EXPECT_TRUE(fs::exists(dir / table));

    s.send(keys::Esc);
    ASSERT_TRUE(s.wait_for_screen("Deseja finalizar o programa (S/N) ?")) << s.screen_text();
    s.send(keys::Esc);   // Esc counts as Sim
    end_closing_pauses(s);
    auto end = s.wait_exit();
    ASSERT_TRUE(end) << s.screen_text();
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->code, 0);
    EXPECT_FALSE(s.modes().alt_screen) << "the terminal is given back";
    EXPECT_EQ(stored_settings(dir)[105], 'S');
}

TEST(ProgramEndToEnd, StartedOutsideItsDirectoryItIsRefusedAndWritesNothing) {
    TempDir d;
    const fs::path dir = d.path() / "programa";
    fs::create_directory(dir);
    platform::SystemClock clock;
    make_delivered_tables(dir, clock);
    const auto before = entries(dir);
    PtySession::Options o;
    o.argv = {TRQ_PROGRAM};   // the program lies elsewhere
    o.cwd = dir;
    PtySession s(o);
    ASSERT_TRUE(s.wait_for_screen("O Programa não está no diretório Original TRQ.")) << s.screen_text();
    s.send(keys::Enter);
    end_closing_pauses(s);
    auto end = s.wait_exit();
    ASSERT_TRUE(end) << s.screen_text();
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->code, 3);
    EXPECT_EQ(entries(dir), before);
}

TEST(ProgramEndToEnd, WithoutATerminalItSaysSo) {
    // Standard input is not a terminal: a message on standard error and a failure status.
    std::string cmd = std::string(TRQ_PROGRAM) + " </dev/null 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    int status = pclose(p);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("terminal"), std::string::npos) << out;
}

}  // namespace
}  // namespace trq::testing
