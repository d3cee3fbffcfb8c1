// Bringing worksheets up to date and editing one: the recalculation of one worksheet or
// of all of them to a new update date, and the edit of a worksheet's identification,
// conditions and records.
#pragma once

#include <cstdint>

#include "shared/program.h"

namespace trq {

/// `ATUALIZ`: the edit of worksheet `MPLANILHA` in the mode `MRESP3` names (A parties,
/// B general conditions, C records, E record deletion).
void ATUALIZ(Program& p);

/// Mode C on one record only, the record `recno` of PLAN_ESP (the record consultation
/// screen): one record in the grid's title, the bar 72 columns long after it.
void edit_one_record(Program& p, std::uint32_t recno);

/// `ATUALIZ1`: worksheet `MPLANILHA` (`OP32` 1) or every worksheet (`OP32` 2) recalculated
/// to the end of the current month.
void ATUALIZ1(Program& p);

/// `ATUALIZ2`: after an index option changed the index table, every worksheet of the
/// series that follows that option (`OP42`) recalculated to the series' last day.
void ATUALIZ2(Program& p);

namespace maintenance {

/// The records the runs commit at a time, rounded up to the end of a worksheet.
inline constexpr int kRowsPerCommit = 20000;

/// Test seam: the runs of this process commit every `rows` records instead (0 gives
/// kRowsPerCommit back), so that a small run commits more than once. The program never
/// calls it.
void set_rows_per_commit(int rows);

}  // namespace maintenance

}  // namespace trq
