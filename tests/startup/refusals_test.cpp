// Starts that are refused: the program outside its directory, a read-only index table,
// a second copy while the first runs. Each shows its notice and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "install_dir.h"
#include "platform/os/launcher.h"
#include "platform/os/probes.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

TEST(Refusal, AProgramOutsideItsDirectoryIsRefusedAndCreatesNothing) {
    ScratchDir d;
    const fs::path dir = d.path() / "programa";   // not TRQ..., and the running test binary is elsewhere
    fs::create_directory(dir);
    Rig rig(dir);
    // With the delivered tables in place, the directory is the one reason left for a refusal.
    make_delivered_tables(dir, rig.clock);
    // Taken after the rig and the tables are set up, so that any difference later comes from the
    // run itself.
    const auto before = entries(dir);
    // The grab copies the screen while the notice is up; Enter is then the key the notice waits
    // for.
    auto end = rig.run({k::Settle, k::Grab, k::Enter});
    ASSERT_EQ(end, RunEnd::Refused) << rig.screen_dump();
    EXPECT_EQ(entries(dir), before) << "no table, no settings file, no lock file";
    ASSERT_EQ(rig.grabs.size(), 1u);
    const Grab& g = rig.grabs[0];
    EXPECT_NE(g.row(17).find(" O Programa não está no diretório Original TRQ. "), std::string::npos) << g.row(17);
    EXPECT_NE(g.row(20).find(" de Índices. Este programa será fechado. Pressione qualquer tecla. "), std::string::npos);
    EXPECT_FALSE(rig.tape.showed("Primeiro acesso")) << "the refusal comes before any table is created";
}

TEST(Refusal, AReadOnlyIndexTableIsRefusedAndNothingIsWritten) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    // The default option of permissions replaces the whole mode, so no write bit is left on the
    // table. The directory itself stays writable, so an unchanged listing means the program held
    // back, not that it was prevented.
    fs::permissions(d.path() / "TABELASB.DBF", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = entries(d.path());
    auto end = rig.run({k::Settle, k::Grab, k::Enter});
    ASSERT_EQ(end, RunEnd::Refused) << rig.screen_dump();
    EXPECT_EQ(entries(d.path()), before);
    ASSERT_EQ(rig.grabs.size(), 1u);
    EXPECT_NE(rig.grabs[0].row(18).find("  Encontrados arquivos com atributo SOMENTE LEITURA  ! "), std::string::npos)
        << rig.grabs[0].row(18);
    EXPECT_NE(rig.grabs[0].row(19).find("  É necessário alterar o atributo para retornar ao Programa. "),
              std::string::npos);
    // The opening screen came first, as in any start.
    EXPECT_TRUE(rig.tape.showed("Data do Micro: Segunda, 21 de Dezembro de 2026 !"));
}

// A launcher that starts a second copy of the program in the same directory when the
// first asks it to open a document, so the second runs while the first holds everything.
class SecondCopy final : public platform::Launcher {
public:
    explicit SecondCopy(fs::path dir) : dir_(std::move(dir)) {}
    // Runs inside the first copy's own call to the launcher, so the first cannot go on, release
    // its lock or write its settings until the second has ended.
    std::error_code open(const std::string&) override {
        // Both snapshots are taken before the second rig exists, so they also cover whatever its
        // construction might do to the directory.
        settings_before = read_file(dir_ / "TRQ5.CFG");
        entries_before = entries(dir_);
        Rig second(dir_);
        end = second.run({k::Settle, k::Grab, k::Enter});
        // If the second copy ended before its grab, the notice stays empty and the test's
        // ASSERT_TRUE reports it.
        if (!second.grabs.empty()) notice = second.grabs[0];
        settings_after = read_file(dir_ / "TRQ5.CFG");
        entries_after = entries(dir_);
        // An empty error code means success: the first copy carries on as if the document had been
        // opened.
        return {};
    }
    std::error_code start(const fs::path&) override { return {}; }

    // Empty until open is called, so comparing it with Refused also fails when the second copy was
    // never started.
    std::optional<RunEnd> end;
    std::optional<Grab> notice;
    std::string settings_before, settings_after;
    std::vector<std::string> entries_before, entries_after;

private:
    fs::path dir_;
};

