// Public variables of the normal print of a worksheet: the interest regimes its head
// names and the index name as the head prints it.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct NormalPrintVars {
    std::string M;            // compensatory regime of the normal and summary prints: "SIMPLES,  ", "COMPOSTOS," or empty
    std::string T;            // moratory regime text (simple, compound, Selic, mixed, Gauss)
    int CONT = 0;             // records written
    std::string MINDICE_IMP;  // the series' name as the head prints it, RTF escapes included

    static TextVarList<NormalPrintVars> text_vars();
};

}  // namespace trq
