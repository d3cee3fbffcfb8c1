// The routines of the official index table that work on its work area and on the screen:
// the monthly entry, the Selic accumulation that every Selic calculation runs first, the
// column rebuilds of the start-up and the four index option screens. Each moves values
// between the public variables, the table and the calculation core (indices/*.h).
#pragma once

#include <string_view>

#include "indices/options.h"
#include "shared/program.h"

namespace trq {

/// The index options as the public variables hold them: a flag is on when it is "S"
/// (a blank or any other text is off); `TX_SELIC` "S" is the simple sum, anything else
/// compound.
[[nodiscard]] indices::IndexOptions index_options(const Publics& pub);

// --- monthly entry

/// The monthly entry, from the browse: work area 1 positioned on month m. The variations
/// of m and the minimum wage of m+1 are typed; the indices of m+1 are derived with the
/// zero-variation questions, and on Sim at the save question months m and m+1 are
/// written (m+1 appended when missing), every later month of the chains is re-chained,
/// the tables are committed and the coverage months scanned again (`PESQIND`). A month
/// m+1 before 01/2000 is refused with its notice. Sets `MVENCTO` (first day of m+1),
/// `MMES_C`, `MANO_C`, `MINDICE99`, `MVAR_SM`, `CONT10`, `OK`, `MRESP` ("S" saved, "N"
/// not), `MINDICE12` ("SAL. MINIMO" on leaving). Work area 1 stays selected.
void MLDALT(Program& p);

// --- Selic accumulation (run before any Selic interest is computed or printed)

/// The update date `MDATA2` clamped to the Selic months: when the month `MDK` (the month
/// after the last Selic variation) begins before the month of `MDATA2`, `MDATA2` becomes
/// the last day of month `MDK`. Nothing changes without a Selic month or a valid date.
void clamp_update_date_to_selic(Program& p);

/// Rebuilds the work column `SELIC` of the index table for the month of `target`
/// ("dd.mm.yyyy" or "mm.yyyy"): 0 on every month, 1 on the month before it and, going
/// back, 1 + the simple sum of `VAR_SELIC` of the months after each month up to the
/// month before the target, stopping at a month whose following month has no Selic
/// variation and before 1975. A target that is no month, or is missing from the table,
/// leaves every `SELIC` at 0. With `notice`, first " Ajustando a Tabela Selic para o
/// vencimento " + `target` + " ". Sets `ACUM` (the largest sum), `MVAR_SELIC` (the last
/// variation summed), `CONT_SEL` (months valued), `MPOS` (the target's key yyyymm).
/// Leaves work area 1 selected.
void accumulate_selic(Program& p, std::string_view target, bool notice);

// --- column rebuilds (start-up, in this order, and after the option screens)

/// At start-up, when `TX_SELIC` is "S" and `IND_J_FED` of 01/2005 is above 50 (the column
/// not simple yet): the notice " Convertendo a Taxa Selic para Juros Simples ! ", then
/// `IND_J_FED` from 02/1996 rebuilt as the simple sum. Otherwise nothing; the column is
/// compounded only from the Selic mode screen.
void CORRIGE(Program& p);
/// The savings purge values of `VAR_POUP` by the five `EXP_` flags, then `IND_POUP`
/// chained from 01/1970.
void CORRIGE2(Program& p);
/// The mixed-index purge values of `M_BTN_IPC2` by the six `EXP2_` flags.
void CORRIGE3(Program& p);
/// `M_BTN_IPC2` of 03/1991 to 06/1994 from the INPC (`TRXINPC` "S") or the TR.
void CORRIGE6(Program& p);
/// `BTN_TRIPC2` chained from 01/1970.
void CORRIGE7(Program& p);
/// The simple Selic rebuild after a monthly entry in simple mode, with its notice and
/// the panel " TABELA DE INDICES CONVERTIDA PARA TAXA DE JUROS SIMPLES".
void CONVERTE(Program& p);

// --- index option screens (Tabela de Indices > Alterar Índices); each sets `AT` to "S"
// when it changed the option (the menu then recalculates the worksheets of the series)
// and to "N" when the answers were those in force or the screen was left with Esc.

/// Selic mode: simple (A), compound (B) or leave (C); rebuilds `IND_J_FED`.
void CONVERS(Program& p);
/// The five savings purges; `MINDICE18` and `XX` follow them; runs CORRIGE2.
void EXPURGOS(Program& p);
/// The six mixed-index purges (`EXP2_0189` always "N"); `XY` follows them; runs
/// CORRIGE3 and CORRIGE7.
void EXPURGO2(Program& p);
/// The INPC in place of the TR in the mixed index from 03/1991 to 06/1994 (`TRXINPC`).
/// The menu runs CORRIGE6 and CORRIGE7 after it.
void CORRIGE4(Program& p);

}  // namespace trq
