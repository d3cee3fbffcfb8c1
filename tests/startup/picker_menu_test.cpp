// The worksheet picker reached through the main menu: the list of the stored worksheets,
// the clock key it serves, and the chosen worksheet handed to the next routine.
#include <gtest/gtest.h>

#include "install_dir.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

TEST(PickerFromTheMenu, ChoosesTheWorksheetForTheNextRoutine) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    make_worksheets(d.path(), rig.clock, {"0001-26", "0002-26"});
    // Planilha > Editar > Identificação: the list opens, F2 asks for the clock page, Up
    // moves to the first worksheet, Enter chooses it for the editor, left with Esc.
    const std::vector<Step> keys{k::Settle, k::ch('P'), k::ch('B'), k::ch('A'), k::Settle,
                                 platform::Event::of(platform::Key::F2), k::Settle,
                                 platform::Event::of(platform::Key::Up), k::Settle, k::Enter, k::Settle,
                                 k::Esc, k::Settle, k::Esc, k::Esc};
    ASSERT_EQ(rig.run(keys), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_TRUE(rig.tape.showed(" 0001-26", 3));
    EXPECT_TRUE(rig.tape.showed(" 0002-26", 4));
    EXPECT_TRUE(rig.tape.showed("Arquivo não encontrado: clock/clock.htm"));
    EXPECT_TRUE(rig.tape.showed("Planilha: 0001-26 Alterar Identificação", 1));
    EXPECT_EQ(rig.pub.MPLANILHA, "0001-26");
    EXPECT_EQ(rig.pub.MPOSI, "26-0001");
    EXPECT_FALSE(rig.con.is_bound(platform::Key::F2));   // only while the list waits
}

TEST(PickerFromTheMenu, TheSummaryOfAllWorksheetsRecountsFirst) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    make_worksheets(d.path(), rig.clock, {"0001-26"});
    std::filesystem::create_directories(d.path() / "temp");
    const std::vector<Step> keys{k::Settle, k::ch('P'), k::ch('E'), k::ch('D'), k::Settle, k::Esc, k::Esc};
    ASSERT_EQ(rig.run(keys), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_TRUE(rig.tape.showed(" Aguarde o levantamento das Planilhas ! "));
    EXPECT_EQ(rig.pub.MPLANILHA, "0001-26");
    // Then the summary of every worksheet is written and opened.
    const auto report = d.path() / "temp" / "res-0001.rtf";
    ASSERT_TRUE(std::filesystem::exists(report));
    ASSERT_EQ(rig.recorder.opened.size(), 1U);
    EXPECT_EQ(std::filesystem::path(rig.recorder.opened[0]), report);
    const std::string text = read_file(report);
    EXPECT_NE(text.find("RESUMO DE TODAS AS PLANILHAS"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "}}");
}

}  // namespace
}  // namespace trq::testing

namespace trq::testing {
namespace {

struct PrintRoute {
    const char* name;
    std::vector<Step> choice;   // the keys from the Impressão box to the picked worksheet
    std::vector<Step> answers;  // the print's own questions
    const char* file;
    const char* text;           // a text of the report's head
};

// Planilha > Impressão > Normal and Resumida from the menu to the opened report.
TEST(PrintsFromTheMenu, PickCheckWriteAndOpen) {
    const PrintRoute routes[] = {
        {"normal", {k::ch('A'), k::Settle, k::ch('A'), k::Settle, k::Enter, k::Settle},
         {k::ch('N'), k::Settle, k::ch('N'), k::Settle}, "A0001-26.RTF", "MEM\\'d3RIA DO C\\'c1LCULO"},
        {"summary", {k::ch('B'), k::Settle, k::ch('B'), k::Settle, k::Enter, k::Settle},
         {k::ch('N'), k::Settle}, "B0001-26.RTF", "Planilha n.: \\b\\i0 0001-26"},
    };
    for (const PrintRoute& r : routes) {
        SCOPED_TRACE(r.name);
        ScratchDir d;
        Rig rig(d.path());
        make_delivered_tables(d.path(), rig.clock);
        make_worksheets(d.path(), rig.clock, {"0001-26"});
        std::filesystem::create_directories(d.path() / "temp");
        std::vector<Step> keys{k::Settle, k::ch('P'), k::ch('E'), k::Settle};
        keys.insert(keys.end(), r.choice.begin(), r.choice.end());
        keys.insert(keys.end(), r.answers.begin(), r.answers.end());
        keys.insert(keys.end(), {k::Settle, k::Esc, k::Esc});
        ASSERT_EQ(rig.run(keys), RunEnd::Orderly) << rig.screen_dump();
        const auto report = d.path() / "temp" / r.file;
        ASSERT_TRUE(std::filesystem::exists(report)) << rig.screen_dump();
        ASSERT_EQ(rig.recorder.opened.size(), 1U);
        EXPECT_EQ(std::filesystem::path(rig.recorder.opened[0]), report);
        const std::string text = read_file(report);
        EXPECT_NE(text.find(r.text), std::string::npos) << text.substr(0, 3000);
        EXPECT_EQ(text.substr(text.size() - 2), "}}");
    }
}

}  // namespace
}  // namespace trq::testing
