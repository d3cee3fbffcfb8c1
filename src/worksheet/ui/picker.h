// The worksheet picker: the full-screen list of the worksheet headers (PLAN_GER, work
// area 3, order 1) from which the user chooses the worksheet the menu works on next.
#pragma once

#include "shared/program.h"

namespace trq {

/// Chooses a worksheet. Only while P is 0 (otherwise it just sets SEGUIR "S"). Without
/// worksheet records, or without headers, a notice and SEGUIR "N". Otherwise it recounts
/// the headers (LEVANT4) and opens on the header of MPOSI (the last one when MPOSI names
/// none); with OP3 = 7 (Localizar) it ends there, that header current. Enter, Tab or a
/// click on the highlighted row choose: SEGUIR "S", MPLANILHA, MREGISTROS and MPOSI from
/// the chosen header, which stays current in work area 3. Esc: MPOSI from the highlighted
/// header and SEGUIR "N". Shift+F4 looks a number up. F1 shows the picker's help; the
/// help context is given back when it ends. Keys bound on the console (F2, F6-F8) run
/// while it waits.
void LEVANT3(Program& p);

/// Draws the current header of work area 3 as list row `row`, in the current colour, and
/// its record number and the table's record count on row 23. Sets MAUTOR, MREU,
/// MPLANILHA, MREGISTROS, MINDICE, XN and YN from it.
void DADOS10C(Program& p, int row);

}  // namespace trq
