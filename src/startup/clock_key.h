// F2 as the clock page while a browse screen runs (the worksheet picker, the index table, the exclusive tables).
#pragma once

#include "shared/program.h"

namespace trq {

/// Runs `routine` with F2 bound to HORA_DIA for as long as it runs (an F2 bound before is
/// left alone).
void with_clock_key(Program& p, void (*routine)(Program&));

/// The index-table browse INDICES as the menu calls it, F2 the clock page.
void browse_indices(Program& p);

/// The exclusive-table browse TABELAS as the menu calls it, F2 the clock page.
void browse_exclusive(Program& p);

}  // namespace trq
