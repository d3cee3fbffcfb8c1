// The financial calculators of the Juros menu. Each takes no arguments but the
// program, returns nothing, and leaves its result on the screen, in its last-query
// file under `temp` and in its report.
#pragma once

#include "shared/program.h"

namespace trq {

void PRICE_CL(Program& p);   // Price-table loan: any one of four values from the other three
void PRICE_CC(Program& p);   // the last Price query laid out month by month
void SAC_CL(Program& p);     // SAC loan: first and last instalment, sum of the instalments
void SAC_CC(Program& p);     // a SAC loan laid out month by month
void GAUSS(Program& p);      // Gauss method, compared with the Price table
void CAP_FUT(Program& p);    // single deposit
void CAP_MEN(Program& p);    // equal monthly deposits
void CAP_MEN2(Program& p);   // savings simulation
void COEF(Program& p);       // rate equivalence

}  // namespace trq
