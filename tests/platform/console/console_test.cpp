/*
 * Drives a Console over a memory backend and checks the screen cells, the input queue, the mouse
 * filter, the hot keys and the title. Input comes from scripted events and pauses, and waiting
 * moves a manual clock, so times are compared exactly. Each test builds its own Fixture and shares
 * nothing with the others. Drawing is checked on the cells or on their UTF-8 text.
 */
#include "platform/console/console.h"

#include <gtest/gtest.h>

#include "platform/console/memory_backend.h"

namespace trq::platform {
namespace {

using namespace std::chrono_literals;

// The declaration order is the construction order: the backend needs the clock, and the console
// needs both.
struct Fixture {
    ManualClock clock{Date::parse("21.12.2026")};
    MemoryBackend backend{clock};
    Console con{backend, clock};
};

TEST(ConsoleScreen, RestoreAfterOverdrawGivesIdenticalCells) {
    Fixture f;
    f.con.set_color("w+/b");
    f.con.say(3, 10, "Planilha");
    SavedRect saved = f.con.save(2, 5, 6, 30);
    // A full copy of the screen, so the final comparison also catches changes outside the saved
    // rectangle.
    Screen before = f.con.screen();
    f.con.set_color("n/w");
    f.con.clear(2, 5, 6, 30);
    f.con.frame(2, 5, 6, 30, kDoubleFrame);
    f.con.restore(saved);
    EXPECT_EQ(f.con.screen(), before);
}

TEST(ConsoleScreen, RecolorKeepsCharactersAndFramesUseBoxBytes) {
    Fixture f;
    f.con.say(0, 0, "abc");
    f.con.recolor(0, 0, 0, 1, make_attr(8, 0));
    EXPECT_EQ(f.con.screen().at(0, 0), (Cell{'a', make_attr(8, 0)}));
    // Column 2 lies just outside the recoloured columns 0 to 1 and keeps the default 7 on 0.
    EXPECT_EQ(f.con.screen().at(0, 2).attr, make_attr(7, 0));
    f.con.frame(5, 5, 7, 8, kSingleFrame);
    // substr counts bytes: five blanks of one byte, then four box characters of three bytes each
    // in UTF-8, hence 12. text_at below counts cells, hence 4.
    EXPECT_EQ(row_text(f.con.screen(), 5).substr(5, 12), "┌──┐");
    EXPECT_EQ(text_at(f.con.screen(), 6, 5, 4), "│  │");
    f.con.frame(10, 0, 11, 1, kDoubleFrame);
    EXPECT_EQ(text_at(f.con.screen(), 10, 0, 2), "╔╗");
    EXPECT_EQ(text_at(f.con.screen(), 11, 0, 2), "╚╝");
}

TEST(ConsoleScreen, ScrollMovesRowsAndBlanksTheRest) {
    Fixture f;
    for (int r = 0; r < 4; ++r) f.con.say(r, 0, std::string(1, static_cast<char>('a' + r)));
    // A positive count moves rows up: a, b, c, d becomes b, c, d, blank.
    f.con.scroll(0, 0, 3, 0, 1);
    EXPECT_EQ(f.con.screen().at(0, 0).ch, 'b');
    EXPECT_EQ(f.con.screen().at(2, 0).ch, 'd');
    EXPECT_EQ(f.con.screen().at(3, 0).ch, ' ');
    // A negative count moves them down: b, c, d, blank becomes blank, blank, b, c.
    f.con.scroll(0, 0, 3, 0, -2);
    EXPECT_EQ(f.con.screen().at(2, 0).ch, 'b');
    EXPECT_EQ(f.con.screen().at(1, 0).ch, ' ');
}

TEST(ConsoleInput, TimeOutLeavesTheLastKeyAndAKeyEndingAWaitStays) {
    Fixture f;
    f.backend.script({Event::of(Key::Esc)});
    EXPECT_EQ(f.con.inkey(std::nullopt).key, Key::Esc);
    auto t0 = f.clock.monotonic();
    EXPECT_EQ(f.con.inkey(2.0).key, Key::None);
    EXPECT_EQ(f.clock.monotonic() - t0, 2s);
    EXPECT_EQ(f.con.last_key().key, Key::Esc);
    f.backend.script({Pause{300ms}, Event::character('x')});
    EXPECT_TRUE(f.con.pause(1.5));
    EXPECT_TRUE(f.con.last_key().is_char('x'));
    // 2000 ms for the time-out plus 300 ms until 'x' ended the delay.
    EXPECT_EQ(f.clock.monotonic() - t0, 2300ms);
    // A read without limit on an empty script throws, so a test that scripts too few keys fails
    // and does not hang.
    EXPECT_THROW(f.con.inkey(std::nullopt), ScriptExhausted);
}

TEST(ConsoleInput, ExactPauseNeverEndsEarlyAndKeepsKeys) {
    Fixture f;
    f.backend.script({Pause{20ms}, Event::character('a'), Event::of(Key::Enter)});
    auto t0 = f.clock.monotonic();
    f.con.pause_exact(0.1);
    EXPECT_EQ(f.clock.monotonic() - t0, 100ms);
    EXPECT_TRUE(f.con.inkey(0.0).is_char('a'));
    EXPECT_EQ(f.con.inkey(0.0).key, Key::Enter);
}

TEST(ConsoleInput, PushedKeysComeFirstAndFlushEmptiesAll) {
    Fixture f;
    f.backend.script({Event::character('t')});
    f.con.push_keys({Event::character('p'), Event::of(Key::Enter)});
    EXPECT_TRUE(f.con.inkey(std::nullopt).is_char('p'));
    EXPECT_EQ(f.con.inkey(std::nullopt).key, Key::Enter);
    f.con.push_key(Event::character('q'));
    f.con.flush_input();
    // Neither the pushed 'q' nor the scripted 't', which had waited behind the pushed keys, is
    // left.
    EXPECT_EQ(f.con.inkey(0.0).key, Key::None);
}

TEST(ConsoleInput, MouseMaskAndPosition) {
    Fixture f;
    f.backend.script({Event{Key::MouseOther, 0, 3, 4}, Event::click(10, 20)});
    // Under the default mask the other mouse event is dropped and the read goes on to the click.
    EXPECT_EQ(f.con.inkey(std::nullopt).key, Key::MouseLeft);
    EXPECT_EQ(f.con.mouse_row(), 10);
    EXPECT_EQ(f.con.mouse_col(), 20);
    f.con.set_mask(EventMask::All);
    f.backend.script({Event{Key::MouseOther, 0, 3, 4}});
    EXPECT_EQ(f.con.inkey(std::nullopt).key, Key::MouseOther);
}

TEST(ConsoleHotKeys, ServedInWaitStatesOnceAndTheWaitResumes) {
    Fixture f;
    int runs = 0;
    f.con.bind(Key::F6, [&] {
        ++runs;
        // A wait state inside the hot key: its own key does not re-enter it.
        Event inner = f.con.wait_key();
        EXPECT_EQ(inner.key, Key::F6);
    });
    // The first F6 starts the routine, the second is read by the wait inside it, and 'k' ends the
    // outer wait.
    f.backend.script({Event::of(Key::F6), Event::of(Key::F6), Event::character('k')});
    EXPECT_TRUE(f.con.wait_key().is_char('k'));
    EXPECT_EQ(runs, 1);
}

TEST(ConsoleHotKeys, DuringADelayAHotKeyOnlyEndsIt) {
    Fixture f;
    int runs = 0;
    f.con.bind(Key::F7, [&] { ++runs; });
    f.backend.script({Pause{100ms}, Event::of(Key::F7)});
    EXPECT_TRUE(f.con.pause(1.0));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(f.con.last_key().key, Key::F7);
}

TEST(ConsoleTitle, RecordedAsUtf8) {
    Fixture f;
    // Titles are given in CP850, where byte 0x87 is the c with cedilla.
    f.con.set_title("C\x87lculo");
    EXPECT_EQ(f.backend.title(), "Cçlculo");
}

}  // namespace
}  // namespace trq::platform
