// Two blocks the normal and the summary print share at the end of a worksheet: the table
// of the currencies a worksheet without correction spans, and the composition of an
// exclusive index table month by month.
#pragma once

#include "shared/program.h"

namespace trq {

/// The currency table: the currencies whose start lies strictly between `MINI_CONV` and
/// `MDATA2`, with its head when `MINI_CONV` is before 01.01.1994, then the closing rule.
/// Writes at `MLINHA` and advances it.
void MOEDASB(Program& p);

/// The composition of an exclusive index (codes Q, R, S, T): one row per run of months
/// with the same series in `TAB_EXCL`, from the worksheet's earliest due date.
void COMP_IND(Program& p);

}  // namespace trq
