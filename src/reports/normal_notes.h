// What the normal print writes after its record blocks, and the walk over a worksheet's
// records that the prints and their notes share.
#pragma once

#include <functional>
#include <optional>

#include "platform/dbf/table.h"
#include "platform/text/date.h"
#include "shared/program.h"
#include "shared/report_file.h"

namespace trq::reports {

/// Each record of worksheet `MPLANILHA` (work area 2, order 1: by record number) while
/// `each` returns true. Leaves work area 2 selected.
void for_each_record(Program& p, const std::function<bool(const platform::Table&)>& each);

/// The earliest due date among the records of worksheet `MPLANILHA`; nothing without
/// records.
[[nodiscard]] std::optional<platform::Date> earliest_due(Program& p);

/// The closing rule (or the page break) and the sums: corrected values, then the
/// compensatory and moratory interest when due, the fines and fees when not 0, and the
/// total, in the currency of the last record.
void normal_sums(Program& p, ReportWriter& w);

/// The notes under the sums: the factor of correction (or the currency table without
/// correction), simple and compound interest, the deflation left out.
void normal_notes(Program& p, ReportWriter& w);

}  // namespace trq::reports
