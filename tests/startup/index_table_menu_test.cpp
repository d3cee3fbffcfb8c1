// Tabela de Indices > Arquivo Geral and > Impressão reached through the main menu: the
// browse with the clock key it serves, and the printed table written and opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "install_dir.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// Tabela de Indices > Arquivo Geral, F2 in the browse, then Esc back to the menu and out.
std::vector<Step> clock_key_in_the_browse() {
    return {k::Settle, k::ch('T'), k::ch('A'), k::Settle, platform::Event::of(platform::Key::F2),
            k::Settle, k::Esc,     k::Settle,  k::Esc,    k::Esc};
}

TEST(IndexTableFromTheMenu, TheBrowseOpensOnTheLastMonthsAndServesF2) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    make_worksheets(d.path(), rig.clock, {"0001-26"});
    ASSERT_EQ(rig.run(clock_key_in_the_browse()), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_TRUE(rig.tape.showed("Cadastramento Alteração e Exclusão de Índices", 2));
    EXPECT_TRUE(rig.tape.showed("  01/2026 │", 4)) << "the eleven months from row 4";
    EXPECT_TRUE(rig.tape.showed("  11/2026 │", 14)) << "the last on row 14";
    EXPECT_TRUE(rig.tape.showed("Arquivo não encontrado: clock/clock.htm")) << "F2: the clock page";
    EXPECT_FALSE(rig.con.is_bound(platform::Key::F2)) << "only while the browse runs";
}

// The clock page as the build delivers it: F2 in the browse has the desktop open it.
TEST(IndexTableFromTheMenu, F2OpensTheDeliveredClockPage) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    make_worksheets(d.path(), rig.clock, {"0001-26"});
    const fs::path delivered = fs::path(TRQ_DELIVERED) / "clock" / "clock.htm";
    fs::create_directory(d.path() / "clock");
    fs::copy_file(delivered, d.path() / "clock" / "clock.htm");
    ASSERT_EQ(rig.run(clock_key_in_the_browse()), RunEnd::Orderly) << rig.screen_dump();
    ASSERT_EQ(rig.recorder.opened.size(), 1u);
    EXPECT_EQ(fs::path(rig.recorder.opened[0]), d.path() / "clock" / "clock.htm");
    EXPECT_EQ(read_file(rig.recorder.opened[0]), read_file(delivered));
    EXPECT_EQ(rig.pub.ARQ2, "CLOCK.HTM");
    EXPECT_TRUE(rig.tape.showed(" Aguarde: Abrindo clock/clock.htm !"));
    EXPECT_FALSE(rig.tape.showed("Arquivo não encontrado"));
}

// Impressão > A4 with page breaks, the TR series (letter A) from 01.2026 to 11.2026: the
// file is written and the menu opens it.
TEST(IndexTableFromTheMenu, ThePrintedTableIsWrittenAndOpened) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    make_worksheets(d.path(), rig.clock, {"0001-26"});
    fs::create_directory(d.path() / "temp");
    const std::vector<Step> keys{k::Settle, k::ch('T'), k::ch('B'), k::ch('C'), k::ch('A'), k::Settle,
                                 k::Enter,  k::Enter,   k::Settle, k::Esc, k::Esc};
    ASSERT_EQ(rig.run(keys), RunEnd::Orderly) << rig.screen_dump();
    const fs::path file = d.path() / "temp" / "tabA0001.rtf";
    ASSERT_TRUE(fs::exists(file));
    const std::string bytes = read_file(file);
    EXPECT_EQ(bytes.substr(0, 6), "{\\rtf1");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "}}");
    EXPECT_NE(bytes.find(" 01/2026     101,00000000     0,0000  TR        1,09900990            R$\\par"),
              std::string::npos)
        << "first month: 111 / 101 to 8 places\n" << bytes.substr(bytes.find(" 01/2026"), 90);
    ASSERT_EQ(rig.recorder.opened.size(), 1u);
    EXPECT_NE(rig.recorder.opened[0].find("tabA0001.rtf"), std::string::npos);
}

}  // namespace
}  // namespace trq::testing
