// Terminal byte sequences to events. The sequences are those xterm, VTE, rxvt, PuTTY and
// the Linux console send (xterm's "ctlseqs" document, the Linux console_codes page).
#include "platform/console/input_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace trq::platform {
namespace {

using namespace std::chrono_literals;
using T = InputDecoder::TimePoint;

// An hour past the clock's epoch, so a zero time point lies far outside the 25 ms and 500 ms
// limits tested below.
const T t0 = T{} + 1h;

// Joins the descriptions into one string, so that a mismatch prints readable names. A blank
// follows each name, the last one too, which is why the literals further down end in a blank.
std::string names(const std::vector<Event>& events) {
    std::string s;
    for (const auto& e : events) s += describe(e) + " ";
    return s;
}

// Takes the events out of the decoder, so a second call returns only what was decoded in between.
std::vector<Event> drain(InputDecoder& d) {
    std::vector<Event> out;
    while (auto e = d.next()) out.push_back(*e);
    return out;
}

// All bytes at once, then long enough for any Esc to stand alone.
std::vector<Event> decode(std::string_view bytes) {
    InputDecoder d;
    d.feed(bytes, t0);
    // Without this step a trailing Esc would stay pending, because the decoder cannot know that
    // nothing follows it.
    d.expire(t0 + 1s);
    return drain(d);
}

// The same bytes one read per byte: the result must not depend on how reads split them.
std::vector<Event> decode_bytewise(std::string_view bytes) {
    InputDecoder d;
    // The bytes share one time, so the escape delay does not run out between them. The view points
    // at the loop variable and is valid only during the call.
    for (char c : bytes) d.feed(std::string_view(&c, 1), t0);
    d.expire(t0 + 1s);
    return drain(d);
}

Event key(Key k) { return Event::of(k); }
Event ch(unsigned char c) { return Event::character(c); }
// The second field is the character, which is 0 for a mouse event; row and column follow it.
Event other(int row, int col) { return Event{Key::MouseOther, 0, row, col}; }

// An empty list of expected events means that the bytes must be swallowed whole, with no remainder
// typed as characters.
struct Case {
    const char* what;
    std::string bytes;
    std::vector<Event> expected;
};

// The number after the semicolon is the modifier, 2 for Shift and 5 for Ctrl. Shift makes separate
// keys of F2 to F4, while movement keys such as PgDn and Right ignore Ctrl; a function key with
// another modifier gives nothing. Two sequences end in unusual places: after "\x1b[[" one more
// byte belongs to the key, and in "\x1b[3$" the '$' ends the sequence. An Esc followed by
// something that forms no sequence with it is a key of its own, as in Alt+x, and the next byte is
// decoded afresh.
TEST(InputDecoder, KeySequences) {
    const Case cases[] = {
        {"F1 xterm SS3", "\x1bOP", {key(Key::F1)}},
        {"F1 rxvt/PuTTY", "\x1b[11~", {key(Key::F1)}},
        {"F1 Linux console", "\x1b[[A", {key(Key::F1)}},
        {"F2 SS3", "\x1bOQ", {key(Key::F2)}},
        {"F3 VT220", "\x1b[13~", {key(Key::F3)}},
        {"F4 Linux console", "\x1b[[D", {key(Key::F4)}},
        {"F5 Linux console", "\x1b[[E", {key(Key::F5)}},
        {"F5", "\x1b[15~", {key(Key::F5)}},
        {"F6", "\x1b[17~", {key(Key::F6)}},
        {"F7", "\x1b[18~", {key(Key::F7)}},
        {"F8", "\x1b[19~", {key(Key::F8)}},
        {"F9", "\x1b[20~", {key(Key::F9)}},
        {"F10", "\x1b[21~", {key(Key::F10)}},
        {"Shift+F2 xterm", "\x1b[1;2Q", {key(Key::ShiftF2)}},
        {"Shift+F2 VTE/PuTTY", "\x1b[12;2~", {key(Key::ShiftF2)}},
        {"Shift+F2 old xterm", "\x1bO2Q", {key(Key::ShiftF2)}},
        {"Shift+F2 Linux console/rxvt", "\x1b[24~", {key(Key::ShiftF2)}},
        {"Shift+F3 xterm", "\x1b[1;2R", {key(Key::ShiftF3)}},
        {"Shift+F3 VTE", "\x1b[13;2~", {key(Key::ShiftF3)}},
        {"Shift+F3 Linux console", "\x1b[25~", {key(Key::ShiftF3)}},
        {"Shift+F4 xterm", "\x1b[1;2S", {key(Key::ShiftF4)}},
        {"Shift+F4 VTE", "\x1b[14;2~", {key(Key::ShiftF4)}},
        {"Shift+F4 Linux console", "\x1b[26~", {key(Key::ShiftF4)}},
        {"Shift+F1 is another key", "\x1b[1;2P", {}},
        {"Ctrl+F2 is another key", "\x1b[1;5Q", {}},
        {"Shift+F5 is another key", "\x1b[15;2~", {}},
        {"F11 unknown here", "\x1b[23~", {}},
        {"PgDn", "\x1b[6~", {key(Key::PgDn)}},
        {"PgUp", "\x1b[5~", {key(Key::PgUp)}},
        {"Ctrl+PgDn moves as PgDn", "\x1b[6;5~", {key(Key::PgDn)}},
        {"Up", "\x1b[A", {key(Key::Up)}},
        {"Down application mode", "\x1bOB", {key(Key::Down)}},
        {"Ctrl+Right", "\x1b[1;5C", {key(Key::Right)}},
        {"Left", "\x1b[D", {key(Key::Left)}},
        {"Home", "\x1b[H", {key(Key::Home)}},
        {"Home SS3", "\x1bOH", {key(Key::Home)}},
        {"Home VT220", "\x1b[1~", {key(Key::Home)}},
        {"Home rxvt", "\x1b[7~", {key(Key::Home)}},
        {"End", "\x1b[F", {key(Key::End)}},
        {"End VT220", "\x1b[4~", {key(Key::End)}},
        {"End rxvt", "\x1b[8~", {key(Key::End)}},
        {"Ins", "\x1b[2~", {key(Key::Ins)}},
        {"Del", "\x1b[3~", {key(Key::Del)}},
        {"Shift+Del rxvt", "\x1b[3$", {key(Key::Del)}},
        {"Shift+Tab", "\x1b[Z", {key(Key::ShiftTab)}},
        {"Tab", "\t", {key(Key::Tab)}},
        {"Backspace DEL", "\x7f", {key(Key::Backspace)}},
        {"Backspace BS", "\x08", {key(Key::Backspace)}},
        {"Enter CR", "\r", {key(Key::Enter)}},
        {"Enter LF", "\n", {key(Key::Enter)}},
        {"Enter keypad", "\x1bOM", {key(Key::Enter)}},
        {"Ctrl+U", "\x15", {key(Key::CtrlU)}},
        {"keypad 0 and +", "\x1bOp\x1bOk", {ch('0'), ch('+')}},
        {"other control codes", "\x01\x03\x1a", {}},
        {"lone Esc", "\x1b", {key(Key::Esc)}},
        {"Esc then an arrow", "\x1b\x1b[A", {key(Key::Esc), key(Key::Up)}},
        {"Alt+x: Esc and x", "\x1bx", {key(Key::Esc), ch('x')}},
        {"keys in a row", "a\x1b[Ab\r", {ch('a'), key(Key::Up), ch('b'), key(Key::Enter)}},
        {"terminal reply dropped", "\x1b[?1;2cz", {ch('z')}},
        {"focus report dropped", "\x1b[I", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(decode(c.bytes)), names(c.expected)) << c.what;
        EXPECT_EQ(names(decode_bytewise(c.bytes)), names(c.expected)) << c.what << " (byte by byte)";
    }
}

// Characters are decoded from UTF-8 and then mapped to their CP850 byte: 0xC3 0xA7 is U+00E7,
// which is 0x87 there. What has no place in CP850, control codes and malformed input give no
// event. After a cut sequence only the lead byte is lost, and the letter that follows is kept. The
// literals are split before "a" because a hex escape takes in each hex digit that follows it.
TEST(InputDecoder, Utf8ToCp850) {
    const Case cases[] = {
        {"c cedilla", "\xc3\xa7", {ch(0x87)}},
        {"C cedilla", "\xc3\x87", {ch(0x80)}},
        {"a tilde", "\xc3\xa3", {ch(0xC6)}},
        {"ordinal", "\xc2\xba", {ch(0xA7)}},
        {"dotless i", "\xc4\xb1", {ch(0xD5)}},
        {"ASCII", "Az 9", {ch('A'), ch('z'), ch(' '), ch('9')}},
        {"euro is not in CP850", "\xe2\x82\xac", {}},
        {"emoji", "\xf0\x9f\x98\x80", {}},
        {"invalid byte", "\xff" "a", {ch('a')}},
        {"cut sequence", "\xc3" "a", {ch('a')}},
        {"overlong slash", "\xc0\xaf", {}},
        {"C1 control", "\xc2\x85", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(decode(c.bytes)), names(c.expected)) << c.what;
        EXPECT_EQ(names(decode_bytewise(c.bytes)), names(c.expected)) << c.what << " (byte by byte)";
    }
}

// Only a left press inside the 80 by 25 cells becomes a click. Shift adds 4 to the button, a drag
// 32 and the wheel 64, so button 4 is still a left press while 32 and 64 are not. In "0;21;11"
// column 21 and row 11 become column 20 and row 10. In X10 reports a blank is 32, button 0, and
// '!' is 33, position 1, so index 0; '#' is button 3, a release, and the backquote is 96, the
// wheel. Column 81 gives index 80, reported as it is and not clamped.
TEST(InputDecoder, MouseReports) {
    // SGR: ESC [ < button ; column ; row (1-based) M press, m release. X10: ESC [ M and
    // three bytes of 32 + button, column, row. Rows and columns of events are 0-based.
    const Case cases[] = {
        {"SGR left press", "\x1b[<0;21;11M", {Event::click(10, 20)}},
        {"SGR left release", "\x1b[<0;21;11m", {other(10, 20)}},
        {"SGR shift+left press", "\x1b[<4;5;5M", {Event::click(4, 4)}},
        {"SGR right press", "\x1b[<2;1;1M", {other(0, 0)}},
        {"SGR middle press", "\x1b[<1;1;1M", {other(0, 0)}},
        {"SGR wheel", "\x1b[<64;5;5M", {other(4, 4)}},
        {"SGR drag", "\x1b[<32;6;5M", {other(4, 5)}},
        {"SGR bottom right cell", "\x1b[<0;80;25M", {Event::click(24, 79)}},
        {"SGR past the 80 columns", "\x1b[<0;81;1M", {other(0, 80)}},
        {"SGR below the 25 rows", "\x1b[<0;1;26M", {other(25, 0)}},
        {"X10 left press", "\x1b[M !!", {Event::click(0, 0)}},
        {"X10 release", "\x1b[M#!!", {other(0, 0)}},
        {"X10 bottom right", std::string("\x1b[M ") + char(32 + 80) + char(32 + 25), {Event::click(24, 79)}},
        {"X10 wheel", "\x1b[M`!!", {other(0, 0)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(decode(c.bytes)), names(c.expected)) << c.what;
        EXPECT_EQ(names(decode_bytewise(c.bytes)), names(c.expected)) << c.what << " (byte by byte)";
    }
}

// A double click is two presses on the same cell at most 500 ms apart: 500 still counts, 501 does
// not. A double click uses up both presses, so the third press at 200 ms is a single click again
// although the second was only 100 ms earlier, and the fourth pairs with the third.
TEST(InputDecoder, DoubleClickFromPressTimes) {
    // The time is an offset from t0; row and column are 0-based, as in the events.
    struct Press { std::chrono::milliseconds at; int row, col; };
    struct TimedCase { const char* what; std::vector<Press> presses; std::vector<Event> expected; };
    const TimedCase cases[] = {
        {"two quick presses", {{0ms, 3, 4}, {300ms, 3, 4}}, {Event::click(3, 4), Event::double_click(3, 4)}},
        {"at the limit", {{0ms, 3, 4}, {500ms, 3, 4}}, {Event::click(3, 4), Event::double_click(3, 4)}},
        {"too slow", {{0ms, 3, 4}, {501ms, 3, 4}}, {Event::click(3, 4), Event::click(3, 4)}},
        {"another cell", {{0ms, 3, 4}, {100ms, 3, 5}}, {Event::click(3, 4), Event::click(3, 5)}},
        {"a third press starts again",
         {{0ms, 1, 1}, {100ms, 1, 1}, {200ms, 1, 1}, {300ms, 1, 1}},
         {Event::click(1, 1), Event::double_click(1, 1), Event::click(1, 1), Event::double_click(1, 1)}},
    };
    for (const auto& c : cases) {
        // One decoder for the whole case, since it has to remember the previous press.
        InputDecoder d;
        for (const auto& p : c.presses) {
            // Reports count from 1 and send the column before the row.
            std::string report = "\x1b[<0;" + std::to_string(p.col + 1) + ";" + std::to_string(p.row + 1) + "M";
            // The press and its release, which ends in a small m, go in together. A release
            // between two presses must not break the pairing.
            d.feed(report + "\x1b[<0;" + std::to_string(p.col + 1) + ";" + std::to_string(p.row + 1) + "m", t0 + p.at);
        }
        std::vector<Event> got;
        for (const auto& e : drain(d))
            if (e.key != Key::MouseOther) got.push_back(e);   // the releases
        EXPECT_EQ(names(got), names(c.expected)) << c.what;
    }
}

// Follows one decoder through several reads. Times only move forward, and each part must leave
// nothing pending for the next.
TEST(InputDecoder, EscapeDelay) {
    InputDecoder d;
    d.feed("\x1b", t0);
    EXPECT_FALSE(d.has_events());
    ASSERT_TRUE(d.deadline());
    // The caller has to call expire once this time is reached; until then the Esc is undecided.
    EXPECT_EQ(*d.deadline(), t0 + 25ms);
    d.expire(t0 + 24ms);
    EXPECT_FALSE(d.has_events()) << "an Esc may still begin a sequence";
    // The rest of the sequence within the delay makes it a key, and the delay restarts
    // with every read.
    d.feed("[", t0 + 20ms);
    // The '[' came at 20 ms and moved the deadline from 25 to 45 ms, so at 30 ms the sequence is
    // still open.
    d.expire(t0 + 30ms);
    EXPECT_FALSE(d.has_events());
    d.feed("6~", t0 + 40ms);
    EXPECT_EQ(names(drain(d)), "PgDn ");
    // With the sequence complete nothing is pending, so there is no time to wait for.
    EXPECT_FALSE(d.deadline());
    // A lone Esc once the delay has passed.
    d.feed("\x1b", t0 + 100ms);
    // Exactly 25 ms after the Esc: the deadline itself already counts as passed.
    d.expire(t0 + 125ms);
    EXPECT_EQ(names(drain(d)), "Esc ");
    // An unfinished sequence is dropped, not typed.
    d.feed("\x1b[1;", t0 + 200ms);
    d.expire(t0 + 300ms);
    EXPECT_FALSE(d.has_events());
    // Had the unfinished sequence survived, this letter would have been taken as its last byte. It
    // is typed instead, as code 113.
    d.feed("q", t0 + 400ms);
    EXPECT_EQ(names(drain(d)), "Char(113) ");
    // Endless parameters are noise and do not grow without end.
    d.feed("\x1b[" + std::string(100, '1'), t0 + 500ms);
    // The '~' arrives within the delay and still closes the overlong sequence, so neither the
    // digits nor the '~' are typed and only r, code 114, comes through.
    d.feed("~r", t0 + 501ms);
    d.expire(t0 + 600ms);
    EXPECT_EQ(names(drain(d)), "Char(114) ");
}

}  // namespace
}  // namespace trq::platform
