// The index comparisons and the economic-plan losses of the Utilitários menu: one value
// updated by every series, the variation of every series between two months with its
// chart, and the savings and FGTS losses of the plans of 1987 to 1991.
#pragma once

#include "platform/ui/text_viewer.h"
#include "shared/program.h"

namespace trq {

/// Comparative update by every index (Utilitários, item D). `viewer` is the user routine
/// of the text view of the result (the help keys' JR_UDF).
void JUROS1(Program& p, const platform::ViewerRoutine& viewer);

/// Variation of every index between two months, with its chart (Utilitários, item C).
void LEVANT2(Program& p, const platform::ViewerRoutine& viewer);

/// Savings losses of the economic plans (Utilitários, item J).
void PERDAS(Program& p);

/// FGTS losses of 01/1989 and 04/1990 (Utilitários, item K).
void JAM(Program& p);

}  // namespace trq
