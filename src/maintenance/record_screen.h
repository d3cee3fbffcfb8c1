// The record consultation screen: every worksheet record in the order of worksheet and
// record number, the highlighted one with its worksheet's identification, conditions and
// stored results, and an action menu to edit, delete, print, find and sum.
#pragma once

#include "maintenance/consult_screen.h"
#include "shared/program.h"

namespace trq {

/// Planilha > Consultar > por Registro (and after Localizar): from the record of the
/// worksheet MPOSI (the first record when there is none) to Esc or item L. On leaving,
/// MPOSI names the worksheet of the record highlighted last and the help context is the
/// caller's again. Without records: "  Não há Planilhas cadastradas !  ".
void TRQMENU(Program& p);
/// The same with other edits in place of the program's (the tests record what they get).
void TRQMENU(Program& p, const maintenance::Edits& edits);

}  // namespace trq
