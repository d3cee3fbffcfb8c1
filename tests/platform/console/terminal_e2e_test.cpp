// The terminal backend end to end: the demonstration program on a pseudo-terminal, its
// screen read back through libvterm.
#include <gtest/gtest.h>

#include <csignal>

#include "support/pty_session.h"

namespace trq::testing {
namespace {

PtySession::Options demo(int rows = 25, int cols = 80, std::string term = "xterm-256color") {
    PtySession::Options o;
    o.argv = {TRQ_CONSOLE_DEMO};
    o.rows = rows;
    o.cols = cols;
    o.term = std::move(term);
    return o;
}

void expect_terminal_given_back(const PtySession& s) {
    EXPECT_FALSE(s.modes().alt_screen);
    EXPECT_TRUE(s.modes().cursor_visible);
    EXPECT_EQ(s.modes().mouse, 0);
}

TEST(TerminalEndToEnd, DrawsTextGlyphsAndBrightBackgrounds) {
    PtySession s(demo());
    // The cursor's shape is set once the screen is out, the bottom right cell last of all.
    ASSERT_TRUE(s.wait_until([&] { return s.modes().cursor_shape == 2 && s.row_text(24).substr(79) == "#"; }))
        << s.screen_text();
    EXPECT_NE(s.row_text(1).find("TRQ - demonstração do console"), std::string::npos) << s.screen_text();
    EXPECT_EQ(s.colors(24, 79).bg, 7) << "the bottom right cell";
    EXPECT_TRUE(s.modes().alt_screen);
    EXPECT_EQ(s.modes().title, "Demonstração do console");
    EXPECT_EQ(s.modes().mouse, 1);
    EXPECT_NE(s.row_text(4).find("Acentos: ação ÇÃO  Blocos: ░▒▓█  Setas: ↑↓←→  ☺☻"), std::string::npos)
        << s.row_text(4);
    EXPECT_NE(s.row_text(6).find("╔═══"), std::string::npos) << s.row_text(6);
    EXPECT_NE(s.row_text(7).find("║ Moldura dupla"), std::string::npos) << s.row_text(7);
    // Terminal palette: DOS blue 1 is ANSI 4, DOS red 4 is ANSI 1, green 2 stays 2;
    // the bright ones are 8 higher in both.
    struct Case { int row, col, fg, bg; };
    const Case cases[] = {
        {1, 0, 15, 9},    // "w+/r+*": bright white on bright red
        {3, 3, 15, 12},   // "w+/b*": bright white on bright blue
        {3, 31, 0, 2},    // "n/g": black on green
        {6, 2, 11, 4},    // "gr+/b": yellow on blue
        {4, 2, 7, 0},     // "w/n": white on black, as explicit colours
    };
    for (const auto& c : cases) {
        CellColors got = s.colors(c.row, c.col);
        EXPECT_EQ(got.fg, c.fg) << c.row << "," << c.col;
        EXPECT_EQ(got.bg, c.bg) << c.row << "," << c.col;
    }
    s.send(keys::Esc);
    auto end = s.wait_exit();
    ASSERT_TRUE(end) << s.screen_text();
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->code, 0);
    expect_terminal_given_back(s);
}

TEST(TerminalEndToEnd, KeysAndMouseReachTheProgram) {
    PtySession s(demo());
    ASSERT_TRUE(s.wait_for_text(1, "demonstração")) << s.screen_text();
    struct Case { std::string bytes; const char* shown; };
    const Case cases[] = {
        {std::string(keys::F1), "Evento 1: F1 "},
        {"\x1b[11~", "Evento 2: F1 "},
        {"\x1b[1;2Q", "Evento 3: ShiftF2 "},
        {std::string(keys::PgDn), "Evento 4: PgDn "},
        {"ç", "Evento 5: Char(135) "},
        // Two clicks on one cell sent together: the second is a double click.
        {mouse_click(10, 20) + mouse_click(10, 20), "Evento 7: MouseDouble(10,20) "},
        {mouse_click(15, 5, true), "Evento 8: MouseLeft(15,5) "},
        {"\x1b[6;5~", "Evento 9: PgDn "},
    };
    for (const auto& c : cases) {
        s.send(c.bytes);
        EXPECT_TRUE(s.wait_for_text(10, c.shown)) << c.shown << "\n" << s.screen_text();
    }
    EXPECT_TRUE(s.wait_for_text(11, "Caractere: ç"));
    s.send(keys::Esc);
    auto end = s.wait_exit();
    ASSERT_TRUE(end) << s.screen_text();
    EXPECT_EQ(end->code, 0);
}

TEST(TerminalEndToEnd, CursorShapes) {
    PtySession s(demo());
    ASSERT_TRUE(s.wait_for_text(1, "demonstração")) << s.screen_text();
    EXPECT_TRUE(s.wait_until([&] { return s.modes().cursor_visible && s.modes().cursor_shape == 2; }));
    EXPECT_EQ(s.cursor(), (std::pair<int, int>{12, 0}));
    s.send("b");
    EXPECT_TRUE(s.wait_until([&] { return s.modes().cursor_visible && s.modes().cursor_shape == 1; }));
    s.send("o");
    EXPECT_TRUE(s.wait_until([&] { return !s.modes().cursor_visible; }));
    s.send("n");
    EXPECT_TRUE(s.wait_until([&] { return s.modes().cursor_visible && s.modes().cursor_shape == 2; }));
}

TEST(TerminalEndToEnd, TooSmallShowsAMessageUntilResized) {
    PtySession s(demo(24, 80));
    ASSERT_TRUE(s.wait_for_text(0, "pequena demais")) << s.screen_text();
    s.send("x");   // held until the screen can be shown
    s.resize(30, 100);
    ASSERT_TRUE(s.wait_for_text(1, "TRQ - demonstração do console")) << s.screen_text();
    EXPECT_TRUE(s.wait_for_text(10, "Evento 1: Char(120)")) << s.screen_text();
    s.resize(25, 60);
    ASSERT_TRUE(s.wait_for_text(0, "pequena demais")) << s.screen_text();
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_for_text(3, "Fundo azul brilhante")) << s.screen_text();
}

