// Deleting worksheets: the one routine that removes a worksheet (its records and every
// header with its number), the Planilha > Excluir routines for one worksheet and for all
// of them, and the completion at start-up of a deletion a stopped run left unfinished.
//
// A deletion touches two table files. Before the first mark it writes a note naming the
// worksheet and holding its header (EXCLUSAO.PEN in the program directory, whole or not
// at all) and removes it once both tables are committed; a note found at start-up means
// the run stopped in between, and the deletion is finished then, on that worksheet only
// (not on one stored later under the same number). So a worksheet is always either whole
// or gone, wherever a write failed or the program was stopped.
#pragma once

#include <functional>
#include <string_view>

#include "shared/program.h"

namespace trq {

namespace maintenance {

/// The note of a deletion under way, in the program directory.
inline constexpr std::string_view kPendingDeletion = "EXCLUSAO.PEN";

/// A test seam: called after each step of a deletion is on disk (1 the note written,
/// 2 the record table committed, 3 the header table committed); it may end the process.
using StepHook = std::function<void(int step)>;

/// Deletes worksheet `planilha` (shown form, "0012-25"): every record of it in PLAN_ESP
/// and every header with its number in PLAN_GER are marked deleted and both tables are
/// committed. Returns the records deleted. PLAN_ESP is selected afterwards.
int delete_worksheet(Program& p, std::string_view planilha, const StepHook& after_step = {});

/// Empties both worksheet tables (records removed from the files, not marked).
void delete_all_worksheets(Program& p, const StepHook& after_step = {});

/// Finishes a deletion left unfinished by a stopped run (the tables open). True when
/// there was one.
bool finish_pending_deletion(Program& p);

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
