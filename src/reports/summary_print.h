// The summary print of a worksheet: one table line per record, its columns sized by the
// largest value each holds, the paper chosen by the table's width.
#pragma once

#include "reports/summary_columns.h"
#include "shared/program.h"

namespace trq {

/// The summary print of worksheet `MPLANILHA` into `ARQ` (the caller names the file and
/// runs the writable test first, and opens the file afterwards when `SAI2` is "N").
/// Every abandoned print leaves `SAI2` at "S" and the file unopened: header or records
/// missing, no records, an exclusive index without a coefficient for a due month, Esc
/// in an appended table, a write error. Asks whether to append the index (or Selic)
/// table unless `IMPR_TAB` says so already.
void IMPRD(Program& p);

/// Column positions `POS01` to `POS25`, `POS01B` and the table width `LARG` from the
/// largest values `T*` and the charge options.
void LARGURA(Program& p);
/// The timed notice naming the paper, orientation and font that `OP41` and `LARG` give.
void MODO_IMP(Program& p);
/// `OP` 1, `N` 0, `LI_NHAS` and `LIM_LIN` by `OP41` and `LARG`; the prolog (portrait
/// CONF or landscape CONF2) from `MLINHA`, then the font line on the next row.
void ROT_PAPER(Program& p);
/// The column-heading line at `MLINHA` + 1 (`MLINHA` left there).
void CAB_ESP(Program& p);
/// The report head: parties, index, interest, fine and fees, dates; `CONT2` counts its
/// lines from 3.
void CABEC100(Program& p);
/// The current record's line (`MFLS` ... `MSUB_TOTAL`) at row `MLINHA`.
void ROT_POSI(Program& p);
/// The totals line between its rules, on a new page when `CONT2` passes `LIM_LIN` - 3.
void ROT_TOTAIS(Program& p);
/// The notes under the table (and the currency table of a worksheet without correction).
void RODAPE(Program& p);

namespace summary {
/// The largest values and the charge options as the public variables hold them.
[[nodiscard]] Maxima maxima_of(const Publics& v);
[[nodiscard]] Charges charges_of(const Publics& v);
}  // namespace summary

}  // namespace trq