TEST(Refusal, ASecondCopyIsRefusedWhileTheFirstRunsAndLeavesItsSettingsAlone) {
    ScratchDir d;
    SecondCopy launcher(d.path());
    // The rig is given a pointer to the launcher, which is declared first and so outlives it. The
    // null leaves the probes at the rig's default.
    Rig first(d.path(), RigOptions{nullptr, &launcher});
    make_delivered_tables(d.path(), first.clock);
    fs::create_directory(d.path() / "ajuda");
    write_file(d.path() / "ajuda" / "indices.rtf", "{\\rtf1 }");
    // Tabela de Indices > D opens the composition document: the second copy starts then.
    auto end = first.run({k::Settle, k::ch('T'), k::ch('D'), k::Settle, k::Esc, k::Esc});
    ASSERT_EQ(end, RunEnd::Orderly) << first.screen_dump();

    ASSERT_EQ(launcher.end, RunEnd::Refused);
    ASSERT_TRUE(launcher.notice);
    const Grab& g = *launcher.notice;
    EXPECT_NE(g.row(17).find("  O programa já está aberto (em outra janela  "), std::string::npos) << g.row(17);
    EXPECT_NE(g.row(18).find("  ou na rede) ou foi fechado de forma incorreta !  "), std::string::npos);
    EXPECT_NE(g.row(19).find("  Utilize o programa já aberto ou, tendo sido fechado  "), std::string::npos);
    EXPECT_NE(g.row(20).find("  de forma incorreta, reinicie o computador e retorne. "), std::string::npos);
    // Two missing or empty files would compare equal, so the comparison below needs some content
    // to mean anything.
    EXPECT_FALSE(launcher.settings_before.empty());
    EXPECT_EQ(launcher.settings_after, launcher.settings_before) << "the running copy's settings file is untouched";
    EXPECT_EQ(launcher.entries_after, launcher.entries_before);
    EXPECT_EQ(stored_settings(d.path())[105], 'S') << "the first copy still ends cleanly";
}

TEST(Refusal, ALockFileThatCannotBeCreatedRefusesTheStart) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    // The lock file leads nowhere (a link to a missing directory), so it cannot be created.
    fs::create_symlink(d.path() / "missing" / "TRQ.LCK", d.path() / "TRQ.LCK");
    // The dangling link is already in the directory, so it belongs to the listing that has to stay
    // the same.
    const auto before = entries(d.path());
    ASSERT_EQ(rig.run({k::Settle, k::Grab, k::Enter}), RunEnd::Refused) << rig.screen_dump();
    EXPECT_EQ(entries(d.path()), before);
    ASSERT_EQ(rig.grabs.size(), 1u);
    EXPECT_NE(rig.grabs[0].row(18).find("  Não foi possível gravar no diretório do programa !  "), std::string::npos)
        << rig.grabs[0].row(18);
}

// This machine, except where the program lies and whether its directory is on the network.
class PlacedProbes final : public platform::SystemProbes {
public:
    PlacedProbes(fs::path executable, bool network) : executable_(std::move(executable)), network_(network) {}
    fs::path executable() const override { return executable_; }
    fs::path current_dir() const override { return real_.current_dir(); }
    // The same answer for every path, so a test can pose as a network directory without mounting
    // one.
    bool is_network_path(const fs::path&) const override { return network_; }
    bool is_read_only(const fs::path& p) const override { return real_.is_read_only(p); }
    // A fixed system, so the opening screen's "Win = XP" does not depend on the machine that runs
    // the tests.
    std::string os_description() const override { return "Windows XP 5.1.2600"; }
    std::optional<std::uint64_t> available_memory() const override { return real_.available_memory(); }
    // No calculator is reported, whatever this machine has installed.
    std::optional<fs::path> calculator() const override { return std::nullopt; }

private:
    platform::LinuxProbes real_;
    fs::path executable_;
    bool network_;
};

TEST(DirectoryNotice, AnotherNameWithTheProgramInItOpensWithANotice) {
    struct Case {
        bool network;
        const char* notice;   // before the directory
        const char* row20;    // the directory line of the opening screen, before the directory
    };
    const Case cases[] = {
        {false, " O Programa será aberto no diretório /", " Win = XP; Dir.: /"},
        {true, " O Programa será aberto na rede /", " Win = XP; Dir.: /"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        ScratchDir d;
        // The name does not begin with TRQ, as in the refused start above; what differs is that
        // the probes place the executable inside it.
        const fs::path dir = d.path() / "calculos";
        fs::create_directory(dir);
        // Declared before the rig, which is given its address and must not outlive it. The
        // executable need not exist as a file: only its path is reported.
        PlacedProbes probes(dir / "trq", c.network);
        Rig rig(dir, RigOptions{&probes, nullptr});
        make_delivered_tables(dir, rig.clock);
        ASSERT_EQ(rig.run({k::Settle, k::Grab, k::Esc, k::Esc}), RunEnd::Orderly) << rig.screen_dump();
        // DIR_INST is held in code page 850, while the tape and the grabs are compared as UTF-8.
        const std::string shown = platform::cp850_to_utf8(rig.pub.DIR_INST);
        EXPECT_TRUE(rig.tape.showed(c.notice + shown + " ", 18)) << c.notice + shown;
        // On the network the opening screen has the directory in capitals, while the notice keeps
        // its case in both cases. The capitals are made on the code page 850 text, before the
        // conversion.
        const std::string dir_text = c.network ? platform::cp850_to_utf8(platform::upper(rig.pub.DIR_INST)) : shown;
        // The length asked for is the fixed text, the directory and one cell for the semicolon: 18
        // + 20 + 1 = 39 for a directory of 20 characters. The sizes are bytes, which equal cells
        // as long as the path is plain ASCII. If no grab was made, at(0) throws and the test fails
        // there.
        EXPECT_EQ(rig.grabs.at(0).at(20, 6, static_cast<int>(std::string(c.row20).size() + dir_text.size() + 1)),
                  c.row20 + dir_text + ";");
    }
}

}  // namespace
}  // namespace trq::testing
