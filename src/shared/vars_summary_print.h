// Public variables of the summary print that no other group holds: the wordings of the
// two interest regimes in its head and notes.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct SummaryPrintVars {
    std::string M;   // compensatory regime: "SIMPLES,  ", "COMPOSTOS," or empty
    std::string T;   // moratory regime: as M, or the Selic, mixed or Gauss wording

    static TextVarList<SummaryPrintVars> text_vars();
};

}  // namespace trq
