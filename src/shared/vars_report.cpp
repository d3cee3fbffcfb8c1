/*
 * Publishes the text members of ReportVars under their own names.
 */
#include "shared/vars_report.h"

#include <array>

namespace trq {

namespace {
// Names are plain literals the compiler does not check against the member beside them, so renaming
// a member means changing both halves of its pair.
constexpr std::array<std::pair<std::string_view, std::string ReportVars::*>, 10> kTextVars{{
    {"ARQ", &ReportVars::ARQ},           {"ARQ2", &ReportVars::ARQ2},         {"SAI2", &ReportVars::SAI2},
    {"LI_NHAS", &ReportVars::LI_NHAS},   {"MPLANILHA", &ReportVars::MPLANILHA},
    {"DEN_ASS", &ReportVars::DEN_ASS},   {"ASSINANTE", &ReportVars::ASSINANTE}, {"DISP_IMP", &ReportVars::DISP_IMP},
    {"MM1", &ReportVars::MM1},           {"MM2", &ReportVars::MM2},
}};
}  // namespace

TextVarList<ReportVars> ReportVars::text_vars() { return kTextVars; }

}  // namespace trq
