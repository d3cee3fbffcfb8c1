/*
 * Gives name access to the text members of NormalPrintVars.
 */
#include "shared/vars_normal_print.h"

#include <array>

namespace trq {

namespace {
// Each entry holds a pointer to member, not a value, so reading it takes a NormalPrintVars
// instance.
constexpr std::array<std::pair<std::string_view, std::string NormalPrintVars::*>, 3> kTextVars{{
    {"M", &NormalPrintVars::M},
    {"T", &NormalPrintVars::T},
    {"MINDICE_IMP", &NormalPrintVars::MINDICE_IMP},
}};
}  // namespace

TextVarList<NormalPrintVars> NormalPrintVars::text_vars() { return kTextVars; }

}  // namespace trq
