// Creation of the work tables the program owns, and the opening of all five at start-up
// with a fresh build of every index file under a progress bar.
//
// A table that cannot be used ends the program: the routines tell the user why and
// throw ProgramEnd (shared/program_end.h) with Shutdown::Immediate, so the settings
// file is not written. The entry routine catches it.
#pragma once

#include <functional>

#include "shared/program.h"

namespace trq {

/// Creates PLAN_GER.DBF, then PLAN_ESP.DBF, each only when missing, each after its
/// notice; `COPIAR` := "S" for each created. A creation that fails: a notice naming the
/// file, then the end (ProgramEnd).
void CRIA_DBF(Program& p);
/// Creates TAB_EXCL.DBF when missing, after its notice; `COPIAR` := "S"; commits.
void CRIA_TAB(Program& p);

/// Opens the five work tables exclusively in areas 1-5 under their aliases: PLAN_ESP
/// packed, DADOSB emptied (created empty when missing); rebuilds every index file with
/// the progress bar; order 1 controls each area; area 5 is left selected. A missing
/// TABELASB.DBF or PLAN_GER.DBF gives the instruction screen and the end before any
/// table is opened; a table that cannot be opened gives the notice of its cause and the
/// end. A pack that fails leaves PLAN_ESP as it was, with a notice, and goes on.
void ARQUIVOS(Program& p);

/// Test seams of ARQUIVOS.
struct OpenHooks {
    /// Runs when the packed PLAN_ESP is complete on disk, before it replaces the old
    /// file; it may throw (a TableError) to make the pack fail there.
    std::function<void()> before_pack_rename;
};
void open_work_tables(Program& p, const OpenHooks& hooks);

/// One step of the progress bar of an index build, called once per record indexed:
/// `LN` + 1, row 22 blanked at the first record, `CX` cells of the bar from column 1,
/// the percentage on row 24. Always true (the build goes on).
bool CDXPROGRESS(Program& p);

}  // namespace trq
