// The index-table routines in whole runs of the program: the start-up rebuilds at their
// place in the start-up, and the items of Tabela de Indices > Alterar Índices.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "index_program.h"
#include "rebuild_fixtures.h"
#include "startup/install_dir.h"
#include "startup/scenario.h"
#include "startup/scratch_dir.h"
#include "support/temp_dir.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using testing::Rig;
using testing::ScratchDir;
using testing::Step;
namespace k = testing::k;

// A program directory whose index table holds the Selic months of the fixture, with a
// stale IND_J_FED that the start-up must rebuild.
void prepare(const fs::path& dir, const platform::Clock& clock) {
    testing::write_index_table(dir / "TABELASB.DBF", testing::selic_fixture(), clock);
    testing::make_event_table(dir, clock);
    testing::make_worksheets(dir, clock, {"0001-26"});
    fs::create_directory(dir / "temp");
}

std::vector<Step> keys_of(const char* path) {
    std::vector<Step> keys{k::Settle};
    for (const char* c = path; *c; ++c) keys.push_back(k::ch(*c));
    keys.insert(keys.end(), {k::Settle, k::Esc, k::Esc});
    return keys;
}

// IND_J_FED of 09/1998 as the table file holds it.
double september_1998(const fs::path& dir) {
    const std::string command = "/usr/bin/python3 '" TRQ_INDICES_UI_TEST_DIR "/read_index_table.py' '" +
                                (dir / "TABELASB.DBF").string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buf[8192];
    double value = -1;
    while (pipe && std::fgets(buf, sizeof buf, pipe.get())) {
        const std::string line = buf;
        if (line.find("MES_C=09 ANO_C=1998") == 0) value = std::stod(line.substr(line.find("IND_J_FED=") + 10));
    }
    EXPECT_NE(value, -1) << "09/1998 not found";
    return value;
}

// With no settings file the Selic mode is compound: the start-up compounds IND_J_FED
// (1.02^32 = 1.88454059 in 09/1998) over the stale values of the delivered table.
TEST(Wiring, TheStartUpRebuildsTheSelicColumn) {
    ScratchDir d;
    Rig rig(d.path());
    prepare(d.path(), rig.clock);
    ASSERT_EQ(rig.run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_EQ(september_1998(d.path()), 1.88454059);
}

// Alterar Índices > A, then A (simple): the column is rebuilt as a simple sum (1 + 32 x 2 %
// = 1.64 in 09/1998), the menu announces the recalculation of the Selic worksheets, and
// the shutdown keeps the new mode in the settings file (position 117).
TEST(Wiring, TheSelicScreenFromTheMenuChangesTheTableAndTheSettings) {
    ScratchDir d;
    Rig rig(d.path());
    prepare(d.path(), rig.clock);
    ASSERT_EQ(rig.run(keys_of("TCAA")), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_TRUE(rig.tape.showed(" Tabela Selic computada de forma Simples ! "));
    EXPECT_TRUE(rig.tape.showed(" Todas as Planilhas cujo Índice é a Taxa Selic serão recalculadas ! "));
    EXPECT_EQ(rig.pub.AT, "S");
    EXPECT_EQ(september_1998(d.path()), 1.64);
    EXPECT_EQ(testing::stored_settings(d.path()).substr(116, 1), "S");

    // The next start keeps the simple sum.
    Rig again(d.path());
    ASSERT_EQ(again.run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly) << again.screen_dump();
    EXPECT_EQ(september_1998(d.path()), 1.64);
}

// Each purge screen and the TR-or-INPC screen left with Esc: nothing changes, AT is "N".
TEST(Wiring, TheOtherOptionScreensAreReachedFromTheMenu) {
    struct Case { const char* path; const char* shown; };
    const Case cases[] = {
        {"TCB", "  Substituir o Indice OTN/BTN de:"},
        {"TCC", "Tecle <S> para computar IPC ou tecle <N> para computar OTN/BTN."},
        {"TCD", " Substituir a TR de 03.91 a 06.94 pelo INPC (S/N) ? "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ScratchDir d;
        Rig rig(d.path());
        prepare(d.path(), rig.clock);
        std::vector<Step> keys = keys_of(c.path);
        keys.insert(keys.end() - 3, k::Esc);   // leaves the screen
        ASSERT_EQ(rig.run(keys), RunEnd::Orderly) << rig.screen_dump();
        EXPECT_TRUE(rig.tape.showed(c.shown));
        EXPECT_EQ(rig.pub.AT, "N");
        EXPECT_FALSE(rig.tape.showed(" Função não disponível nesta versão ! "));
    }
}

// The delivered index table on its first start, with the settings of a first run: the
// rebuilds find it as they would make it and leave every byte as delivered.
TEST(Wiring, TheFirstStartLeavesTheDeliveredTableAsItIs) {
    const fs::path delivered = fs::path(TRQ_INSTALL_DIR) / "TABELASB.DBF";
    ASSERT_TRUE(fs::exists(delivered));
    ScratchDir d;
    fs::copy_file(delivered, d.path() / "TABELASB.DBF");
    testing::make_event_table(d.path(), platform::ManualClock(platform::Date::parse("21.12.2026")));
    testing::make_worksheets(d.path(), platform::ManualClock(platform::Date::parse("21.12.2026")), {"0001-26"});
    fs::create_directory(d.path() / "temp");
    const std::string before = testing::read_file(d.path() / "TABELASB.DBF");
    Rig rig(d.path());
    ASSERT_EQ(rig.run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_TRUE(testing::read_file(d.path() / "TABELASB.DBF") == before);
}

}  // namespace
}  // namespace trq
