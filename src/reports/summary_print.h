// The summary print of a worksheet: one table line per record, its columns sized by the
// largest value each holds, the paper chosen by the table's width.
#pragma once

#include "shared/program.h"

namespace trq {

/// The summary print of worksheet `MPLANILHA` into `ARQ` (the caller names the file and
/// runs the writable test first, and opens the file afterwards). An abandoned print
/// leaves `SAI2` at "S".
void IMPRD(Program& p);

}  // namespace trq
