// The input rules on the memory console: time-outs and the last key, the delays, and hot
// keys inside waiting widgets and during delays.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/memory_backend.h"

namespace trq::platform {
namespace {

using namespace std::chrono_literals;
using Step = MemoryBackend::Step;

// Members are constructed in the order they are declared, and each is built from those above it,
// so the order must stay. Time is taken from the manual clock, which makes the exact comparisons
// of elapsed time below possible.
struct Fixture {
    ManualClock clock{Date::parse("21.12.2026")};
    MemoryBackend backend{clock};
    Console con{backend, clock};
};

// The four ways of waiting under test: a plain read, a wait state that serves hot keys, a delay
// that a key may end, and a delay that runs its full length.
enum class Call { Inkey, WaitKey, Pause, PauseExact };

// One record for the four calls, so that a single table can hold them. The order of the fields
// matters, since the cases fill them by position.
struct Outcome {
    Event returned;       // what the call gave (Key::Esc for pause's "ended early", None otherwise)
    Event last;           // the last key afterwards
    std::chrono::milliseconds elapsed;
    Event next;           // what a zero time-out read finds afterwards
};

// Plays one script against one call on a fresh console and gathers what can be observed
// afterwards. The two delays dereference the seconds, so their cases must give a number; only
// Inkey and WaitKey may go without a limit.
Outcome run(Call call, std::optional<double> seconds, const std::vector<Step>& script) {
    Fixture f;
    // With Enter as the earlier key, a time-out that leaves the last key alone can be told from
    // one that clears it.
    f.con.set_last_key(Event::of(Key::Enter));   // a key read before
    for (const auto& step : script) f.backend.script(step);
    auto t0 = f.clock.monotonic();
    Outcome o;
    switch (call) {
    case Call::Inkey: o.returned = f.con.inkey(seconds); break;
    case Call::WaitKey: o.returned = f.con.wait_key(seconds); break;
    case Call::Pause: o.returned = f.con.pause(*seconds) ? Event::of(Key::Esc) : Event{}; break;
    case Call::PauseExact: f.con.pause_exact(*seconds); break;
    }
    // Time and last key are taken before the final read, because that read may itself change the
    // last key. In the exact delay case the last key is still Enter while the final read returns
    // 'a'.
    o.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(f.clock.monotonic() - t0);
    o.last = f.con.last_key();
    o.next = f.con.inkey(0.0);
    return o;
}

TEST(ConsoleInput, TimeOutsAndTheLastKey) {
    const Event none{}, enter = Event::of(Key::Enter), a = Event::character('a');
    struct Case {
        const char* what;
        Call call;
        std::optional<double> seconds;
        std::vector<Step> script;
        Outcome expected;
    };
    // Script steps run one after the other on the clock. With a limit of 500 ms and a key at 800
    // ms, the call ends at 500 ms, and the zero time-out read that follows finds nothing either,
    // as the key is still 300 ms away.
    const Case cases[] = {
        {"time-out: nothing, last key unchanged", Call::Inkey, 2.0, {}, {none, enter, 2000ms, none}},
        {"a key within the time", Call::Inkey, 2.0, {Pause{500ms}, a}, {a, a, 500ms, none}},
        {"a key after the time stays for later", Call::Inkey, 0.5, {Pause{800ms}, a}, {none, enter, 500ms, none}},
        {"zero time-out takes what is there", Call::Inkey, 0.0, {a}, {a, a, 0ms, none}},
        {"zero time-out does not wait", Call::Inkey, 0.0, {Pause{1ms}, a}, {none, enter, 0ms, none}},
        {"no limit waits as long as it takes", Call::Inkey, std::nullopt, {Pause{600s}, a}, {a, a, 600000ms, none}},
        {"a negative time-out does not wait", Call::Inkey, -3.0, {Pause{1ms}, a}, {none, enter, 0ms, none}},
        {"wait state time-out", Call::WaitKey, 1.0, {}, {none, enter, 1000ms, none}},
        {"delay runs out", Call::Pause, 1.5, {}, {none, enter, 1500ms, none}},
        {"a key ends a delay, consumed, stays last", Call::Pause, 1.5, {Pause{300ms}, a}, {Event::of(Key::Esc), a, 300ms, none}},
        {"a click ends a delay", Call::Pause, 0.3, {Pause{100ms}, Event::click(4, 7)},
         {Event::of(Key::Esc), Event::click(4, 7), 100ms, none}},
        {"other mouse events do not end a delay", Call::Pause, 1.0, {Pause{10ms}, Event{Key::MouseOther, 0, 1, 1}},
         {none, enter, 1000ms, none}},
        {"exact delay: keys stay in the buffer", Call::PauseExact, 0.1, {Pause{20ms}, a}, {none, enter, 100ms, a}},
    };
    for (const auto& c : cases) {
        // Events are compared through their descriptions, so a failure prints the key names.
        Outcome got = run(c.call, c.seconds, c.script);
        EXPECT_EQ(describe(got.returned), describe(c.expected.returned)) << c.what;
        EXPECT_EQ(describe(got.last), describe(c.expected.last)) << c.what;
        EXPECT_EQ(got.elapsed, c.expected.elapsed) << c.what;
        EXPECT_EQ(describe(got.next), describe(c.expected.next)) << c.what;
    }
}

// A widget in a wait state: collects characters on row 5 until Enter.
std::string text_widget(Console& con) {
    std::string text;
    for (;;) {
        // Keys with a bound routine are served inside this call and do not come back from it, so
        // the widget needs no code for them.
        Event e = con.wait_key();
        if (e.key == Key::Enter) return text;
        if (e.key == Key::Char) {
            text += static_cast<char>(e.ch);
            // The whole text is drawn again from column 10 after each character; the screen check
            // in the hot key test relies on this position.
            con.say(5, 10, text);
        }
    }
}

// A pop-up over the widget, as the help keys open: saves the screen, draws, waits for Esc
// in its own wait state, restores.
struct Popup {
    // Held by reference: the pop-up draws on the same console whose wait state called it.
    Console& con;
    int runs = 0;
    std::vector<std::string> seen;   // keys its own wait state read
    void operator()() {
        ++runs;
        // The save must come before the first drawing call, or the restore would bring back parts
        // of the pop-up.
        SavedRect under = con.save(0, 0, kRows - 1, kCols - 1);
        con.clear(4, 4, 8, 40);
        con.frame(4, 4, 8, 40, kDoubleFrame);
        for (;;) {
            // While this routine runs, its own key arrives here as an ordinary event, whereas
            // another bound key is served by its routine and is not seen here.
            Event e = con.wait_key();
            seen.push_back(describe(e));
            if (e.key == Key::Esc) break;
        }
        con.restore(under);
    }
};

// Each script mixes keys for the widget with keys for the pop-up, and the position decides who
// gets them. In a, F6, z, Esc, b, Enter the pop-up opens after "a" and reads z as Char(122), then
// Esc closes it. The widget goes on with b and returns "ab", without the z.
TEST(ConsoleHotKeys, AHotKeyInsideAWaitingWidgetRunsOnceAndTheWidgetResumes) {
    const Event a = Event::character('a'), b = Event::character('b'), z = Event::character('z');
    const Event f6 = Event::of(Key::F6), f7 = Event::of(Key::F7), esc = Event::of(Key::Esc), enter = Event::of(Key::Enter);
    struct Case {
        const char* what;
        std::vector<Step> script;
        std::string text;
        int f6_runs, f7_runs;
        std::vector<std::string> f6_saw;
    };
    const Case cases[] = {
        {"before any character", {f6, esc, a, b, enter}, "ab", 1, 0, {"Esc"}},
        {"between characters", {a, f6, z, esc, b, enter}, "ab", 1, 0, {"Char(122)", "Esc"}},
        {"just before Enter", {a, b, f6, esc, enter}, "ab", 1, 0, {"Esc"}},
        {"its own key inside does not re-enter", {a, f6, f6, esc, b, enter}, "ab", 1, 0, {"F6", "Esc"}},
        {"another hot key inside runs there", {a, f6, f7, esc, b, enter}, "ab", 1, 1, {"Esc"}},
        {"twice in a row", {f6, esc, f6, esc, a, enter}, "a", 2, 0, {"Esc", "Esc"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        Popup popup{f.con, 0, {}};
        int f7_runs = 0;
        // std::ref binds this very object, so the counter and the list checked below are the ones
        // the routine filled.
        f.con.bind(Key::F6, std::ref(popup));
        f.con.bind(Key::F7, [&] { ++f7_runs; });
        for (const auto& step : c.script) f.backend.script(step);
        // The colon is in column 4, under the left edge of the pop-up's frame, and the typed text
        // is inside it, so the row check below covers cells that were overdrawn.
        f.con.say(5, 0, "Nome:");
        std::string text = text_widget(f.con);
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(popup.runs, c.f6_runs) << c.what;
        EXPECT_EQ(f7_runs, c.f7_runs) << c.what;
        EXPECT_EQ(popup.seen, c.f6_saw) << c.what;
        // The pop-up left the widget's screen as it was.
        EXPECT_EQ(f.con.screen().row_bytes(5).substr(0, 10 + c.text.size()), "Nome:     " + c.text) << c.what;
        // A corner of the frame stood in this cell, which was blank before.
        EXPECT_EQ(f.con.screen().at(4, 4).ch, ' ') << c.what;
        EXPECT_TRUE(f.backend.script_empty()) << c.what;
    }
}

// Each delay is longer than the 100 ms after which F1 arrives, so the key ends it at 100 ms
// whatever its length. The key is consumed and remembered as the last key, but its routine does
// not run.
TEST(ConsoleHotKeys, DuringEveryTimedDelayAHotKeyOnlyEndsIt) {
    struct Case { const char* what; double seconds; };
    const Case cases[] = {{"0.3 s", 0.3}, {"0.5 s", 0.5}, {"1 s", 1.0}, {"1.5 s", 1.5}, {"3 s", 3.0}};
    for (const auto& c : cases) {
        Fixture f;
        int runs = 0;
        f.con.bind(Key::F1, [&] { ++runs; });
        f.backend.script({Pause{100ms}, Event::of(Key::F1)});
        auto t0 = f.clock.monotonic();
        EXPECT_TRUE(f.con.pause(c.seconds)) << c.what;
        EXPECT_EQ(runs, 0) << c.what;
        EXPECT_EQ(f.clock.monotonic() - t0, 100ms) << c.what;
        EXPECT_EQ(f.con.last_key().key, Key::F1) << c.what;
        EXPECT_EQ(f.con.inkey(0.0).key, Key::None) << c.what << ": the key was consumed";
    }
}

// The exact delay does not read the key that arrives at 20 ms. It is still there for wait_key,
// which runs the routine and then goes on to return Enter.
TEST(ConsoleHotKeys, DuringAnExactDelayAHotKeyWaitsForTheNextWaitState) {
    Fixture f;
    int runs = 0;
    f.con.bind(Key::F1, [&] { ++runs; });
    f.backend.script({Pause{20ms}, Event::of(Key::F1), Event::of(Key::Enter)});
    f.con.pause_exact(0.1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(f.con.wait_key().key, Key::Enter);
    EXPECT_EQ(runs, 1);
}

// The limit counts from the start of the wait and is not renewed after a routine. F7 comes at 100
// ms and its routine takes 5 s, so the limit of 1 s has passed on return. The wait gives None
// although 'x' is already there.
TEST(ConsoleHotKeys, ATimedWaitThatRanOutDuringTheRoutineEnds) {
    Fixture f;
    f.con.bind(Key::F7, [&] { f.clock.advance(5s); });
    f.backend.script({Pause{100ms}, Event::of(Key::F7), Event::character('x')});
    EXPECT_EQ(f.con.wait_key(1.0).key, Key::None);
    EXPECT_EQ(f.con.inkey(0.0).key, Key::Char) << "the key after stays for the next read";
}

TEST(ConsoleInput, HugeOrInvalidWaitsStayInRange) {
    Fixture f;
    f.backend.script({Pause{3s}, Event::character('a')});
    EXPECT_TRUE(f.con.pause(1e300));   // no limit rather than an overflow
    // The script is used up by now, and a read without limit would throw, so this also shows that
    // NaN does not mean waiting for ever.
    EXPECT_EQ(f.con.inkey(std::numeric_limits<double>::quiet_NaN()).key, Key::None);
}

}  // namespace
}  // namespace trq::platform