TEST(TerminalEndToEnd, EndSignalsGiveTheTerminalBack) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        PtySession s(demo());
        ASSERT_TRUE(s.wait_for_text(1, "demonstração")) << s.screen_text();
        s.signal(sig);
        auto end = s.wait_exit();
        ASSERT_TRUE(end) << sig;
        EXPECT_FALSE(end->exited) << sig;
        EXPECT_EQ(end->signal, sig);
        expect_terminal_given_back(s);
    }
}

TEST(TerminalEndToEnd, EightColourTerminalMapsBrightBackgrounds) {
    PtySession s(demo(25, 80, "xterm"));
    ASSERT_TRUE(s.wait_for_text(24, "Esc termina")) << s.screen_text();
    // "w+/b*": bright foreground by bold, the bright blue background as plain blue.
    CellColors c = s.colors(3, 3);
    EXPECT_EQ(c.fg, 7);
    EXPECT_TRUE(c.bold);
    EXPECT_EQ(c.bg, 4);
    c = s.colors(3, 31);   // "n/g"
    EXPECT_EQ(c.fg, 0);
    EXPECT_EQ(c.bg, 2);
    EXPECT_FALSE(c.bold);
}

TEST(TerminalEndToEnd, UnusableTerminalsAreRefusedWithAMessage) {
    struct Case { const char* term; const char* message; };
    const Case cases[] = {
        {"dumb", "O terminal TERM=\"dumb\" não permite posicionar o cursor."},
        {"no-such-terminal", "Tipo de terminal desconhecido: TERM=\"no-such-terminal\"."},
    };
    for (const auto& c : cases) {
        PtySession s(demo(25, 80, c.term));
        auto end = s.wait_exit();
        ASSERT_TRUE(end) << c.term;
        EXPECT_TRUE(end->exited) << c.term;
        EXPECT_EQ(end->code, 1) << c.term;
        EXPECT_NE(s.screen_text().find(c.message), std::string::npos) << s.screen_text();
    }
}

}  // namespace
}  // namespace trq::testing
