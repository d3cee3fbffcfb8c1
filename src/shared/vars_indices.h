// Public variables of the index-table routines: the monthly entry and the Selic
// accumulation. The option flags they read are settings variables; `AT`, `MRESP` and
// `MANO_C` belong to the main menu's groups.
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

}  // namespace trq
