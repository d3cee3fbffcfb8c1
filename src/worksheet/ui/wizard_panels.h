// The explanation panels of the wizard: rows 14 to 21 beside the general conditions and
// the update date, rows 3 to 9 beside each field of a record, and row 22's key hints.
#pragma once

#include <string_view>

#include "shared/program.h"

namespace trq::worksheet {

enum class Panel {
    Compensatory, Moratory, Fine, Fees, UpdateDate,              // rows 14-21
    FirstRecordNumber, RecordNumber, DueDate, Value,              // rows 3-9
    CompStart, MoraStart, History,
};

/// Clears the panel's rows and writes its lines (and row 22's hint where it has one).
void draw_panel(Program& p, Panel panel);

/// `TIT` := "Planilha: " + the worksheet number + `suffix`, drawn centred on row 0 in the
/// title colours.
void worksheet_title(Program& p, std::string_view suffix);

}  // namespace trq::worksheet
