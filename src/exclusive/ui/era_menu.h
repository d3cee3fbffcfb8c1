// The era menu of a month: the official series in force on its first day, "Meu Indice"
// and "Sair", in a box whose left column the caller gives.
#pragma once

#include "exclusive/options.h"
#include "shared/program.h"

namespace trq::exclusive {

/// Shows era `era`'s menu in a box from row 3, columns `left` to `left` + 16, opening on
/// item `start`; the chosen position (1-based), 0 after Esc. A click outside the items
/// keeps the menu open.
[[nodiscard]] int era_menu(Program& p, int era, int left, int start);

}  // namespace trq::exclusive
