// Public variables of the work tables: the creation mark read by the start-up, the
// counters and texts of the index-build progress bar, and the counters of the legacy
// worksheet migration.
#pragma once

#include <string>

#include "shared/text_vars.h"
#include "shared/var.h"

namespace trq {

struct TableVars {
    std::string COPIAR = "N";   // "S" once a work table was created in this run
    int LN = 0;                 // records indexed so far in the current build
    int RN = 0;                 // records of the table being indexed
    int CX = 0;                 // cells of the progress bar
    Var II = 0;                 // progress text (kept at 0 by the builds)
    std::string LC = " ";       // number of the index file being built, as shown
    int CONT2 = 0;              // migration: items written (read back) in the current pass
    int CONT3 = 0;              // migration: failed attempts
    std::string RES1 = "N";     // migration: "S" when the header pass counted equal
    std::string RES2 = "N";     // migration: "S" when the record pass counted equal

    static TextVarList<TableVars> text_vars();
};

}  // namespace trq
