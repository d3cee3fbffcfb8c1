// The keys that work on every screen: F1 the help text of the current screen, F6 the
// series with the months they cover, F7 the available memory, F8 the calculator; and the
// clock page that some browse screens offer. The pop-ups F1, F6 and F7 never open inside
// one another (the guard `T0`); the screen under a pop-up is restored when it closes.
#pragma once

#include <string_view>

#include "platform/ui/text_viewer.h"
#include "shared/program.h"

namespace trq {

/// The program's web page, shown by F6 and on the status rows.
inline constexpr std::string_view kProgramWebAddress = "www.trq.example";

/// Binds F1 to HELP, F6 to INFORMA, F7 to MEMORIA and F8 to CALCUL on the console, so
/// every wait state (menus, forms, lists, the viewer) serves them. The start-up calls it
/// once, before its first screen.
void bind_hot_keys(Program& p);

/// F1: the help file `ARQ_AJUDA` from line `LIN_AJUDA` (a number as text; "00" and "01"
/// are the top) under the title `TIT_AJUDA`, in the read-only viewer, until Esc. A missing
/// file shows nothing (and leaves `T0` as it was). Sets `VAR02`.
void HELP(Program& p);

/// The viewer's user routine of the help text and of other text viewers: the status row
/// (line, estimated line count from `VAR02`, column), the scroll bar in column 79 and,
/// for a click outside the text, a notice to leave with Esc. Returns 0: the viewer goes
/// on with its own handling.
int JR_UDF(Program& p, platform::ViewerMode mode, int line, int column);
/// JR_UDF as a viewer routine.
[[nodiscard]] platform::ViewerRoutine jr_udf_routine(Program& p);

/// F6: every series with its coverage months, the exclusive tables, the next publication
/// date (when the calendar `ajuda\div<MANO_C>.txt` exists) and the worksheet counts,
/// until Continuar. Sets `SEGUIR`.
void INFORMA(Program& p);

/// F7: the memory available to start programs (MemAvailable), in bytes with thousands
/// points, until Continuar. Sets `LES`, `CES`, `SEGUIR`.
void MEMORIA(Program& p);

/// F8: starts the first calculator found (gnome-calculator, kcalc, galculator,
/// qalculate-gtk, xcalc) without waiting for it; a notice when there is none or it could
/// not be started. Sets `ARQ`, `ARQ2`, `SAI2`, `TEXTO`.
void CALCUL(Program& p);

/// The clock page `clock\clock.htm` opened by the desktop; a notice when it is missing.
/// Sets `ARQ`, `ARQ2`, `SAI2`, `TEXTO`.
void HORA_DIA(Program& p);

}  // namespace trq
