// The routines of the exclusive index tables: their composition month by month, their
// browse with the one-month edit and deletion, and their extension at every start-up.
#pragma once

#include "shared/program.h"

namespace trq {

/// Composes the exclusive table the user picks (the menu opens on `MINHA_TAB`, 0 counts
/// as 1) from a first month up to today, month by month from the official series in force
/// or from an own name and variation. Sets `MINHA_TAB` (0 after Esc), `OP2` (24 + table)
/// and, when a table is emptied, its name `NOM_IND`n.
void ROTINA(Program& p);

/// Consultation of the four tables month by month: browse, edit of one month with the
/// re-chaining of the table, deletion of a month from one table.
void TABELAS(Program& p);

/// At start-up: packs TAB_EXCL and carries each table on from its open month with the
/// official series of its last named month, as far as the index table has values; the
/// coverage scan runs again when a month was written.
void ATU_TAB(Program& p);

/// The new-worksheet wizard with the composition of an exclusive table offered when the
/// chosen table has no coefficients yet.
void JUROS_EXCL(Program& p);

}  // namespace trq
