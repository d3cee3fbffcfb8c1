// The worksheet consultation screen: one worksheet header a row, the highlighted one with
// its identification, conditions and stored totals, and an action menu to edit, delete
// and print the worksheet.
#pragma once

#include "maintenance/consult_screen.h"
#include "shared/program.h"

namespace trq {

/// Planilha > Consultar > por Planilha: the totals recounted (LEVANT4), then the headers
/// from the worksheet MPOSI (the first one when there is none) to Esc or item L. On
/// leaving, MPOSI names the worksheet highlighted last and the help context is the
/// caller's again. Without records: "  Não há Planilhas cadastradas !  ".
void TRQMENU1(Program& p);
/// The same with other edits in place of the program's (the tests record what they get).
void TRQMENU1(Program& p, const maintenance::Edits& edits);

/// The list cell of the current header of PLAN_GER at `row` in the current colour and
/// its panel. Sets MPOSI, MREGISTROS, MPLANILHA, XN, YN, the copies of the header fields
/// and the totals MVLR_CORR ... MVLR_PAGTO; PLAN_GER stays selected.
void DADOS18C(Program& p, int row);

}  // namespace trq
