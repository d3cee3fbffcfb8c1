// Entry point. Until the start-up sequence exists it opens the console, shows the title
// row and a line saying so, and leaves on Esc.
#include <cstdio>
#include <exception>

#include "platform/console/terminal_console.h"
#include "platform/text/cp850.h"

namespace {

using namespace trq::platform;
using namespace trq::platform::literals;

void run(Console& con) {
    con.set_title("TRQ - Cálculos Judiciais e Financeiros"_cp);
    con.set_cursor(CursorShape::Off);
    con.set_color("w/n");
    con.clear();
    constexpr std::string_view title = "TRQ - Cálculos Judiciais e Financeiros"_cp;
    Attr title_attr = *parse_color_pair("w+/r+*");
    con.fill(1, 0, 1, kCols - 1, ' ', title_attr);
    con.say(1, 40 - static_cast<int>(title.size()) / 2, title, title_attr);
    con.say(12, 10, "Em construção: a abertura e o menu principal ainda não existem."_cp, "w+/b");
    con.fill(24, 0, 24, kCols - 1, ' ', *parse_color_pair("n/w+*"));
    con.say(24, 2, "<Esc> Sai"_cp, "n/w+*");
    while (con.inkey(std::nullopt).key != Key::Esc) {
    }
}

}  // namespace

int main() {
    SystemClock clock;
    try {
        auto terminal = make_terminal_console(clock);
        run(terminal->console());
    } catch (const TerminalError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Erro inesperado: %s\n", e.what());
        return 2;
    }
    return 0;
}
