// `IND_VENC`: the record calculation of the public variables run over the work areas,
// with the progress it shows on the record grid and the notice of a missing coefficient.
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

}  // namespace trq
