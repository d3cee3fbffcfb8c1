// A new worksheet is stored with its header or not at all. Its header (PLAN_GER) and its
// first record (PLAN_ESP) live in two files, so the store is journalled: a small file
// names the worksheet and both tables' record counts before the two appends, and goes
// once both are committed. A start that finds the journal completes nothing: it keeps
// the worksheet when both parts are in their files, else marks the part that is there.
//
// Also the checks that keep a new worksheet from taking in records left without a
// header (a lost PLAN_GER, a store stopped by an older version): such records are told
// at start-up, and their number is never proposed or accepted for a new worksheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/program.h"

namespace trq {

/// The journal's name in the program directory.
inline constexpr std::string_view kNewSheetJournal = "PLAN_GER.JNL";

/// Before the first record of worksheet `number` and its header are appended: writes the
/// journal (TableError Io when it cannot be written; nothing was appended then).
void begin_new_sheet(Program& p, std::string_view number);
/// After both tables were committed: removes the journal.
void end_new_sheet(Program& p);

/// At start-up, before the tables are opened for work: settles a store the journal says
/// was under way (see above) and removes the journal. Opens and closes PLAN_GER and
/// PLAN_ESP itself; a TableError from them propagates.
void settle_new_sheet(Program& p);

/// Whether PLAN_ESP (open in its area, order 1 DADOS2) holds live records of `number`.
/// The position and controlling order of the area stay as they were.
[[nodiscard]] bool sheet_has_records(Program& p, std::string_view number);

/// The worksheet numbers of PLAN_ESP's live records that have no live header in PLAN_GER
/// (both open in their areas), in the order first met.
[[nodiscard]] std::vector<std::string> records_without_header(Program& p);

/// When there are such records: a notice naming their worksheet numbers (the records are
/// kept as they are).
void tell_records_without_header(Program& p);

}  // namespace trq
