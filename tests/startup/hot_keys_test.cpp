/*
 * Checks the pop-ups behind F1, F6, F7 and F8 from the outside: keys are scripted in advance, then
 * a menu, a form or HELP itself runs on them, and the screens are compared afterwards. That call
 * does not return while a pop-up waits, so the pictures are taken from within it by the F9 handler
 * of Snapshots, and shots are numbered in the order the script sends F9. The usual order is help
 * file, public variables, bind_hot_keys, Snapshots, script, run. Loops over cases build a new
 * fixture for each case, so no key or screen carries over.
 */
#include "startup/hot_keys.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/console/event.h"
#include "platform/text/cp850.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "startup/startup_fixture.h"

namespace trq {
namespace {

using namespace std::chrono_literals;
using platform::Event;
using platform::Key;
using platform::Pause;
using testing::StartupFixture;
using testing::write_file;

// F9, bound by the test, photographs the screen wherever the program waits.
struct Snapshots {
    explicit Snapshots(StartupFixture& f) : f_(f) {
        // The handler holds this, so the object must stay where it was built and outlive the last
        // F9 of the script. Each shot is stored by value; later drawing does not change it.
        f.con.bind(Key::F9, [this] { shots.push_back(f_.con.screen()); });
    }
    [[nodiscard]] std::string at(std::size_t shot, int r, int c, int len) const {
        // A shot that was never taken makes at() throw, which is why the tests assert the number
        // of shots before they read one.
        return platform::text_at(shots.at(shot), r, c, len);
    }
    [[nodiscard]] std::string row(std::size_t shot, int r) const { return platform::row_text(shots.at(shot), r); }
    std::vector<platform::Screen> shots;

private:
    StartupFixture& f_;
};

// A help file of numbered lines "Linha 001 da ajuda", CR LF, in the fixture's ajuda/.
void help_file(StartupFixture& f, int lines, const std::string& name = "ajuda_g.txt") {
    std::filesystem::create_directories(f.dir / "ajuda");
    std::string text;
    // The number in the text is the line's own number, so any row of the viewer tells which line
    // of the file it shows. The text is 18 characters, the length the tests read back.
    for (int i = 1; i <= lines; ++i) text += "Linha " + platform::zero_pad(i, 3) + " da ajuda\r\n";
    write_file(f.dir / "ajuda" / name, text);
}

void general_help(StartupFixture& f) {
    // Backslash and capitals on purpose: help_file writes ajuda/ajuda_g.txt, so a test that sees
    // the text also shows that the viewer gets from one spelling to the other.
    f.pub.ARQ_AJUDA = "AJUDA\\AJUDA_G.TXT";
    f.pub.LIN_AJUDA = "01";
    f.pub.TIT_AJUDA = "Ajuda Geral";
    f.pub.BRILHO = "+*";
}

platform::LightBarMenu two_items() {
    platform::LightBarMenu menu;
    menu.add(5, 10, " Primeiro ");
    menu.add(6, 10, " Segundo  ");
    return menu;
}

TEST(HotKeys, BindsTheFourKeys) {
    StartupFixture f;
    bind_hot_keys(f.prg);
    for (Key k : {Key::F1, Key::F6, Key::F7, Key::F8}) EXPECT_TRUE(f.con.is_bound(k)) << platform::describe(Event::of(k));
}

// Shot 0 is the menu before F1, shot 1 the help, shot 2 the menu after Esc. Down and Enter come
// last to prove that the menu still takes keys.
TEST(Help, F1OnAMenuShowsTheHelpTextAndGivesTheScreenBack) {
    StartupFixture f;
    help_file(f, 60);
    general_help(f);
    bind_hot_keys(f.prg);
    Snapshots snap(f);
    f.keys({Event::of(Key::F9), Event::of(Key::F1), Event::of(Key::F9), Event::of(Key::Esc), Event::of(Key::F9),
            Event::of(Key::Down), Event::of(Key::Enter)});
    // The menu starts on item 1, so one Down and Enter give choice 2; an Enter or Down swallowed
    // by the help would give another result.
    const auto r = two_items().run(f.con, 1);
    EXPECT_EQ(r.choice, 2) << "the menu goes on after the help";
    ASSERT_EQ(snap.shots.size(), 3u);
    // Centred from 40 - 11 / 2 = 35; column 79 is the scroll bar.
    EXPECT_EQ(snap.at(1, 1, 0, 79), std::string(35, ' ') + "Ajuda Geral" + std::string(33, ' '));
    EXPECT_EQ(snap.at(1, 2, 0, 18), "Linha 001 da ajuda");
    EXPECT_EQ(snap.at(1, 21, 0, 18), "Linha 020 da ajuda");
    EXPECT_EQ(snap.at(1, 23, 0, 16), "  <Esc> = Voltar");
    EXPECT_EQ(snap.at(1, 23, 36, 11), "Linha: 0001");
    // 63 characters centred: from column 40 - 31 = 9.
    EXPECT_EQ(snap.at(1, 24, 9, 63), "Pressione ↑ ↓ PgUp, PgDn para rolar o texto ou <Esc> para Sair.");
    EXPECT_EQ(snap.shots[1].at(1, 0).attr, platform::make_attr(15, 12)) << "title row w+/r+*";
    // Whole screens are compared, colours included, not just the text.
    EXPECT_EQ(snap.shots[2], snap.shots[0]) << "rows 1-24 restored";
    EXPECT_EQ(f.pub.T0, 0);
    EXPECT_EQ(f.con.mask(), platform::EventMask::KeysAndLeftClicks);
}

TEST(Help, StartsAtTheLineOfTheContext) {
    struct Case { const char* lin; const char* row2; const char* status; };
    const Case cases[] = {
        {"00", "Linha 001 da ajuda", "Linha: 0001"},
        {"01", "Linha 001 da ajuda", "Linha: 0001"},
        {"40", "Linha 040 da ajuda", "Linha: 0040"},
        {"297", "Linha 100 da ajuda", "Linha: 0100"},   // past the end: the last line on top
    };
    for (const auto& c : cases) {
        StartupFixture f;
        help_file(f, 100, "AJUDA_A.TXT");
        f.pub.ARQ_AJUDA = "ajuda\\ajuda_a.txt";
        f.pub.LIN_AJUDA = c.lin;
        bind_hot_keys(f.prg);
        Snapshots snap(f);
        // HELP is called directly and reads its own keys, so the script must be complete before
        // the call.
        f.keys({Event::of(Key::F9), Event::of(Key::Esc)});
        HELP(f.prg);
        ASSERT_EQ(snap.shots.size(), 1u);
        EXPECT_EQ(snap.at(0, 2, 0, 18), c.row2) << c.lin;
        EXPECT_EQ(snap.at(0, 23, 36, 11), c.status) << c.lin;
    }
}

TEST(Help, LineEstimateAndScrollBar) {
    StartupFixture f;
    // 71 lines of 76 letters and CR LF: 5 538 characters, 5538 / 55.38 = 100 lines estimated.
    std::filesystem::create_directories(f.dir / "ajuda");
    std::string text;
    for (int i = 0; i < 71; ++i) text += std::string(76, 'a') + "\r\n";
    // The estimate checked below rests on this exact size: 71 lines of 76 + 2 characters.
    ASSERT_EQ(text.size(), 5538u);
    write_file(f.dir / "ajuda" / "ajuda_g.txt", text);
    general_help(f);
    bind_hot_keys(f.prg);
    Snapshots snap(f);
    f.keys({Event::of(Key::F9), Event::of(Key::End), Event::of(Key::F9), Event::of(Key::Esc)});
    HELP(f.prg);
    ASSERT_EQ(snap.shots.size(), 2u);
    // The total is the estimate of 100, not the 71 lines the file has. It follows the current line
    // at column 36 + 11 = 47.
    EXPECT_EQ(snap.at(0, 23, 47, 5), "/0100");
    // Line 1: 1 / (100 / 21) = 0.21, the down arrow on row 1.
    EXPECT_EQ(snap.at(0, 1, 79, 1), "↓");
    EXPECT_EQ(snap.at(0, 5, 79, 1), "░");
    EXPECT_EQ(snap.shots[0].at(1, 79).attr, platform::make_attr(15, 12)) << "W+/r+*";
    // End: line 71 - 20 + 1 = 52 on top; 52 / 4.762 = 10.92, the up-down arrow on row 11.
    EXPECT_EQ(snap.at(1, 23, 36, 11), "Linha: 0052");
    EXPECT_EQ(snap.at(1, 11, 79, 1), "↕");
    // The arrow has left row 1 and the track is drawn there again.
    EXPECT_EQ(snap.at(1, 1, 79, 1), "░");
}

TEST(Help, AClickOutsideTheTextSaysHowToLeaveAndTheTextStays) {
    struct Case { int row; bool notice; };
    // Both edges are tried from either side: clicks on rows 3 and 22 pass without a notice, 2 and
    // 23 bring it.
    const Case cases[] = {{23, true}, {0, true}, {2, true}, {3, false}, {22, false}, {24, true}};
    for (const auto& c : cases) {
        StartupFixture f;
        help_file(f, 30);
        general_help(f);
        bind_hot_keys(f.prg);
        Snapshots snap(f);
        // A known value beforehand tells a click that set the notice text from one that left it
        // alone.
        f.pub.TEXTO = "antes";
        // The pause lets the notice run out before F9 takes the picture; without it the shot could
        // still hold the notice.
        f.keys({Event::click(c.row, 10), Pause{2000ms}, Event::of(Key::F9), Event::of(Key::Esc)});
        HELP(f.prg);
        EXPECT_EQ(f.pub.TEXTO, c.notice ? " Pressione a tecla <Esc> para Sair " : "antes") << c.row;
        ASSERT_EQ(snap.shots.size(), 1u) << c.row << ": the viewer stayed open";
        EXPECT_EQ(snap.at(0, 2, 0, 18), "Linha 001 da ajuda") << c.row;
        EXPECT_EQ(snap.at(0, 16, 0, 18), "Linha 015 da ajuda") << c.row << ": the notice is gone";
    }
}

TEST(Help, AMissingFileShowsNothing) {
    StartupFixture f;
    general_help(f);
    bind_hot_keys(f.prg);
    // Something on the screen makes the comparison count, and with no key scripted HELP has to
    // return without waiting.
    f.con.say(10, 10, "tela");
    const auto before = f.con.screen();
    HELP(f.prg);
    EXPECT_EQ(f.con.screen(), before);
    EXPECT_EQ(f.pub.T0, 0);
}

TEST(HotKeys, PopUpsDoNotOpenInsideOneAnother) {
    struct Case { const char* what; std::vector<platform::MemoryBackend::Step> keys; bool help_file; int title_row;
                  const char* title; };
    // In each case F9 comes after the keys that must be ignored, so the shot has to show the first
    // pop-up. The third case has F1 fail to find its file inside F6: that early return must not
    // lift the block, or the F7 after it would open.
    const Case cases[] = {
        {"F6 inside F1", {Event::of(Key::F1), Event::of(Key::F6), Event::of(Key::F7), Event::of(Key::F9),
                          Event::of(Key::Esc)}, true, 1, "Ajuda Geral"},
        {"F1 and F7 inside F6", {Event::of(Key::F6), Event::of(Key::F1), Event::of(Key::F7), Event::of(Key::F9),
                                 Event::of(Key::Enter), Pause{600ms}}, true, 0, "Relação dos índices com o período cadastrado"},
        {"F1 without its file inside F6, then F7", {Event::of(Key::F6), Event::of(Key::F1), Event::of(Key::F7),
                                                    Event::of(Key::F9), Event::of(Key::Enter), Pause{600ms}},
         false, 0, "Relação dos índices com o período cadastrado"},
        {"F6 inside F7", {Event::of(Key::F7), Event::of(Key::F6), Event::of(Key::F9), Event::of(Key::Enter)}, true, 11,
         "Informação técnica:"},
    };
    for (const auto& c : cases) {
        StartupFixture f;
        if (c.help_file) help_file(f, 30);
        general_help(f);
        f.probes.memory = 1000;
        bind_hot_keys(f.prg);
        Snapshots snap(f);
        for (const auto& k : c.keys) f.backend.script(k);
        // The letter of the single item ends the menu after the pop-up has closed; without it the
        // run would have no way out.
        f.backend.script(Event::character('x'));
        platform::LightBarMenu menu;
        menu.add(5, 10, " x ");
        menu.run(f.con, 1);
        ASSERT_EQ(snap.shots.size(), 1u) << c.what;
        const std::string title = c.title;
        EXPECT_NE(snap.row(0, c.title_row).find(title), std::string::npos) << c.what << ": " << snap.row(0, c.title_row);
        // The memory line belongs to the F7 pop-up, the one case with its title on row 11. It must
        // be there in that case and absent in the others.
        EXPECT_EQ(snap.at(0, 12, 23, 19) == "Memória disponível:", c.title_row == 11) << c.what;
        EXPECT_EQ(f.pub.T0, 0) << c.what;
    }
}

TEST(HotKeys, WorkInsideAForm) {
    StartupFixture f;
    help_file(f, 30);
    general_help(f);
    f.probes.memory = 12'345'678;
    f.probes.calc = "/usr/bin/xcalc";
    bind_hot_keys(f.prg);
    Snapshots snap(f);
    std::string name = "     ";
    platform::Form form;
    form.text(10, 20, name, "@!");
    // The letters a and b enclose the four hot keys, so the field shows whether the cursor and the
    // typed text survive them. F9 gives shots 0 to 2 inside F1, F6 and F7, and shot 3 on the form
    // after F8.
    f.keys({Event::character('a'), Event::of(Key::F1), Event::of(Key::F9), Event::of(Key::Esc),
            Event::of(Key::F6), Event::of(Key::F9), Event::of(Key::Enter), Pause{600ms},
            Event::of(Key::F7), Event::of(Key::F9), Event::of(Key::Enter),
            Event::of(Key::F8), Pause{2000ms}, Event::character('b'), Event::of(Key::F9), Event::of(Key::Enter)});
    const auto r = form.read(f.con);
    EXPECT_FALSE(r.escaped);
    // The picture @! turns the typed letters into capitals; the field keeps its 5 characters.
    EXPECT_EQ(name, "AB   ") << "typing goes on where it was";
    ASSERT_EQ(snap.shots.size(), 4u);
    EXPECT_EQ(snap.at(0, 2, 0, 18), "Linha 001 da ajuda");
    EXPECT_NE(snap.row(1, 0).find("Relação dos índices"), std::string::npos);
    // 12345678 grouped by dots takes 10 columns, 43 to 52; a blank follows and the unit starts at
    // 54.
    EXPECT_EQ(snap.at(2, 12, 43, 10), "12.345.678");
    EXPECT_EQ(snap.at(2, 12, 54, 6), "bytes.");
    EXPECT_EQ(snap.at(3, 10, 20, 5), "AB   ") << "the form as it was";
    ASSERT_EQ(f.launcher.started.size(), 1u);
    EXPECT_EQ(f.launcher.started[0], "/usr/bin/xcalc");
}

}  // namespace
}  // namespace trq
