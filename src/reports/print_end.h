// The end of a worksheet print.
#pragma once

#include "shared/report_file.h"

namespace trq::reports {

/// Closes the report at `row` ("}}" and the route back). A print the user stopped with
/// Esc (between records, or inside an appended table) is abandoned instead: a report
/// without all its records would show totals that are not the worksheet's, so it never
/// takes the place of an earlier print; `SAI2` := "S" and a notice tell that nothing
/// will be opened. True when the report is whole and may be opened.
bool finish_print(ReportWriter& w, long row, bool stopped);

}  // namespace trq::reports
