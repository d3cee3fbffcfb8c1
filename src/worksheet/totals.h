// The recount of the worksheet headers: the number of records of every worksheet and the
// sums of their stored values, written into the header (PLAN_GER, work area 3) from the
// records (PLAN_ESP, work area 2). Records marked deleted in this run are not counted:
// the table hides them from every read until the next start-up packs it.
#pragma once

#include <string>
#include <string_view>

#include "platform/dbf/table.h"
#include "shared/program.h"

namespace trq {

/// MRESP becomes "N" when one of the sums MTOT_CORR ... MTOT_PAGTO does not fit a total
/// field of the header: above 999 999 999 999 or, negative, below -99 999 999 999 (the
/// sign takes a digit). Leaves MRESP as it was otherwise; shows nothing.
void ESTOURO2(Program& p);

/// Recounts every worksheet: for each header (order 1) the records of its number are
/// read in order 1, counted into CONTADOR, summed into MTOT_CORR ... MTOT_PAGTO, and
/// MSIMB_PG takes the symbol of the last one (four blanks without records). When the sums
/// fit (ESTOURO2), REGISTROS, the six totals and SIMB_PG are written. When they do not, a
/// notice names the worksheet and the header gets its record count with its totals
/// cleared, so that no screen shows totals of an earlier count. Leaves work area 3
/// selected at its end, MPLANILHA at the last worksheet and MRESP as ESTOURO2 left it.
void LEVANT4(Program& p);

namespace worksheet {

/// The most records a header's REGISTROS holds (four digits).
inline constexpr int kMaxRecordsInHeader = 9999;

/// Count, sums and last symbol of one worksheet's visible records.
struct WorksheetTotals {
    int records = 0;
    double corr = 0.0, comp = 0.0, mora = 0.0, multa = 0.0, hono = 0.0, pagto = 0.0;
    std::string simb_pg = "    ";
};

/// Reads the records of `planilha` from `records` (PLAN_ESP in its order DADOS2, soft
/// seek on the worksheet key). The table's position moves; its order must be DADOS2.
[[nodiscard]] WorksheetTotals sum_records(platform::Table& records, std::string_view planilha);

/// Whether a sum fits a header total field (15 wide, 2 decimals), as ESTOURO2 judges it.
[[nodiscard]] bool total_fits(double sum);

}  // namespace worksheet

}  // namespace trq
