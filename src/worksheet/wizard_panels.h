// The explanation panels of the wizard: rows 14 to 21 beside the general conditions and
// the update date, rows 3 to 9 beside each field of a record, and row 22's key hints.
#pragma once

#include "shared/program.h"

namespace trq::worksheet {

enum class Panel {
    Compensatory, Moratory, Fine, Fees, UpdateDate,              // rows 14-21
    FirstRecordNumber, RecordNumber, DueDate, Value,              // rows 3-9
    CompStart, MoraStart, History,
};

/// Clears the panel's rows and writes its lines (and row 22's hint where it has one).
void draw_panel(Program& p, Panel panel);

}  // namespace trq::worksheet
