// The worksheet summaries and the record print: three short RTF reports of stored values
// (no calculation of their own). Each names its file, runs the writable test, writes its
// report through the printer route and opens it when it was written whole; an abandoned
// report (no worksheet or record to print, the file in use, a write error) leaves `SAI2`
// at "S" and opens nothing.
#pragma once

#include <string>
#include <string_view>

#include "shared/program.h"

namespace trq {

/// `TIPO` "G": every worksheet header of work area 3 (order 1) in one block each, then the
/// grand totals, into the first free temp\res-nnnn.rtf. Any other `TIPO`: the block of the
/// header work area 3 stands on, into temp\D<number>.RTF (`MPLANILHA` := that number). A
/// new page (sheet) when a block or the totals would start after 55 lines. Sets `LI_NHAS`
/// "74" (A4 portrait), `ARQ`, `ARQ2`, `MPLANILHA` (the last worksheet printed), the header
/// variables, the grand totals `TVLR_CORR`..`TVLR_HONO`, `TVLR_PAGTO`, `TREGISTROS`,
/// `CONTADOR`, `CONT2`, `MFOLHA`, `MM1`, `MM2` and, for the IPC-purge index, `MESIPC`.
void GERALD(Program& p);

/// The page head of the summaries at row `MLINHA`: "\page" after the first sheet, the
/// title (all worksheets, or worksheet `MPLANILHA`), the user, the date, time and sheet
/// `MFOLHA` + 1, a rule. Advances `MFOLHA`; leaves `MLINHA` on the next free row.
void CABECALHO(Program& p);

/// The print of the record work area 2 stands on with the header work area 3 stands on,
/// into temp\E<number>.RTF, on the paper of the current `LI_NHAS`. Sets `ARQ`, `ARQ2`, the
/// header and record variables; leaves work area 3 selected and sought again on `MPOSI`.
void GERALE(Program& p);

/// The page head of the record print (record `MFLS` of worksheet `MPLANILHA`), at row
/// `MLINHA`; leaves `MLINHA` on the next free row.
void CABE1A(Program& p);

/// The index line of both reports for a stored index name (`INDICE`, 11 characters):
/// the long forms of the composed series and, for a name "OTN/BT" followed by four S/N
/// marks (IPC of 1/89, 3/90, 4/90 with 5/90, 2/91), the purge months switched on, which
/// `purge_months` receives (untouched for other names). RTF-safe.
[[nodiscard]] std::string summary_index_line(std::string_view indice, std::string* purge_months = nullptr);

}  // namespace trq
