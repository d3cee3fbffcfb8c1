// The help panels and pop-up menus of the options dialog, by name.
#pragma once

#include "account/dialog_parts.h"

namespace trq::account::detail {

enum class Help {
    Correction, Comp, CompRate, CompStart, Mora, MoraRate, MoraStart, Capitalise, CapitaliseStart,
    Fine, FinePercent, Base, Fees, FeePercent, UpdateDate,
};

/// Draws a help panel (`periodo` for the capitalisation start, `daily_fine` for the fine
/// percent).
void panel(Program& p, Help h, int periodo = 1, bool daily_fine = false);

enum class Menu { Correction, Comp, Mora, Capitalise, Fine, FineBase, Fees, FeeBase };

[[nodiscard]] Popup menu_of(Menu m);

}  // namespace trq::account::detail
