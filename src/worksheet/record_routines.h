// The record calculation over the public variables: the inputs read from them and the
// results written back (`IND_VENC`, in worksheet/ui/ind_venc.h, runs the calculation
// between the two and shows its progress), `ESTOURO` checks that the results fit the
// record's fields, `REFORMA` gives the currency-reform divisor of the due date.
//
// Every routine that creates or recalculates a record does the same: fill the inputs, set
// the numeric results to 0, run IND_VENC, set MRESP to "S", run ESTOURO, and store the
// record only while MRESP is still "S".
#pragma once

#include "shared/program.h"
#include "worksheet/record_calc.h"

namespace trq {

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

/// Every numeric result of the record calculation set to 0.
void zero_results(Publics& v);

}  // namespace worksheet

}  // namespace trq
