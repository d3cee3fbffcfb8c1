/*
 * Builds the small menus that follow a calculator's result and runs them until the user decides.
 * The builders return plain ActionBox values, so a variant is a copy with fields changed.
 * run_action_box turns the items into a light-bar menu and returns the item's position, which
 * callers compare with their own box's order.
 */
#include "calculators/action_box.h"

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;

ActionBox query_action_box() {
    ActionBox b;
    b.items = {{" Nova Consulta  ", std::string(" Retornar ao início da rotina; "_cp)},
               {" Imprimir       ", " Gerar a conta-corrente em Arquivo RTF ; "},
               {" Sair           ", " Retornar ao Menu Principal; "}};
    return b;
}

ActionBox ledger_action_box() {
    ActionBox b = query_action_box();
    b.items[0] = {" Mostar na Tela ", " Mostrar a conta-corrente na tela; "};
    return b;
}

// Here Sair is item 2, the number kActionPrint has in the three-item boxes, so test the result by
// position.
ActionBox two_item_action_box() {
    ActionBox b;
    b.top = 17;
    b.first_row = 18;
    b.items = {{" Nova Consulta  ", std::string(" Retornar ao início da rotina; "_cp)},
               {" Sair           ", " Retornar ao Menu Principal; "}};
    return b;
}

namespace {

bool on_items(const ActionBox& b, int row, int col) {
    const int last = b.first_row + static_cast<int>(b.items.size()) - 1;
    // Sixteen columns, the width of an item's text: 32 to 47 in the default box.
    return row >= b.first_row && row <= last && col >= b.col && col <= b.col + 15;
}

}  // namespace

int run_action_box(Program& p, const ActionBox& box) {
    const int count = static_cast<int>(box.items.size());
    platform::LightBarMenu menu;
    int row = box.first_row;
    for (const ActionItem& it : box.items) menu.add(row++, box.col, it.text, it.message);
    platform::MenuOptions options;
    options.click_rule = [&box](int r, int c) {
        return on_items(box, r, c) ? platform::ClickOutside::Ignore : platform::ClickOutside::Cancel;
    };
    for (;;) {
        SOMBRA(p, box.top, box.left, box.bottom, box.right);
        COR_MENU(p);
        p.con.clear(box.top, box.left, box.bottom, box.right);
        p.con.frame(box.top, box.left, box.bottom, box.right, platform::kSingleFrame);
        MENSAGEM(p, " Selecione uma das Opções ! "_cp);
        const int choice = menu.run(p.con, 1, options).choice;
        if (choice > 0) return choice;
        // No choice after a click means it fell outside the items, so the box is redrawn;
        // otherwise it was Esc.
        if (!p.con.last_key().is_click()) return count;   // Esc: Sair
    }
}

}  // namespace trq
