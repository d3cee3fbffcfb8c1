// The printed index table of one series between two months, and the index and Selic
// tables that the worksheet prints append to their report. Every line goes through the
// printer route at a row (`MLINHA`) and a column; the report road is that of
// shared/report_file.h.
#pragma once

#include "shared/program.h"

namespace trq {

// --- the printed index table (Tabela de Indices > Impressão)

/// Asks the series (SELEIND) and the first and final months (within the series' own
/// coverage), writes "temp\tab<key><nnnn>.rtf": the prolog, for each month its index,
/// variation, series in force, factor to the final month and currency, the composition
/// notes and the validity line, with page breaks when `OP41` is 3 (`LI_NHAS` "74": 78
/// lines a page, else 72). Leaves `SAI2` "N" when the file is complete (the menu opens
/// it) and "S" when there is nothing to open: the choice abandoned, a series without
/// values, the file in use, the first month missing from the table (the file is
/// removed), or Esc while the months are written (the unfinished file is removed). Sets
/// `OP2` (0 when abandoned), `ARQ`, `ARQ2`, `MINDICE`, `MINDICE16`, `MMES`, `MANO`,
/// `MMESF`, `MANOF`, `MPOSF`, `MIND`, `MVAR`, `MINDF`, `MLIMITE`, `CONT2`, `MFOLHA`,
/// `MFOLHA2`, `MLINHA`, `N`. The update date `MDATA2` is not touched.
void TABAUT3(Program& p);

/// `MIND` and `MVAR`: the index and variation columns of code `MINDC` on the current
/// record of the selected work area (codes Q to T in TAB_EXCL); `MVAR` 0 for B and H.
void DEF_VAR(Program& p);

/// Seeks the month key `MPOSF` in the selected work area: `MINDF` its index of code
/// `MINDC` (0 when the month is missing) and `MINDICE` the series' printed name (kept as
/// it was when the month is missing).
void POS_IND(Program& p);

/// The composition notes of code `MINDC` from column 0, counting their lines into
/// `CONT2` with a page check (CABEC30) before each block when `OP41` is 3, then the line
/// naming the final month `MMESF`.`MANOF`.
void REL_INDB(Program& p);

/// The page header of the printed table when `CONT2` passes `MLIMITE`: the dashes that
/// close a page and "\page" after the first page, the title, the user, the series, the
/// first month, the date, time and page number, the column headings; `CONT2` := 17.
void CABEC30B(Program& p);

// --- the appendices of the worksheet prints (normal print, summary print)
//
// Their months run from the month of the earliest due date to the month of the latest
// update date among the records of worksheet `MPLANILHA` (work area 2). None of them
// changes the worksheet's update date `MDATA2`: the Selic tables are accumulated for
// that date, the one the calculation used. Esc after a month ends the appendix there.

/// Page header of the normal print's index appendix when `CONT2` passes `MLIMITE`: the
/// dashes closing an appendix page begun before (`MFOLHA2`), "\page", the title, the
/// parties (left out in the printed table's notes, `OP41` 3 and `OP` 2), the series, the
/// first month, the date line (the page number with `OP41` 3), the column headings;
/// `CONT2` := 18.
void CABEC30(Program& p);

/// The index appendix of the normal print, code `MINDC`; none for a worksheet without
/// records, a first month missing from the table, or a final month whose index is zero
/// (" O Índice desta Planilha foi Descadastrado ! "). Leaves work area 2 selected and
/// `MINDICE16` as "PREVIDENCIÁRIO" (escaped).
void TABAUT2(Program& p);

/// The index appendix of the summary print: code and parties from the worksheet header
/// (work area 3), its own page header and page breaks after `LIM_LIN` - 1 lines.
void TABAUT4(Program& p);

/// Page header of the normal print's Selic appendix, as CABEC30 with the Selic title and
/// headings; `CONT2` := 17.
void CABEC30A(Program& p);

/// The Selic appendix of the normal print: the Selic accumulation for `MDATA2` (with its
/// notice), then each month's `VAR_SELIC` and accumulated `SELIC`. Leaves work area 2
/// selected.
void TAB_SELA(Program& p);

/// The Selic appendix of the summary print, with its own header and page breaks.
void TAB_SELE(Program& p);

/// Which print appends its tables.
enum class WorksheetPrint { Normal, Summary };

/// The appendices of a worksheet print when it asked for them (`MRESP2` "S"): the index
/// table unless the code `MINDC` is H, then the Selic table when the moratory interest is
/// the Selic kind (`MDEV_MORA` "E"). Each starts on the row after `MLINHA`.
void print_worksheet_appendices(Program& p, WorksheetPrint print);

}  // namespace trq
