/*
 * Lists both text members of SummaryPrintVars.
 */
#include "shared/vars_summary_print.h"

#include <array>

namespace trq {

namespace {
// NormalPrintVars uses these two names as well, so a name identifies a variable only together with
// its group.
constexpr std::array<std::pair<std::string_view, std::string SummaryPrintVars::*>, 2> kTextVars{{
    {"M", &SummaryPrintVars::M},
    {"T", &SummaryPrintVars::T},
}};
}  // namespace

TextVarList<SummaryPrintVars> SummaryPrintVars::text_vars() { return kTextVars; }

}  // namespace trq
