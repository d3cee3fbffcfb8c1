// Deleting worksheets: the one routine that removes a worksheet (its records and every
// header with its number), and the Planilha > Excluir routines for one worksheet and for
// all of them. Each deletion is one transaction over both tables, so a worksheet is
// always either whole or gone, wherever a write failed or the program was stopped.
#pragma once

#include <string_view>

#include "shared/program.h"

namespace trq {

namespace maintenance {

/// Deletes worksheet `planilha` (shown form, "0012-25"): every record of it in PLAN_ESP
/// and every header with its number in PLAN_GER are marked deleted and both tables are
/// committed together. Returns the records deleted. PLAN_ESP is selected afterwards.
int delete_worksheet(Program& p, std::string_view planilha);

/// Empties both worksheet tables (records removed from the files, not marked), together.
void delete_all_worksheets(Program& p);

}  // namespace maintenance

/// Planilha > Excluir > Uma Planilha, after the picker: the worksheet `MPLANILHA` with
/// its parties, a Sim/Não question, and on Sim the deletion and its count. A header
/// without records goes too (count 0). Esc pressed last (in the picker) does nothing.
/// Sets MAUTOR, MREU, CONTADOR (records deleted), MRESP ("S" deleted, "N" kept), OK.
void EXCLUSAO(Program& p);

/// Planilha > Excluir > Todas: two warnings and two questions; Sim to both empties both
/// worksheet tables. Sets OK (the last answer).
void LIMPARQ(Program& p);

}  // namespace trq
