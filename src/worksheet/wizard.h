// The worksheet wizard `JUROS`: a new worksheet (P = 1) or records added to an existing
// one (P = 0, the worksheet picked into MPLANILHA): number, identification, index,
// general conditions and update date, then the records one by one, each computed,
// confirmed and appended; the header of a new worksheet is appended with its first
// saved record, so a worksheet without a saved record leaves nothing behind.
#pragma once

#include <string>

#include "shared/program.h"

namespace trq {

/// The whole wizard; ends with rows 2-22 cleared.
void JUROS(Program& p);

/// The worksheet number (MPLANILHA) at row 3, column 15; false when the user left.
bool ROT001(Program& p);

/// The start dates of compensatory (MINI_COMP) and moratory interest (MINI_MORA).
void JRS_COMP(Program& p);
void JRS_MORA(Program& p);

/// One day later: written back into `date` and returned.
std::string NOVDIA(std::string& date);

namespace worksheet {

/// The record loop of the wizard, after the header half.
void record_loop(Program& p);

/// Appends the header of MPLANILHA from the header variables (REGISTROS 1) to PLAN_GER,
/// then the record of the public variables to PLAN_ESP when MRESP5 is "S" (MRESP5 then
/// "N"); the record alone otherwise. MFLS grows by one and both tables are committed.
void store_record(Program& p);

/// The real due date of the record: MDT_VENCTO plus DESVIO days.
[[nodiscard]] std::string real_due(const Publics& v);

/// The last day of a date's month, as text ("" for an invalid date).
[[nodiscard]] std::string month_end_text(const std::string& date);

}  // namespace worksheet

}  // namespace trq
