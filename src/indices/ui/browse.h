// The browse of the index table: 19 months a page in eleven groups of columns, the monthly
// entry of the highlighted month, the deletion of the last month and the tool keys.
#pragma once

#include "shared/program.h"

namespace trq {

/// The routines the browse runs after its keys (tests put others in place).
struct BrowseRoutines {
    void (*monthly_entry)(Program&) = nullptr;   // MLDALT: the variations of one month
    void (*simple_selic)(Program&) = nullptr;    // CONVERTE: after an entry in simple Selic mode
};

/// Tabela de Indices > Arquivo Geral. Work area 1 (TABELASB, month order) is shown from its
/// last page; Up, Down, PgUp, PgDn, Home and End move, Left and Right change the group,
/// Ins, Enter and Tab run the monthly entry of the highlighted month ("c" that of the
/// month before the last), Del deletes the last month (an earlier one is refused: every
/// chain after it would shift), Esc leaves. F1 (with the help of this screen), F2, F6,
/// F7 and F8 run the routines the console has bound to them (the help, the clock page,
/// the series and their months, the memory, the calculator); F4 is the calculator of F8. After an entry or a deletion
/// the coverage months are scanned again (PESQIND). Sets `COLUNA`, `MVENCTO`, `MMOEDA`,
/// `SIMBOLO`, `TEXTO`, `TEXTO2`, `MENS`; keeps the help context it found. On return work
/// area 1 is selected with its month order and rows 2 to 22 are cleared.
void browse_index_table(Program& p, const BrowseRoutines& routines);

/// The browse with the monthly entry MLDALT and the simple-Selic rebuild CONVERTE.
void INDICES(Program& p);

/// One row of the browse: the current record of work area 1 for the group `COLUNA`, in
/// the current colour, then the status row 23 (record number and record count).
void DADOS9C(Program& p, int row);

}  // namespace trq
