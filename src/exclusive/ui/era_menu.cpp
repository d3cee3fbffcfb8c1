/*
 * Shows the choices of one era as a framed light-bar menu and returns the position picked.
 */
#include "exclusive/ui/era_menu.h"

#include "platform/console/console.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"

namespace trq::exclusive {

// Positions count from 1, and start uses the same count; the caller reads 0 as leaving. The frame
// closes on row 4 + n, just under the last item.
int era_menu(Program& p, int era, int left, int start) {
    const auto items = era_items(era);
    const int n = static_cast<int>(items.size());
    p.con.clear(3, left, 4 + n, left + 16);
    p.con.frame(3, left, 4 + n, left + 16, platform::kSingleFrame);
    platform::LightBarMenu menu;
    for (int i = 1; i <= n; ++i) menu.add(3 + i, left + 1, item_text(era, i));
    platform::MenuOptions o;
    o.click_outside = platform::ClickOutside::Ignore;
    const int choice = menu.run(p.con, start, o).choice;
    COR_MENU(p);
    return choice;
}

}  // namespace trq::exclusive
