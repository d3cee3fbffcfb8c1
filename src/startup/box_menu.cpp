/*
 * Draws a framed box over its shadow, runs a light-bar menu in it and turns a click on or beyond
 * the frame into the result 0.
 */
#include "startup/box_menu.h"

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;

namespace {

bool strictly_inside(const BoxMenu& m, int row, int col) {
    // Strict comparisons put the frame itself outside: with top 5 and bottom 9, only rows 6 to 8
    // count as inside.
    return row > m.top && row < m.bottom && col > m.left && col < m.right;
}

}  // namespace

int run_box(Program& p, const BoxMenu& m, int start) {
    SOMBRA(p, m.top, m.left, m.bottom, m.right);
    COR_MENU(p);
    p.con.clear(m.top, m.left, m.bottom, m.right);
    p.con.frame(m.top, m.left, m.bottom, m.right, platform::kSingleFrame);
    p.pub.MENS = " Selecione uma das Opções ! "_cp;
    MENSAGEM(p);
    platform::LightBarMenu menu;
    int row = m.row;
    for (const MenuItem& it : m.items) menu.add(row++, m.col, it.text, it.message);
    platform::MenuOptions options;
    options.click_rule = [&m](int r, int c) {
        return strictly_inside(m, r, c) ? platform::ClickOutside::Ignore : platform::ClickOutside::Cancel;
    };
    const int choice = menu.run(p.con, start, options).choice;
    const platform::Event& last = p.con.last_key();
    // The last event is tested again after the run, so a cancelling click gives 0 whatever
    // `choice` holds.
    if (last.is_click() && !strictly_inside(m, last.row, last.col)) return 0;
    return choice;
}

}  // namespace trq
