// Public variables of the index-table routines: the monthly entry, the Selic accumulation
// and the index option screens. A second group holds the names these routines share with
// the main menu (`AT`, `MRESP`), kept here until the menu's group is merged; then it goes
// away. The option flags are settings variables, `MANO_C` a menu variable.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct IndexVars {
    // Monthly entry.
    std::string MINDICE99 = "SAL. MIN.";   // name of the minimum-wage row
    std::string MMES_C;                    // month "mm" of the month the entry derives (m+1)
    double MVAR_SM = 0.0;                  // wage variation of the month typed, percent
    int CONT10 = 0;                        // typed series with a zero variation whose index repeats

    // Selic accumulation.
    double ACUM = 0.0;         // running sum of the last walk (1 + percent)
    double MVAR_SELIC = 0.0;   // last Selic variation summed
    int CONT_SEL = 0;          // months valued by the last walk
    std::string MPOS;          // key (yyyymm) of the target month of the last walk

    static TextVarList<IndexVars> text_vars();
};

struct IndexSharedVars {
    std::string AT = "S";    // "S" when the last index option screen changed the index table
    std::string MRESP;       // "S" the monthly entry saved, "N" it did not

    static TextVarList<IndexSharedVars> text_vars();
};

}  // namespace trq
