/*
 * Drives the three menu boxes and the calculator report writer end to end against a scripted
 * console, a temporary program directory and a recording launcher. The box tests queue input
 * first, because the call under test reads it to the end and returns only the number of the chosen
 * item; the screen is inspected afterwards. The report tests pass a body callback, then compare
 * the written bytes and the files handed to the launcher.
 */
#include "calculators/action_box.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/cp850.h"
#include "support/program_fixture.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using platform::Event;
using platform::Key;
using testing::ProgramFixture;

Event key(Key k) { return Event::of(k); }
Event ch(char c) { return Event::character(static_cast<unsigned char>(c)); }

TEST(ActionBox, ChoosesByLetterArrowsEnterClickAndEsc) {
    struct Case { const char* name; std::vector<Event> keys; int expected; };
    // The clicks depend on the box geometry: frame on rows 16 and 20 and columns 31 and 48, items
    // on rows 17 to 19 in columns 32 to 47. So (18, 40) is item 2, (19, 47) is the last cell of
    // item 3, and (18, 31) hits the left border and chooses nothing.
    const Case cases[] = {
        {"Enter on the first", {key(Key::Enter)}, 1},
        {"letter N", {ch('n')}, 1},
        {"letter I", {ch('I')}, 2},
        {"letter S", {ch('s')}, 3},
        {"Down Enter", {key(Key::Down), key(Key::Enter)}, 2},
        {"Up wraps to Sair", {key(Key::Up), key(Key::Enter)}, 3},
        {"End Enter", {key(Key::End), key(Key::Enter)}, 3},
        {"Esc counts as Sair", {key(Key::Esc)}, 3},
        {"click on Imprimir", {Event::click(18, 40)}, 2},
        {"double click on Sair, last column", {Event::double_click(19, 47)}, 3},
        {"click on the frame, then Enter", {Event::click(16, 40), key(Key::Enter)}, 1},
        {"click left of the items, then I", {Event::click(18, 31), ch('i')}, 2},
        {"click far away after Down: first item again", {key(Key::Down), Event::click(5, 5), key(Key::Enter)}, 1},
        {"unknown letter is ignored", {ch('x'), key(Key::Enter)}, 1},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case keeps unread events and the highlight from leaking into the
        // next one.
        ProgramFixture f;
        for (const auto& e : c.keys) f.backend.script(e);
        EXPECT_EQ(run_action_box(f.prg, query_action_box()), c.expected) << c.name;
    }
}

TEST(ActionBox, DrawsItsBoxItemsAndMessages) {
    ProgramFixture f;
    f.keys({key(Key::Down), Event::click(10, 10), key(Key::Esc)});
    EXPECT_EQ(run_action_box(f.prg, query_action_box()), 3);
    EXPECT_EQ(f.at(16, 31, 18), "┌────────────────┐");
    EXPECT_EQ(f.at(17, 31, 18), "│ Nova Consulta  │");
    EXPECT_EQ(f.at(18, 31, 18), "│ Imprimir       │");
    EXPECT_EQ(f.at(19, 31, 18), "│ Sair           │");
    EXPECT_EQ(f.at(20, 31, 18), "└────────────────┘");
    // After the click outside the box the first item is highlighted again.
    EXPECT_NE(f.row(24).find("Retornar ao início da rotina;"), std::string::npos) << f.row(24);
}

TEST(ActionBox, LedgerAndTwoItemVariants) {
    {
        ProgramFixture f;
        f.keys({ch('m')});
        EXPECT_EQ(run_action_box(f.prg, ledger_action_box()), 1);
        // Starting at column 32 with width 16 leaves out both borders, so the padding blanks are
        // part of the comparison.
        EXPECT_EQ(f.at(17, 32, 16), " Mostar na Tela ");
        EXPECT_NE(f.row(24).find("Mostrar a conta-corrente na tela;"), std::string::npos);
    }
    {
        ProgramFixture f;
        // Row 17 is the frame here: a click there is outside the items.
        f.keys({Event::click(17, 40), Event::click(19, 35)});
        EXPECT_EQ(run_action_box(f.prg, two_item_action_box()), 2);
        EXPECT_EQ(f.at(17, 31, 18), "┌────────────────┐");
        EXPECT_EQ(f.at(18, 32, 16), " Nova Consulta  ");
        EXPECT_EQ(f.at(19, 32, 16), " Sair           ");
    }
    {
        ProgramFixture f;
        f.keys({key(Key::Esc)});
        // Esc yields the number of the last item, 2 here and 3 in the three-item box, so callers
        // cannot test for one fixed value.
        EXPECT_EQ(run_action_box(f.prg, two_item_action_box()), 2);
    }
}

TEST(CalculatorReport, NamesWritesPrologBodyClosingAndOpens) {
    ProgramFixture f;
    fs::create_directory(f.dir / "temp");
    // An existing number 0001 forces the writer on to the next one, 0002.
    testing::write_file(f.dir / "temp" / "jrsA0001.rtf", "x");
    const bool ok = write_calculator_report(f.prg, ReportSteps{"jrsA"}, [](ReportBody& b) {
        b.line(10, "abc");
        b.at(20, "def");
        b.add("\\par");
        b.line(2, "\\par", 2);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(f.pub.ARQ, "temp\\jrsA0002.rtf");
    const std::string text = testing::read_file(f.dir / "temp" / "jrsA0002.rtf");
    ASSERT_EQ(text.front(), '{');
    // line(10) breaks the line and indents by 10; at(20) pads from column 13, after "abc", with 7
    // blanks; add appends directly; the last line call asks for 2 breaks. The closing braces
    // follow on their own line.
    const std::string tail = "\r\n          abc       def\\par\r\n\r\n  \\par\r\n}}";
    // Without this guard a short text would make the unsigned subtraction below wrap around and
    // substr throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    ASSERT_EQ(f.launcher.opened.size(), 1u);
    EXPECT_NE(f.launcher.opened[0].find("jrsA0002.rtf"), std::string::npos);
}

TEST(CalculatorReport, RefusedWritableTestWritesAndOpensNothing) {
    ProgramFixture f;   // no temp folder: every report is refused
    bool body_ran = false;
    EXPECT_FALSE(write_calculator_report(f.prg, ReportSteps{"jrsC"}, [&](ReportBody&) { body_ran = true; }));
    EXPECT_FALSE(body_ran);
    // Besides the false result, a refusal leaves "S" in SAI2.
    EXPECT_EQ(f.pub.SAI2, "S");
    EXPECT_TRUE(f.launcher.opened.empty());
}

TEST(CalculatorReport, PlainTextOfAFixedNameHasNoPrologNorClosing) {
    ProgramFixture f;
    fs::create_directory(f.dir / "temp");
    ReportSteps steps{"", "txt", false, false, true};
    ASSERT_TRUE(write_calculator_report(f.prg, ReportName{"temp\\gauss.txt", "gauss.txt"}, steps,
                                        [](ReportBody& b) {
                                            b.line(5, "one", 0);
                                            b.line(5, "two", 2);
                                        }));
    // A break count of 0 lets the text start at the first byte, and 2 leaves one empty line
    // between the entries. Nothing precedes or follows the body.
    EXPECT_EQ(testing::read_file(f.dir / "temp" / "gauss.txt"), "     one\r\n\r\n     two");
    ASSERT_EQ(f.launcher.opened.size(), 1u);
}

}  // namespace
}  // namespace trq
