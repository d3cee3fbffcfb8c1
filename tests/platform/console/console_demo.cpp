// A small program on the terminal console for the end-to-end tests: a title row, a bright
// background, the PC glyphs and a frame; every event read is echoed on row 10 (and a
// character on row 11). Keys b, n and o set the cursor to block, normal and off; Esc ends.
#include <cstdio>
#include <string>

#include "platform/console/terminal_console.h"
#include "platform/text/cp850.h"

namespace {

using namespace trq::platform;
using namespace trq::platform::literals;

void draw(Console& con) {
    con.set_title("Demonstração do console"_cp);
    con.set_color("w/n");
    con.clear();
    Attr title = *parse_color_pair("w+/r+*");
    con.fill(1, 0, 1, kCols - 1, ' ', title);
    con.say(1, 27, "TRQ - demonstração do console"_cp, title);
    con.say(3, 2, " Fundo azul brilhante "_cp, "w+/b*");
    con.say(3, 30, " Fundo verde "_cp, "n/g");
    // The arrows and faces are the PC glyphs of control codes.
    con.say(4, 2, std::string("Acentos: ação ÇÃO  Blocos: ░▒▓█  Setas: "_cp) + "\x18\x19\x1b\x1a  \x01\x02");
    con.frame(6, 2, 8, 30, kDoubleFrame, *parse_color_pair("gr+/b"));
    con.say(7, 4, "Moldura dupla"_cp, "gr+/b");
    con.say(24, 0, "Esc termina"_cp);
    con.say(24, 79, "#", "n/w");   // the bottom right cell must not scroll the screen
    con.set_cursor(CursorShape::Normal);
    con.move_cursor(12, 0);
}

void echo(Console& con, const Event& e, int count) {
    std::string line = "Evento " + std::to_string(count) + ": " + describe(e);
    line.resize(60, ' ');
    con.say(10, 2, line);
    if (e.key == Key::Char) {
        con.say(11, 2, "Caractere: "_cp);
        con.say(11, 13, std::string(1, static_cast<char>(e.ch)) + "   ");
    }
    if (e.is_char('b')) con.set_cursor(CursorShape::Block);
    if (e.is_char('n')) con.set_cursor(CursorShape::Normal);
    if (e.is_char('o')) con.set_cursor(CursorShape::Off);
    con.move_cursor(12, 0);
}

}  // namespace

int main() {
    SystemClock clock;
    try {
        auto terminal = make_terminal_console(clock);
        Console& con = terminal->console();
        draw(con);
        int count = 0;
        for (;;) {
            Event e = con.inkey(std::nullopt);
            if (e.key == Key::Esc) break;
            echo(con, e, ++count);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
