// The normal print of a worksheet, its calculation memory: a head with the parties and
// the conditions, a block of two columns for every record, the sums, the notes, the
// currency table or the composition of an exclusive index, and on request the index and
// Selic tables.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/date.h"
#include "shared/program.h"

namespace trq {

/// The normal print of worksheet `MPLANILHA` into `ARQ` (the caller names the file, runs
/// the writable test and opens the file afterwards). Asks whether to print the
/// coefficients and the tables. A worksheet that is not found or has no records leaves
/// `SAI2` at "S" and writes nothing; Esc between records ends the records and writes the
/// sums and notes of those written; a write error leaves `SAI2` at "S".
void IMPR1D(Program& p);

/// The head of the normal print, once per print (`REPETE`): the parties, the index, the
/// interest, fine and fee terms, the dates and the date line with the sheet number.
/// Writes from the row after `MLINHA`; `CONT2` := its lines.
void CABEC10(Program& p);

/// The page break of the normal print, when `CONT2` + `CONT5` + 1 exceeds `MLIMITE`: the
/// rule, "\page", the worksheet number and the date line with the next sheet number;
/// `CONT2` := 5. Callers run it only while `OP41` is 3.
void CABEC11(Program& p);

namespace reports {

/// The regimes the head names: `M` from `MDEV_COMP`/`MESP_COMP`, `T` from
/// `MDEV_MORA`/`MESP_MORA`.
[[nodiscard]] std::string compensatory_regime(std::string_view dev, std::string_view esp);
[[nodiscard]] std::string moratory_regime(std::string_view dev, std::string_view esp);

/// Lines per page of the normal print: 78 on A4 (`LI_NHAS` "74"), else 72.
[[nodiscard]] int normal_page_lines(std::string_view li_nhas);

}  // namespace reports

}  // namespace trq
