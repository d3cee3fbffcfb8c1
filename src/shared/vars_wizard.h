// Public variables of the worksheet wizard: the header of the worksheet being entered
// (appended with its first saved record), the loop and suggestion state, and the
// parameters of a batch series.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct WizardVars {
    // Header (PLAN_GER field without the M; MAUTOR and MREU are the picker's).
    std::string MCOMARCA, MVARA, MAUTOS;
    std::string MDATA;            // date the worksheet was created
    std::string MESIPC;           // purge months shown for index code C
    std::string MALT_DATA2 = "N"; // "S" when the update date was moved

    // Loop and suggestions.
    int MFLS = 1;                 // record number suggested
    std::string MRESP1 = "S";     // the record loop goes on while "S"
    std::string MRESP5 = "S";     // "S" while the header is still to be appended
    std::string MHIST;            // history of the record, 9 characters
    std::string TIT;              // the wizard's title text
    int OPJRSCOMP = 1, OPJRSMORA = 1, OPMULTA = 1, OPHONO = 1;

    // Batch series.
    std::string MESP;             // "S" wage percent, "F" fixed monthly, "D" fixed daily
    std::string MFIM_AL;          // last due date of the series
    double MPERC = 0.0;           // percent of the wage, or the fixed value
    std::string ABONO = "N";      // "S" when the 13th salary is computed
    std::string MRESP4 = "S";     // "S" while the series' parameters are valid
    int ABONO_N = 0, ABONO_F = 0, CONT_A = 0;

    static TextVarList<WizardVars> text_vars();
};

}  // namespace trq
