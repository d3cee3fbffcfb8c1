// The record calculation as the program's routines call it: `IND_VENC` computes the record
// whose data the public variables hold and leaves its results there, `ESTOURO` checks that
// the results fit the record's fields, `REFORMA` gives the currency-reform divisor of the
// due date.
//
// Every routine that creates or recalculates a record does the same: fill the inputs, set
// the numeric results to 0, run IND_VENC, set MRESP to "S", run ESTOURO, and store the
// record only while MRESP is still "S".
#pragma once

#include "shared/program.h"
#include "worksheet/record_calc.h"

namespace trq {

/// Computes the record of the public variables (MINDC, MDT_VENCTO, DESVIO, MDATA2,
/// MVLR_VENCTO, MINI_COMP, MINI_MORA, the charge options and rates, TX_SELIC) from work
/// area 1, or 5 for codes Q-T, and sets every result variable (MCOEF_VC ... MVLR_PAGTO,
/// MMOEDA_PG, MSIMB_PG, MMESES_05) and `MCALCULO`. Shows the correction factor at row
/// 15 + N1, column 70, and "Atualizado até: " with the date on row 12. A missing coefficient
/// shows its notice, clears rows 2-22, leaves `MCALCULO` "N" and is returned, so that no
/// caller stores the record. Leaves work area 1 or 5 selected.
worksheet::RecordStatus IND_VENC(Program& p);

/// Sets MRESP to "N", with the notices of each limit exceeded, when MJRS_COMP, MJRS_MORA
/// or MVLR_PAGTO do not fit their fields; also, silently, when the last IND_VENC stopped
/// for a missing coefficient (its own notice said why). Leaves MRESP as it was otherwise.
void ESTOURO(Program& p);

/// DIVISOR becomes the reform divisor of MDT_VENCTO (left as it was on or before
/// 31.10.1942; callers set it to 1 first); returns it.
double REFORMA(Program& p);

namespace worksheet {

/// The calculation's inputs from the public variables. Flags read their first letter;
/// a date text that is not a valid date reads as the empty date (a blank start date).
[[nodiscard]] RecordInput record_input(const Publics& v);

/// Writes a result into the public variables, as IND_VENC does (no screen).
void store_result(Publics& v, const RecordInput& in, const RecordResult& r);

}  // namespace worksheet

}  // namespace trq
