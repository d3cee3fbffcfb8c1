// The current-account report of a worksheet (Planilha > Impressão > C Especial).
#pragma once

#include "account/ledger.h"
#include "shared/program.h"

namespace trq {

/// The report of worksheet `MPLANILHA` into `ARQ` (named and tested by the caller): the
/// options dialog, the event list in DADOSB, the ledger, the text and the run log. `S`
/// := 1 when the user left the dialog with Esc; `SAI2` := "S" when the worksheet or its
/// records are missing (nothing is written) or the file could not be written whole.
void IMPR3D(Program& p);

namespace account {

/// The months of the index of `code` from the open index tables (work areas 1 and 5).
[[nodiscard]] IndexMonths read_index_months(Program& p, char code);

/// The event list through DADOSB (work area 4): emptied, filled with `events` and read
/// back in its date order (PANVEN2).
[[nodiscard]] std::vector<Event> events_through_table(Program& p, const std::vector<Event>& events);

}  // namespace account

}  // namespace trq
