// The index-table routines in whole runs of the program: the start-up rebuilds at their
// place in the start-up, and the items of Tabela de Indices > Alterar Índices.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "index_program.h"
#include "indices/index_fixture.h"
#include "rebuild_fixtures.h"
#include "startup/install_dir.h"
#include "startup/scenario.h"
#include "startup/scratch_dir.h"
#include "startup/settings.h"
#include "support/temp_dir.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using testing::Rig;
using testing::ScratchDir;
using testing::Step;
namespace k = testing::k;

// A program directory whose index table holds the Selic months of a fixture, with a
// stale IND_J_FED.
void prepare(const fs::path& dir, const platform::Clock& clock,
             const indices::IndexTable& table = testing::selic_fixture()) {
    testing::write_index_table(dir / "TABELASB.DBF", table, clock);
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

// IND_J_FED of a month ("mm", "yyyy") as the table file holds it.
double stored_selic(const fs::path& dir, std::string_view mm, std::string_view yyyy) {
    const std::string command = "/usr/bin/python3 '" TRQ_INDICES_UI_TEST_DIR "/read_index_table.py' '" +
                                (dir / "TABELASB.DBF").string() + "'";
    const std::string key = "MES_C=" + std::string(mm) + " ANO_C=" + std::string(yyyy) + " ";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buf[8192];
    double value = -1;
    while (pipe && std::fgets(buf, sizeof buf, pipe.get())) {
        const std::string line = buf;
        if (line.find(key) == 0) value = std::stod(line.substr(line.find("IND_J_FED=") + 10));
    }
    EXPECT_NE(value, -1) << mm << "/" << yyyy << " not found";
    return value;
}
double september_1998(const fs::path& dir) { return stored_selic(dir, "09", "1998"); }

// The settings file of a clean exit with the Selic mode `mode`.
void write_selic_mode(const fs::path& dir, const char* mode) {
    Publics pub;
    take_settings_defaults(pub);
    pub.NORMAL = "S";
    pub.TX_SELIC = mode;
    testing::write_file(dir / "TRQ5.CFG", ENCRYPTED(settings_record(pub)) + "\x1A");
}

// The start-up in a whole run converts IND_J_FED only in simple mode and only while 01/2005
// is above 50 (here a stale 77): 2 % a month from 01/1996 on the base 10 gives
// 10 x (1 + 2 x 108 / 100) = 31.6 in 01/2005, with the notice. Compound mode, also the mode
// without a settings file, leaves the column as the table holds it. The next start finds
// nothing to convert.
TEST(Wiring, TheStartUpConvertsOnlyASimpleSelicColumnNotSimpleYet) {
    struct Case { const char* mode; double jan05; bool notice; };   // mode null: no settings file
    const Case cases[] = {{nullptr, 77.0, false}, {"C", 77.0, false}, {"S", 31.6, true}};
    const std::string notice = " Convertendo a Taxa Selic para Juros Simples ! ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "no settings file");
        ScratchDir d;
        Rig rig(d.path());
        prepare(d.path(), rig.clock, indices::fixture::selic_since_1996(77.0));
        if (c.mode) write_selic_mode(d.path(), c.mode);
        ASSERT_EQ(rig.run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly) << rig.screen_dump();
        EXPECT_EQ(rig.tape.showed(notice), c.notice);
        EXPECT_EQ(stored_selic(d.path(), "01", "2005"), c.jan05);

        Rig again(d.path());
        ASSERT_EQ(again.run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly) << again.screen_dump();
        EXPECT_FALSE(again.tape.showed(notice));
        EXPECT_EQ(stored_selic(d.path(), "01", "2005"), c.jan05);
    }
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
