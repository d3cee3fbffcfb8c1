// The first start in a directory that holds only the delivered tables, and the clean-exit
// mark of the settings file from run to run.
#include <gtest/gtest.h>

#include "install_dir.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// Position 106 (1-based) of the settings record: the clean-exit mark.
char exit_mark(const std::string& record) { return record.size() >= 106 ? record[105] : '?'; }

// The directory starts with two tables; the run must add the rest by itself. What the program
// shows and stores while it runs is checked from the grab, what it leaves behind from the
// directory afterwards.
TEST(FirstStart, CreatesTheTablesWritesTheSettingsAndShowsTheMenuBar) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    // Grab has to come before the two Esc keys: they end the run, and the checks of the menu and
    // of the running mark need the state before that.
    auto end = rig.run({k::Settle, k::Grab, k::Esc, k::Esc});
    ASSERT_EQ(end, RunEnd::Orderly) << rig.screen_dump();

    // The whole list is compared, so one extra or missing file fails. The order is by byte value:
    // TRQ.JNL comes before TRQ5.CFG because '.' sorts below '5', and lower-case impr.txt comes
    // last.
    EXPECT_EQ(entries(d.path()), (std::vector<std::string>{"ANOMES_B.NTX", "ANOMES_C.NTX", "DADOS2.NTX", "DADOS3.NTX",
                                                           "DADOS4.NTX", "DADOSB.DBF", "PANVEN2.NTX", "PLAN_ESP.DBF",
                                                           "PLAN_GER.DBF", "TABELASB.DBF", "TAB_EXCL.DBF", "TRQ.JNL",
                                                           "TRQ.LCK", "TRQ5.CFG", "impr.txt"}))
        << "no migration without PLANILHA.DBF: no copia.log; the tables' journal, cleared";
    EXPECT_EQ(read_file(d.path() / "TRQ.JNL").substr(0, 32), std::string(32, '\0')) << "the journal cleared";
    // These messages are gone when the menu stands, so they are looked up on the tape of the run
    // and not in the grab.
    EXPECT_TRUE(rig.tape.showed(" Primeiro acesso, criando o arquivo de Planilhas 1 ! "));
    EXPECT_TRUE(rig.tape.showed(" Criando o arquivo de Tabelas Exclusivas ! "));

    ASSERT_EQ(rig.grabs.size(), 1u);
    const Grab& menu = rig.grabs[0];
    EXPECT_EQ(menu.row(1), "     Planilha       Tabela de Indices       Juros         Utilitários     Sair  ");
    // The hint is 50 characters long, centred on 80 columns: (80 - 50) / 2 = 15.
    EXPECT_EQ(menu.row(24).find("Cadastrar, alterar, excluir e imprimir Planilhas !"), 15u) << menu.row(24);
    EXPECT_EQ(menu.at(23, 1, 34), "<Enter>=Seleciona; <Esc>=Finaliza ");
    EXPECT_EQ(menu.help_file, "AJUDA\\AJUDA_G.TXT");
    EXPECT_EQ(menu.help_line, "01");
    EXPECT_EQ(menu.help_title, "Ajuda Geral");
    // While the menu runs, the file says the program is running; the defaults are in it.
    EXPECT_EQ(exit_mark(menu.settings), 'N');
    // Six labels of 9 characters make the 54. Assinante fills its 9, so Credor follows without a
    // blank.
    EXPECT_EQ(menu.settings.substr(0, 54), "AssinanteCredor   Devedor  Comarca  Vara     Autos    ");
    EXPECT_EQ(menu.settings.substr(101, 2), "68");
    EXPECT_EQ(exit_mark(stored_settings(d.path())), 'S') << "the orderly shutdown writes the clean-exit mark";

    EXPECT_EQ(rig.script.title(), "Programa de Cálculo TRQ - 32 bits (Build: 12.08.2025) - data do micro 21.12.2026 12:00:00");
    EXPECT_FALSE(rig.tape.showed("Observação:")) << "no unclean-exit notice without a settings file";
}

TEST(FirstStart, RunsOnTheProgramFixtureToo) {
    ProgramFixture f;
    make_delivered_tables(f.dir.path(), f.clock);
    EXPECT_EQ(run_scenario(f.prg, f.backend, {k::Settle, k::Esc, k::Esc}), RunEnd::Orderly);
    EXPECT_EQ(exit_mark(stored_settings(f.dir.path())), 'S');
    // rfind from position 0 can match only at the start, so 0 means the title begins with this
    // text; the rest of the title is left open.
    EXPECT_EQ(f.backend.title().rfind("Programa de Cálculo TRQ", 0), 0u);
}

TEST(UncleanExit, TheStoredMarkNGivesTheNoticeOnceAndSairClearsIt) {
    ScratchDir d;
    {
        // This rig is never run. It lends its clock to the tables and is gone before the first
        // start.
        Rig seed(d.path());
        make_delivered_tables(d.path(), seed.clock);
    }
    write_settings_file(d.path(), 'N');
    {
        Rig first(d.path());
        // The notice waits for Continuar; then Sair by its letter and Sim by its letter.
        auto end = first.run({k::Settle, k::Grab, k::Enter, k::Settle, k::ch('S'), k::ch('S')});
        ASSERT_EQ(end, RunEnd::Orderly) << first.screen_dump();
        ASSERT_EQ(first.grabs.size(), 1u);
        const Grab& g = first.grabs[0];
        EXPECT_NE(g.row(17).find(" Observação: "), std::string::npos) << g.row(17);
        EXPECT_NE(g.row(18).find(" Não feche este programa pelo botão fechar [X] do Windows. "), std::string::npos);
        EXPECT_NE(g.row(19).find(" Para fechar o TRQ, clique na opcao SAIR ou pressione a tecla <ESC> "),
                  std::string::npos);
        EXPECT_NE(g.row(20).find(" até aparecer a mensagem  <  Deseja finalizar o programa (S/N) ?  > "),
                  std::string::npos);
        // Read while the rig still exists: the mark must come from the end of the run, not from
        // the rig's destruction.
        EXPECT_EQ(exit_mark(stored_settings(d.path())), 'S');
    }
    Rig second(d.path());
    // No Enter for a notice this time: the S left by the first run must lead straight to the menu.
    auto end = second.run({k::Settle, k::Esc, k::Esc});
    ASSERT_EQ(end, RunEnd::Orderly) << second.screen_dump();
    EXPECT_FALSE(second.tape.showed("Observação:"));
}

}  // namespace
}  // namespace trq::testing
