// The index choice: the coverage scan of both index tables, the index-selection menu and
// the translation of a menu position into the chosen series.
#pragma once

#include "shared/program.h"

namespace trq {

/// Coverage months of every series (`MT`x/`MD`x, first and last month with a non-zero
/// index, whatever zeros lie between), the Selic window `MTK`/`MDK` (`MDK` the month after
/// the last Selic variation) and the names of the exclusive series. Pre: work area 1
/// holds TABELASB and area 5 TAB_EXCL. Leaves area 1 selected, both tables at their ends.
void PESQIND(Program& p);

/// The index-selection menu. Sets `OP2` (0 when abandoned) and, on a choice, through
/// DEF_IND the code, name and covered days; the screen and help context are restored.
void SELEIND(Program& p);

/// `OP2` into `MINDC`, `MINDICE`, `MDATA4` (first covered day) and `MDATA3` (last covered
/// day). A position outside 1-28 leaves `MINDC` "0" and both dates empty.
void DEF_IND(Program& p);

}  // namespace trq
