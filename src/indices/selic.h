// Selic in the index table: the accumulated work column `SELIC` for a target month, the
// clamp of an update date to the Selic months, and the federal Selic series (code D,
// `IND_J_FED`) from 01/1996 as a simple sum or compounded.
#pragma once

#include <cstddef>
#include <optional>

#include "indices/index_table.h"
#include "indices/options.h"
#include "platform/text/date.h"

namespace trq::indices {

/// `MDK`: the month after the last month with a non-zero `VAR_SELIC`; nothing when no
/// month has one.
[[nodiscard]] std::optional<Month> selic_limit(const IndexTable& rows);

/// The update date clamped to the Selic months: when month `limit` begins before the month
/// of `update`, the last day of month `limit` (true calendar, so February 2100 has 28
/// days); otherwise, and when there is no Selic at all, `update` as it is.
[[nodiscard]] platform::Date clamp_update_date(const platform::Date& update, std::optional<Month> limit);

/// Rebuilds `SELIC` for the target month T: 0 on every row, then SELIC(T-1) = 1 and, going
/// back, SELIC(m) = SELIC(m+1) + VAR_SELIC(m+1), i.e. 1 + the simple sum of `VAR_SELIC` from
/// m+1 to T-1 in percent, whatever the Selic mode. The walk stops at the first month whose
/// following month has no Selic variation (its sum would miss a month), at a month missing
/// from the table, and before 1975 (no month of 1974 or earlier gets a value, T-1 included).
/// With T missing from the table every `SELIC` stays 0. Returns the number of months valued.
int accumulate_selic(IndexTable& rows, Month target);

/// Rebuilds `IND_J_FED` from 02/1996 on the base b = `IND_J_FED` of 01/1996 while the
/// variation `VAR_J_FED` of the month before is positive and the months follow each other:
/// simple, b x (1 + sum of the variations from 01/1996 / 100) to 8 decimals; compound, the
/// unrounded running product, stored to 4 decimals before 09/1998 and to 8 from then on.
/// 01/1996 and earlier months keep their values, and so do the months after the walk.
/// Running it twice gives the same table.
struct SelicRebuild {
    std::optional<std::size_t> last;   // position of the last month written
    bool changed = false;              // some stored value differs from before
};
SelicRebuild rebuild_selic(IndexTable& rows, SelicMode mode);

}  // namespace trq::indices
