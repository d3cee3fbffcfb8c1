// The end of a worksheet print.
#pragma once

#include "shared/program.h"
#include "shared/report_file.h"

namespace trq::reports {

/// Closes the report at `row` ("}}" and the route back). A print the user stopped with
/// Esc (between records, or inside an appended table) is still closed as a whole RTF
/// document, but `SAI2` := "S" and a notice tell that it will not be opened: a report
/// without all its records would show totals that are not the worksheet's. True when
/// the report is whole and may be opened.
bool finish_print(Program& p, ReportWriter& w, long row, bool stopped);

}  // namespace trq::reports
