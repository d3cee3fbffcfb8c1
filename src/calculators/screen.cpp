/*
 * Draws the shared pieces of the calculator screens at fixed columns and in fixed colours, and
 * formats numbers, dates and times for them. The notices set the menu colour again after their
 * dialog, so that a caller can go on writing in it, and the two refusals with their own wording go
 * through the same notice.
 */
#include "calculators/screen.h"

#include <cmath>
#include <cstdio>

#include "calculators/last_query.h"
#include "platform/console/console.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"

namespace trq::calc_screen {

using namespace platform::literals;

void frame(Program& p, std::string_view hint) {
    COR_MENU(p);
    p.con.clear(2, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    p.con.say(23, 0, std::string(30, ' '), "w/b");
    p.con.say(23, 2, hint, "w/b");
}

void centred(Program& p, int row, std::string_view text) { p.con.say(row, platform::centre_column(text), text); }

void band(Program& p, int row, std::string_view text) {
    p.con.say(row, 1, std::string(78, ' '), "n/w");
    p.con.say(row, platform::centre_column(text), text, "n/w");
}

void bright_say(Program& p, int row, int col, std::string_view text) { p.con.say(row, col, text, bright(p, "n+/w")); }

void marker(Program& p, int row, int col) { p.con.say(row, col, ">>>>>>>>>>>>"); }

void notice(Program& p, std::string_view text) {
    AVISO(p, text);
    COR_MENU(p);
}

// MENS9 has no text arguments: its lines go through TEXTO and TEXTO2, which must be set before the
// call.
void notice2(Program& p, std::string_view first, std::string_view second) {
    p.pub.TEXTO = std::string(first);
    p.pub.TEXTO2 = std::string(second);
    MENS9(p);
    COR_MENU(p);
}

void out_of_range(Program& p) { notice(p, "  Resultado fora dos limites do cálculo !  "_cp); }

void not_saved(Program& p, std::string_view name) {
    notice(p, std::string(" Não foi possível gravar "_cp) + platform::shown_path(query_path(name)) + " ! ");
}

std::string pic(double x, std::string_view picture) { return platform::picture_text(x, picture, true); }

std::string today(const Program& p) { return p.env.clock.today().text(); }

std::string now(const Program& p) {
    // The floor drops the fraction and `% 24` wraps a full day: 3661.9 gives 01:01:01 and 86400
    // gives 00:00:00.
    const auto s = static_cast<long long>(std::floor(p.env.clock.seconds_of_day()));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600 % 24, s / 60 % 60, s % 60);
    return buf;
}

// Stops at the right edge, so the result is shorter than `len` when the span runs past it.
std::string screen_text(const Program& p, int row, int col, int len) {
    std::string out;
    for (int c = col; c < col + len && c < platform::kCols; ++c) out += static_cast<char>(p.con.screen().at(row, c).ch);
    return out;
}

}  // namespace trq::calc_screen
