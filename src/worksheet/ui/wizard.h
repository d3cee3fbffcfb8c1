// The worksheet wizard `JUROS`: a new worksheet (P = 1) or records added to an existing
// one (P = 0, the worksheet picked into MPLANILHA): number, identification, index,
// general conditions and update date, then the records one by one, each computed,
// confirmed and appended; the header of a new worksheet is appended with its first
// saved record, so a worksheet without a saved record leaves nothing behind.
#pragma once

#include <string>

#include "platform/ui/picture.h"
#include "shared/program.h"

namespace trq {

/// The composition of an exclusive table (`ROTINA`, which lives above the wizard).
using ComposeRoutine = void (*)(Program&);

/// The whole wizard; ends with rows 2-22 cleared. A yes to " Deseja cadastrar o Índice
/// agora ? " for an exclusive table without coefficients runs `compose` with
/// `MINHA_TAB` set; without one the yes is told " Função não disponível nesta versão ! ".
void JUROS(Program& p, ComposeRoutine compose);
void JUROS(Program& p);

/// The worksheet number (MPLANILHA) at row 3, column 15; false when the user left.
bool ROT001(Program& p);

/// The loaded header of an existing worksheet: identification in the frame, the index
/// line on row 7 and the general conditions on rows 8 to 11.
void ROT002(Program& p);

/// From MINDC the index name MINDICE of an existing worksheet; draws the grid heading.
void ROT003(Program& p);

/// The start dates of compensatory (MINI_COMP) and moratory interest (MINI_MORA).
void JRS_COMP(Program& p);
void JRS_MORA(Program& p);

namespace worksheet {

/// The record loop of the wizard, after the header half.
void record_loop(Program& p);

/// Row 7 of an existing worksheet: "CONDIÇÕES GERAIS - INDICE: " and its index by the
/// stored name (the code-C forms beginning "OTN/BT" read "... (*IPC subst)").
[[nodiscard]] std::string condition_index_line(const Publics& v);

/// The summary print that shows a worksheet (IMPRD, or a stand-in in tests).
using PrintRoutine = void (*)(Program&);

/// The settings of the view (OP34 1, OP41 2, LI_NHAS "74", MLIMITE 78, P 1, OP 1, MRESP
/// "A" and, entered one by one, IMPR_TAB "S" until the print is done), the file
/// temp\B<number>.RTF, the writable test and the print; the file is opened when the
/// print was neither abandoned (S) nor refused (SAI2).
void show_worksheet(Program& p, bool batch, PrintRoutine print);

/// " Deseja visualizar a Planilha cadastrada ? " and, on yes, show_worksheet; then the
/// worksheet's first record is sought.
void offer_view(Program& p, bool batch, PrintRoutine print);

/// The record grid of rows 13 to 21: its two heading rows, the row of the record being
/// passed (15 + N1), the next row (rows 16-21 move up one past the last), the money
/// mask of the value column.
void grid_heading(Program& p);
[[nodiscard]] int grid_row(const Publics& v);
void next_grid_row(Program& p);
[[nodiscard]] const platform::NumberPicture& money_picture();

/// A due day of 28 or more cut to 28 (DESVIO the days cut) and the currency of the due
/// date (MSIMB_VC, shown on the record's grid row).
void cut_day(Program& p);

}  // namespace worksheet

}  // namespace trq
