// Public variables of the index-table routines: the monthly entry, the Selic accumulation
// and the index option screens. A second group holds the names these routines share with
// the settings file and the main menu (the option flags, `AT`, `MRESP`, `MANO_C`), kept
// here until those groups are merged; then it goes away.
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
    // The index option flags of the settings file: "S" on, anything else off (the Selic
    // mode `TX_SELIC` is a catalogue variable). Defaults of a first run.
    std::string EXP_0687 = "S", EXP_0189 = "S", EXP_0291 = "S", EXP_0490 = "S", EXP_0590 = "S";
    std::string EXP2_0687 = "N", EXP2_0189 = "S", EXP2_0289 = "N", EXP2_0390 = "S", EXP2_0490 = "S",
                EXP2_0590 = "S", EXP2_0291 = "S";
    std::string TRXINPC = "N";

    std::string AT = "S";    // "S" when the last index option screen changed the index table
    std::string MRESP;       // "S" the monthly entry saved, "N" it did not
    std::string MANO_C;      // year "yyyy" of the month the entry derives (m+1)

    static TextVarList<IndexSharedVars> text_vars();
};

}  // namespace trq
