// Date entry of the worksheet screens (the re-entry loops that make the user correct an
// invalid date in one of the four date fields), one month later, and the currency in
// force on a date.
#pragma once

#include <string>

#include "shared/program.h"

namespace trq {

/// Re-entry of the due date `MDT_VENCTO` (field at row 15 + `N1`, column 8) while it is
/// not a valid date. A two-digit year is completed (above 50: 19yy, else 20yy) and left
/// in the field for the user to confirm. When the day is 0 or the entry ended with Esc,
/// "Deseja abandonar a rotina (S/N) ?" is asked: `MRESP3` becomes "S" for yes, "N"
/// otherwise, `OK` the answer; yes or Esc on the question ends the loop with the date as
/// it stands. No limit of passes. Nothing happens when the date is already valid.
void VALIDAT(Program& p);

/// Re-entry of the update date `MDATA2` (row 11, column 68). `CONT1` counts the passes; a
/// date still invalid after the third pass becomes the machine date, with a notice
/// saying so (a valid date typed on the third pass is kept).
void VALIDAT2(Program& p);
/// As VALIDAT2 on `MINI_COMP` (row 15 + `N1`, column 46), the default being
/// `MDT_VENCTO` (the machine date when that is no valid date either).
void VALIDAT3(Program& p);
/// As VALIDAT3 on `MINI_MORA` (row 15 + `N1`, column 58).
void VALIDAT4(Program& p);

/// One month later (see next_month): the stepped date text, also written back into
/// `date` (every caller passes `MVENCTO`).
std::string NOVMES(Program& p, std::string& date);

/// The currency in force on `MVENCTO`: sets `MMOEDA` and `SIMBOLO` (left as they were on
/// or before 31.10.1942 or for an invalid date) and returns `MMOEDA`.
std::string MOEDA(Program& p);

}  // namespace trq
