// The boxed sub-menus of the main menu: a framed single-line box drawn after its shadow,
// one item per row, the message " Selecione uma das Opções ! " until an item is
// highlighted. A left click that is not strictly inside the frame cancels the menu.
#pragma once

#include <span>
#include <string_view>

#include "shared/program.h"

namespace trq {

struct MenuItem {
    std::string_view text;
    std::string_view message;
};

struct BoxMenu {
    int top, left, bottom, right;   // the frame's corners
    int row, col;                   // where the first item is written
    std::span<const MenuItem> items;
};

/// Shows the box and runs its menu from item `start`; the item chosen, 0 after Esc or
/// a click outside the box.
int run_box(Program& p, const BoxMenu& menu, int start);

}  // namespace trq
