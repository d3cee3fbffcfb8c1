// A worksheet record written from the public variables of the record calculation: one
// rewrite for the wizard's new records (appended with their worksheet's header) and for
// every recalculation or edit of a stored one. Every number is checked against its field
// before anything is written, so a record is written whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dbf/tables.h"
#include "shared/program.h"

namespace trq::worksheet {

enum class RecordPart {
    Results,   // what a recalculation changes: the results, DT_ATUALIZ, SIMB_PG, the start dates
    Whole,     // the results and the record's own data: PLANILHA, FLS, DT_VENCTO, SIMB_VC, VLR_VENCTO, HISTORICO
};

/// The real due date of the record: MDT_VENCTO plus DESVIO days.
[[nodiscard]] std::string real_due(const Publics& v);

/// The first field of `t` (PLAN_ESP) whose number from the public variables does not fit.
[[nodiscard]] std::optional<std::string_view> record_too_wide(const platform::Table& t, const Publics& v);

/// Writes the record of the public variables over the current record of `t`: nothing at
/// all when a number is too wide, whose field is then returned. The due date written is
/// the real one (MDT_VENCTO + DESVIO); a start date with a blank day for a charge that
/// is not due is that due date.
std::optional<std::string_view> put_record(platform::Table& t, const Publics& v, RecordPart part);

/// The start date stored: `start`, or the real due date when the charge `flag` is not
/// due and the start has no day.
[[nodiscard]] std::string start_date(const std::string& flag, const std::string& start, const std::string& due);

/// The index name stored in the header: MINDICE; for code C "OTN/BT" and the purge marks
/// in force (1/89, 3/90, 4/90, 2/91), which the worksheet summary reads back.
[[nodiscard]] std::string stored_index_name(const Publics& v);

/// The current header of PLAN_GER (area 3) into MAUTOR ... MDATA2 and MTAX_COMP ...
/// MHON_PERC, as the wizard and the recalculations read it back.
void load_header_fields(Program& p);

/// Appends the header of MPLANILHA from the header variables (REGISTROS 1) to PLAN_GER,
/// then the record of the public variables to PLAN_ESP when MRESP5 is "S" (MRESP5 then
/// "N"); the record alone otherwise. MFLS grows by one and both tables are committed.
/// A number too wide for its field writes nothing: a notice names the field and the
/// result is false.
bool store_record(Program& p);

}  // namespace trq::worksheet
