/*
 * Draws the title and status rows, sets the help context and opens documents for the menu screens,
 * and formats paths and times. The functions pass their results on through the shared fields of
 * `p.pub`: set_help leaves there what HELP reads later, and open_document leaves the file names
 * there before ABRE_IMP runs.
 */
#include "startup/internal.h"

#include <filesystem>

#include "platform/console/console.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "startup/opening.h"

namespace trq {

using namespace platform::literals;

void show_title(Program& p, std::string_view title) {
    const std::string color = "w+/r" + p.pub.BRILHO;
    p.con.say(1, 0, std::string(80, ' '), color);
    const std::string t(title);
    p.con.say(1, platform::centre_column(t), t, color);
    COR_MENU(p);
}

void set_help(Program& p, std::string_view file, std::string_view line, std::string_view title) {
    if (!file.empty()) p.pub.ARQ_AJUDA = std::string(file);
    if (!line.empty()) p.pub.LIN_AJUDA = std::string(line);
    if (!title.empty()) p.pub.TIT_AJUDA = std::string(title);
}

void status_row(Program& p, std::string_view left_text) {
    // The caller's colour is put back at the end, so drawing this row does not disturb what is
    // written next.
    const std::string saved = p.con.color();
    p.con.set_color("w/b");
    p.con.clear(23, 0, 23, 79);
    p.con.say(23, 1, left_text);
    show_user_name(p, 23);
    p.con.set_color(saved);
}

void open_document(Program& p, std::string_view arq, std::string_view arq2, bool quiet_when_missing) {
    p.pub.SAI2 = "N";
    p.pub.ARQ = std::string(arq);
    p.pub.ARQ2 = std::string(arq2);
    std::error_code ec;
    // With `ec` a path that cannot be examined does not throw; it counts as missing. The names set
    // above stay changed in that case too.
    if (!std::filesystem::exists(platform::resolve_program_path(p.env.dir, arq), ec)) {
        if (quiet_when_missing) return;
        p.pub.TEXTO = " Arquivo " + p.pub.ARQ2 + std::string(" não encontrado ! "_cp);
        AVISO(p);
        return;
    }
    ABRE_IMP(p);
}

std::string fit_path(std::string text, std::size_t room) {
    // Below 4 bytes there is no room for the dots and one character, so the text comes back whole.
    // "abcdefghij" with room 8 becomes "...fghij".
    if (text.size() <= room || room < 4) return text;
    return "..." + text.substr(text.size() - (room - 3));
}

std::string time_text(const Program& p) {
    const auto s = static_cast<long>(p.env.clock.seconds_of_day());
    // Two digits hold for 0 to 99. 3725 seconds give 1, 2 and 5, hence "01:02:05".
    auto two = [](long n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; };
    return two(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
}

bool go_on(const Program& p) { return platform::equals_lit(p.pub.SEGUIR.text(), "S"); }

}  // namespace trq
