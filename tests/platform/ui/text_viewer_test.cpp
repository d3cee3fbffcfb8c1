/*
 * Drives a text viewer with scripted keys on an in-memory console and checks what it draws, where
 * it ends and which calls it makes to the caller's routine. Each viewer test queues its events
 * first, since `run` takes them from that script, and reads the screen after `run` returns. The
 * routine's calls show the control flow: one Init, an Idle before each wait for a key, and a
 * KeyException for a key the viewer doesn't handle itself. The last two tests call the line
 * splitter and the file reader directly, without a console.
 */
#include "platform/ui/text_viewer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ui/text_layout.h"
#include "support/temp_dir.h"
#include "ui_fixture.h"

namespace trq::platform {
namespace {

using testing::key;
using testing::Keys;
using testing::typed;
using testing::UiFixture;

// "Linha 001" to "Linha 400", CR LF after each, as a DOS text file.
std::string numbered_text(int n) {
    // The break after the last line adds no empty line, so 400 labels lay out as exactly 400
    // lines; the expected last window, 381 to 400, rests on that.
    std::string t;
    for (int i = 1; i <= n; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Linha %03d\r\n", i);
        t += buf;
    }
    return t;
}

// Must keep the format of `numbered_text`, without the line break. Three digits make each label up
// to 999 nine characters long, the length the screen checks rely on.
std::string line_label(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Linha %03d", i);
    return buf;
}

// One call of the routine: its mode with the top line, counted from 1, and the first column,
// counted from 0.
struct Call {
    ViewerMode mode;
    int line;
    int column;
    friend bool operator==(const Call&, const Call&) = default;
};

// Lets gtest print a mismatch as readable triples; the mode appears as its number.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "(" << static_cast<int>(c.mode) << "," << c.line << "," << c.column << ")";
}

TEST(TextViewer, OpensAtTheStartLineAndScrolls) {
    using M = ViewerMode;
    struct Case {
        const char* name;
        int start;
        Keys keys;
        int row2_line;    // text line on screen row 2 at the end
        std::vector<Call> calls;
    };
    const Case cases[] = {
        {"opened at line 297 shows it on row 2", 297, key(Key::Esc), 297, {{M::Init, 297, 0}, {M::Idle, 297, 0}, {M::KeyException, 297, 0}}},
        {"PgDn moves one window of 20 lines", 297, key(Key::PgDn) + key(Key::Esc), 317,
         {{M::Init, 297, 0}, {M::Idle, 297, 0}, {M::Idle, 317, 0}, {M::KeyException, 317, 0}}},
        {"PgUp moves one window back", 297, key(Key::PgUp) + key(Key::Esc), 277,
         {{M::Init, 297, 0}, {M::Idle, 297, 0}, {M::Idle, 277, 0}, {M::KeyException, 277, 0}}},
        {"PgDn stops at the last window", 375, key(Key::PgDn) + key(Key::PgDn) + key(Key::Esc), 381,
         {{M::Init, 375, 0}, {M::Idle, 375, 0}, {M::Idle, 381, 0}, {M::Idle, 381, 0}, {M::KeyException, 381, 0}}},
        {"Down and Up move one line", 10, key(Key::Down) + key(Key::Down) + key(Key::Up) + key(Key::Esc), 11,
         {{M::Init, 10, 0}, {M::Idle, 10, 0}, {M::Idle, 11, 0}, {M::Idle, 12, 0}, {M::Idle, 11, 0}, {M::KeyException, 11, 0}}},
        {"Up on the first line stays", 1, key(Key::Up) + key(Key::PgUp) + key(Key::Esc), 1,
         {{M::Init, 1, 0}, {M::Idle, 1, 0}, {M::Idle, 1, 0}, {M::Idle, 1, 0}, {M::KeyException, 1, 0}}},
        {"End shows the last window and Home the first", 200, key(Key::End) + key(Key::Esc), 381,
         {{M::Init, 200, 0}, {M::Idle, 200, 0}, {M::Idle, 381, 0}, {M::KeyException, 381, 0}}},
        {"Home goes to the top", 200, key(Key::Right) + key(Key::Home) + key(Key::Esc), 1,
         {{M::Init, 200, 0}, {M::Idle, 200, 0}, {M::Idle, 200, 1}, {M::Idle, 1, 0}, {M::KeyException, 1, 0}}},
        {"Right and Left move the column", 5, key(Key::Right) + key(Key::Right) + key(Key::Left) + key(Key::Esc), 5,
         {{M::Init, 5, 0}, {M::Idle, 5, 0}, {M::Idle, 5, 1}, {M::Idle, 5, 2}, {M::Idle, 5, 1}, {M::KeyException, 5, 1}}},
        {"a start of 0 is the first line", 0, key(Key::Esc), 1, {{M::Init, 1, 0}, {M::Idle, 1, 0}, {M::KeyException, 1, 0}}},
        {"other keys reach the routine and are ignored", 3, typed("x") + key(Key::Enter) + key(Key::Esc), 3,
         {{M::Init, 3, 0}, {M::Idle, 3, 0}, {M::KeyException, 3, 0}, {M::Idle, 3, 0}, {M::KeyException, 3, 0}, {M::Idle, 3, 0},
          {M::KeyException, 3, 0}}},
    };
    const std::string text = numbered_text(400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        std::vector<Call> calls;
        ViewerOptions options;
        options.start_line = c.start;
        f.script(c.keys);
        ViewerEnd end = TextViewer(text, options).run(f.con, [&](ViewerMode m, int line, int col) {
            calls.push_back({m, line, col});
            return ViewerAnswer::Default;
        });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(end.line, c.row2_line);
        // Proves the viewer consumed every key and did not close before the final Esc.
        EXPECT_TRUE(f.backend.script_empty());
        EXPECT_EQ(row_text(f.con.screen(), 2), line_label(c.row2_line) + std::string(71, ' '));
        EXPECT_EQ(f.at(21, 0, 9), line_label(c.row2_line + 19));
        EXPECT_EQ(f.attr_at(2, 77), f.standard());
    }
}

TEST(TextViewer, RoutineAnswersAndMouseEvents) {
    struct Case {
        const char* name;
        EventMask mask;
        Keys keys;
        ViewerAnswer on_exception;
        int exceptions;   // key-exception calls seen
    };
    const Event move{Key::MouseOther, 0, 10, 10};
    // The final Esc counts as an exception too, so a reported mouse event gives 2 and a filtered
    // one 1. In the last case both Esc are answered with Ignore and `q` ends the run, which makes
    // 3.
    const Case cases[] = {
        {"under the all-events mask a mouse move reaches the routine", EventMask::All, Keys{move} + key(Key::Esc), ViewerAnswer::Default, 2},
        {"under the keys-and-clicks mask it does not", EventMask::KeysAndLeftClicks, Keys{move} + key(Key::Esc), ViewerAnswer::Default, 1},
        {"a click reaches the routine", EventMask::KeysAndLeftClicks, testing::click(23, 5) + key(Key::Esc), ViewerAnswer::Default, 2},
        {"the routine can close the viewer on any key", EventMask::KeysAndLeftClicks, typed("q"), ViewerAnswer::Leave, 1},
        {"the routine can keep Esc from closing", EventMask::KeysAndLeftClicks, key(Key::Esc) + key(Key::Esc) + typed("q"), ViewerAnswer::Ignore, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        f.con.set_mask(c.mask);
        int exceptions = 0;
        f.script(c.keys);
        TextViewer(numbered_text(5), ViewerOptions{}).run(f.con, [&](ViewerMode m, int, int) {
            if (m != ViewerMode::KeyException) return ViewerAnswer::Default;
            ++exceptions;
            // Comes before the case's own answer, so that a case answering Ignore still has a key
            // that ends the run.
            if (f.con.last_key().is_char('q')) return ViewerAnswer::Leave;
            return c.on_exception;
        });
        EXPECT_EQ(exceptions, c.exceptions);
        EXPECT_TRUE(f.backend.script_empty());
    }
}

TEST(TextViewer, HotKeyRunsOnceAndTheViewerResumes) {
    UiFixture f;
    int runs = 0;
    f.con.bind(Key::F6, [&] { ++runs; });
    f.script(key(Key::F6) + key(Key::PgDn) + key(Key::Esc));
    ViewerOptions options;
    EXPECT_EQ(TextViewer(numbered_text(100), options).run(f.con).line, 21);
    EXPECT_EQ(runs, 1);
}

TEST(TextViewer, WindowIsAParameter) {
    UiFixture f;
    ViewerOptions options;
    options.window = Window{5, 10, 7, 19};   // three rows of ten columns
    // Wider than the window, so the 19-character second line stays whole and is clipped at ten
    // columns rather than wrapped.
    options.line_width = 20;
    options.start_line = 2;
    f.script(key(Key::Esc));
    TextViewer(cp850("um\r\ndois dois dois três\r\nquatro"), options).run(f.con);
    EXPECT_EQ(f.at(5, 10, 10), "dois dois ");
    EXPECT_EQ(f.at(6, 10, 10), "quatro    ");
    EXPECT_EQ(f.at(7, 10, 10), "          ");
    // The clipped line's eleventh character, a `d`, would land here.
    EXPECT_EQ(f.at(5, 20, 1), " ");   // nothing right of the window
}

TEST(TextLayout, LinesTabsWrapAndEndMarks) {
    struct Case {
        const char* name;
        const char* text;
        int width;
        int tab;
        std::vector<std::string> lines;
    };
    // A wrapped line keeps the blank it breaks after if that fits the width: "aaaa bbbb " is
    // exactly 10. A blank falling just past the width is dropped instead of starting the next
    // line. For tabs of 4, the double tab after `c` in column 8 goes to 12 and then 16, where `d`
    // stands.
    const Case cases[] = {
        {"CR LF, LF and CR end lines", "a\r\nb\nc\rd", 77, 4, {"a", "b", "c", "d"}},
        {"a final line break adds no line", "a\r\nb\r\n", 77, 4, {"a", "b"}},
        {"empty lines stay", "a\r\n\r\nb", 77, 4, {"a", "", "b"}},
        {"the DOS end-of-file mark is dropped", "a\r\n\x1A", 77, 4, {"a"}},
        {"an empty text is one empty line", "", 77, 4, {""}},
        {"tabs go to the next multiple of the tab width", "a\tb\tc\t\td", 77, 4, {"a   b   c       d"}},
        {"a long line wraps after the last blank that fits", "aaaa bbbb cccc", 10, 4, {"aaaa bbbb ", "cccc"}},
        {"a blank just past the width", "aaaa bbbbb cc", 10, 4, {"aaaa bbbbb", "cc"}},
        {"a word longer than the width is cut", "abcdefghijkl", 5, 4, {"abcde", "fghij", "kl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layout_text(c.text, c.width, c.tab), c.lines);
    }
}

TEST(TextFileRead, MissingFileIsAnErrorValue) {
    trq::testing::TempDir dir;
    trq::testing::write_file(dir / "ajuda_a.txt", "Linha 1\r\nLinha 2\r\n");
    TextFile ok = read_text_file(dir / "ajuda_a.txt");
    EXPECT_TRUE(ok.ok);
    // The CR LF pairs come back unchanged; splitting into lines is left to the layout.
    EXPECT_EQ(ok.bytes, "Linha 1\r\nLinha 2\r\n");
    TextFile missing = read_text_file(dir / "nada.txt");
    EXPECT_FALSE(missing.ok);
    // The message is in CP850 and names the file without its directory.
    EXPECT_EQ(cp850_to_utf8(missing.error), "Arquivo nada.txt não encontrado !");
    // A path that exists but is a directory fails in the same way, through `ok`.
    TextFile directory = read_text_file(dir.path());
    EXPECT_FALSE(directory.ok);
}

}  // namespace
}  // namespace trq::platform
