/*
 * Runs scrolling pick lists with scripted input and checks the choice, the highlight, the visible
 * rows and the exact calls made to the list's callback. The list reports a state with the current
 * item and window row, and the answer tells it to go on, select, abandon or jump. The recording
 * callback notes each call and then decides from the console's last key, so the list and the
 * callback must share one console. Other tests run the list without a callback, with a hot key and
 * with no items.
 */
#include "platform/ui/pick_list.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "ui_fixture.h"

namespace trq::platform {
namespace {

using testing::click;
using testing::key;
using testing::Keys;
using testing::typed;
using testing::UiFixture;

// One callback call as the list made it. Items count from 1, but rows count from 0 at the top of
// the window, so item 30 on the last of five rows is recorded as row 4.
struct Call {
    PickState state;
    int item;
    int row;
    // Lets whole vectors of calls be compared in a single expectation.
    friend bool operator==(const Call&, const Call&) = default;
};

// GoogleTest uses this to print calls when a comparison fails; the state is cast because a scoped
// enum has no stream output of its own.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "(" << static_cast<int>(c.state) << "," << c.item << "," << c.row << ")";
}

// Two-digit numbers keep the texts seven characters long up to item 99, which the check of the top
// row counts on: 7 + 13 blanks fill the 20 columns.
std::vector<std::string> numbered(int n) {
    std::vector<std::string> items;
    for (int i = 1; i <= n; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Item %02d", i);
        items.emplace_back(buf);
    }
    return items;
}

// A search-list callback: Enter or a click selects, Esc abandons, a character jumps,
// anything else goes on; every call is recorded.
PickCallback recording(Console& con, std::vector<Call>& calls) {
    // Holds references to the console and the vector, so both must outlive the callback.
    return [&con, &calls](PickState s, int item, int row) {
        // Recorded before any answer is given, so the call that ends the list is in the vector
        // too.
        calls.push_back({s, item, row});
        // Idle and the attempts to pass either end need no decision; only a key the list does not
        // handle itself is judged below.
        if (s != PickState::KeyException) return PickAnswer::GoOn;
        // The key is not among the arguments and has to be fetched from the console.
        const Event& e = con.last_key();
        if (e.key == Key::Enter || e.is_click()) return PickAnswer::Select;
        if (e.key == Key::Esc) return PickAnswer::Abandon;
        if (e.key == Key::Char) return PickAnswer::Jump;
        return PickAnswer::GoOn;
    };
}

constexpr Window kWindow{3, 0, 7, 19};   // five rows

// Compares the full sequence of calls, so an extra or lost one fails even if the final choice is
// right.
TEST(PickList, StatesAnswersAndScrolling) {
    using S = PickState;
    struct Case {
        const char* name;
        int start;
        Keys keys;
        int choice;
        int highlighted;
        std::vector<Call> calls;
        const char* top_row;   // text on the window's first row at the end
    };
    // With 30 items and five rows the top item can be 26 at most. PgDn from 24 goes to 29, and
    // with 26 on top that is row 3; a second PgDn would reach 34 and stops at 30 on row 4. A start
    // item opens on row 0 unless that limit pushes it down, as with 30. A click on screen row 6 is
    // window row 6 - 3 = 3, which holds item 4 when item 1 is on top.
    const Case cases[] = {
        {"Up on the first item: tried above the first; Esc abandons (0)", 1, key(Key::Up) + key(Key::Esc), 0, 1,
         {{S::Idle, 1, 0}, {S::AboveFirst, 1, 0}, {S::Idle, 1, 0}, {S::KeyException, 1, 0}}, "Item 01"},
        {"Down on the last item: tried below the last; Enter selects (1)", 30, key(Key::Down) + key(Key::Enter), 30, 30,
         {{S::Idle, 30, 4}, {S::BelowLast, 30, 4}, {S::Idle, 30, 4}, {S::KeyException, 30, 4}}, "Item 26"},
        {"a key the list ignores goes on (2)", 2, key(Key::F5) + key(Key::Enter), 2, 2,
         {{S::Idle, 2, 0}, {S::KeyException, 2, 0}, {S::Idle, 2, 0}, {S::KeyException, 2, 0}}, "Item 02"},
        {"the start item opens on the first row", 4, key(Key::Down) + key(Key::Down) + key(Key::Enter), 6, 6,
         {{S::Idle, 4, 0}, {S::Idle, 5, 1}, {S::Idle, 6, 2}, {S::KeyException, 6, 2}}, "Item 04"},
        {"arrows scroll one row past the window's last row", 1, Keys(5, Event::of(Key::Down)) + key(Key::Enter), 6, 6,
         {{S::Idle, 1, 0}, {S::Idle, 2, 1}, {S::Idle, 3, 2}, {S::Idle, 4, 3}, {S::Idle, 5, 4}, {S::Idle, 6, 4}, {S::KeyException, 6, 4}},
         "Item 02"},
        {"PgDn moves one window", 1, key(Key::PgDn) + key(Key::Enter), 6, 6,
         {{S::Idle, 1, 0}, {S::Idle, 6, 0}, {S::KeyException, 6, 0}}, "Item 06"},
        {"PgUp on the first item is tried above the first", 1, key(Key::PgUp) + key(Key::Esc), 0, 1,
         {{S::Idle, 1, 0}, {S::AboveFirst, 1, 0}, {S::Idle, 1, 0}, {S::KeyException, 1, 0}}, "Item 01"},
        {"PgDn near the end stops at the last window", 24, key(Key::PgDn) + key(Key::PgDn) + key(Key::Esc), 0, 30,
         {{S::Idle, 24, 0}, {S::Idle, 29, 3}, {S::Idle, 30, 4}, {S::KeyException, 30, 4}}, "Item 26"},
        {"End and Home", 3, key(Key::End) + key(Key::Home) + key(Key::Enter), 1, 1,
         {{S::Idle, 3, 0}, {S::Idle, 30, 4}, {S::Idle, 1, 0}, {S::KeyException, 1, 0}}, "Item 01"},
        {"a click on a row highlights it and selects", 1, click(6, 5), 4, 4, {{S::Idle, 1, 0}, {S::KeyException, 4, 3}}, "Item 01"},
        {"a click outside the window keeps the item", 2, click(20, 5), 2, 2, {{S::Idle, 2, 0}, {S::KeyException, 2, 0}}, "Item 02"},
        {"start 0 is the first item", 0, key(Key::Enter), 1, 1, {{S::Idle, 1, 0}, {S::KeyException, 1, 0}}, "Item 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        std::vector<Call> calls;
        f.script(c.keys);
        PickResult r = PickList(kWindow, numbered(30)).run(f.con, c.start, recording(f.con, calls));
        EXPECT_EQ(r.choice, c.choice);
        EXPECT_EQ(r.highlighted, c.highlighted);
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(f.backend.script_empty());
        EXPECT_EQ(f.at(3, 0, 20), std::string(c.top_row) + std::string(13, ' '));
        // The last expected call tells where the highlight ends up; adding the window's top row
        // gives the screen row.
        int row = 3 + c.calls.back().row;
        EXPECT_EQ(f.attr_at(row, 0), f.enhanced());
        // Looks at a row other than the highlighted one, so the highlight must not have spread or
        // been left behind.
        EXPECT_EQ(f.attr_at(row == 3 ? 4 : 3, 0), f.standard());
    }
}

TEST(PickList, JumpAnswerGoesToTheNextItemBeginningWithTheKey) {
    struct Case {
        Keys keys;
        int choice;
    };
    // The search starts after the current item and ignores case. From "Ana", successive b keys
    // visit 2, 4 and 5 and then wrap to 2. The window below shows only three rows, so jumps also
    // reach names outside it.
    const std::vector<std::string> names{"Ana", "Bruno", "Carla", "beto", "Bia", " Bento"};
    const Case cases[] = {
        {typed("b") + key(Key::Enter), 2},
        {typed("B") + typed("b") + key(Key::Enter), 4},
        {typed("bbb") + key(Key::Enter), 5},
        {typed("bbbb") + key(Key::Enter), 2},   // wraps past the end; " Bento" begins with a blank
        {typed("z") + key(Key::Enter), 1},
        {typed(" ") + key(Key::Enter), 6},
    };
    for (const auto& c : cases) {
        UiFixture f;
        std::vector<Call> calls;
        f.script(c.keys);
        EXPECT_EQ(PickList(Window{3, 0, 5, 19}, names).run(f.con, 1, recording(f.con, calls)).choice, c.choice);
    }
}

// No keys are scripted: the first Idle call must be enough to end the list. The highlight stays on
// 7 even when the list is abandoned.
TEST(PickList, CallbackMaySelectOrAbandonWhenIdle) {
    struct Case {
        PickAnswer idle_answer;
        int choice;
    };
    for (const auto& c : {Case{PickAnswer::Select, 7}, Case{PickAnswer::Abandon, 0}}) {
        UiFixture f;
        PickResult r = PickList(kWindow, numbered(30)).run(f.con, 7, [&](PickState, int, int) { return c.idle_answer; });
        EXPECT_EQ(r.choice, c.choice);
        EXPECT_EQ(r.highlighted, 7);
    }
}

TEST(PickList, WithoutCallbackEnterSelectsAndEscAbandons) {
    struct Case {
        Keys keys;
        int choice;
    };
    // Without a callback a character still jumps. All three items begin with I, and the jump goes
    // to the next one, item 2, instead of staying on item 1.
    const Case cases[] = {{key(Key::Down) + key(Key::Enter), 2}, {key(Key::Esc), 0}, {typed("I") + key(Key::Enter), 2}};
    for (const auto& c : cases) {
        UiFixture f;
        f.script(c.keys);
        EXPECT_EQ(PickList(kWindow, numbered(3)).run(f.con, 1).choice, c.choice);
        EXPECT_EQ(f.at(6, 0, 20), std::string(20, ' '));   // rows past the items are blank
    }
}

TEST(PickList, HotKeyRunsOnceAndTheListResumes) {
    UiFixture f;
    int runs = 0;
    f.con.bind(Key::F6, [&] { ++runs; });
    // No callback is given, so Enter selects by itself. Choice 2 shows that the highlight survived
    // F6; a restart would give 1.
    f.script(key(Key::Down) + key(Key::F6) + key(Key::Enter));
    EXPECT_EQ(PickList(kWindow, numbered(5)).run(f.con, 1).choice, 2);
    EXPECT_EQ(runs, 1);
}

// An empty list has no item to report, so it returns zeros without waiting for a key.
TEST(PickList, EmptyListReturnsAtOnce) {
    UiFixture f;
    PickResult r = PickList(kWindow, {}).run(f.con, 1);
    EXPECT_EQ(r.choice, 0);
    EXPECT_EQ(r.highlighted, 0);
}

}  // namespace
}  // namespace trq::platform
