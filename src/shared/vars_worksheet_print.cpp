/*
 * Names the text members of WorksheetPrintVars, which the normal, summary and record prints share.
 */
#include "shared/vars_worksheet_print.h"

#include <array>

namespace trq {

namespace {
// The types mix within a group: THIST and the two TSIMB_ members are text and appear here, while
// the other column maxima, such as TVLR_CORR, are double and do not. The IMP flags are bool and
// stay out too.
constexpr std::array<std::pair<std::string_view, std::string WorksheetPrintVars::*>, 12> kTextVars{{
    {"REPETE", &WorksheetPrintVars::REPETE},         {"DEFLACAO", &WorksheetPrintVars::DEFLACAO},
    {"COEF", &WorksheetPrintVars::COEF},             {"MINI_TAB", &WorksheetPrintVars::MINI_TAB},
    {"THIST", &WorksheetPrintVars::THIST},           {"TSIMB_VC", &WorksheetPrintVars::TSIMB_VC},
    {"TSIMB_PG", &WorksheetPrintVars::TSIMB_PG},     {"MIMPR_COMP", &WorksheetPrintVars::MIMPR_COMP},
    {"MIMPR_MORA", &WorksheetPrintVars::MIMPR_MORA}, {"TXT", &WorksheetPrintVars::TXT},
    {"TXT0", &WorksheetPrintVars::TXT0},             {"MM", &WorksheetPrintVars::MM},
}};
}  // namespace

TextVarList<WorksheetPrintVars> WorksheetPrintVars::text_vars() { return kTextVars; }

}  // namespace trq
