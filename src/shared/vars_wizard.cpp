/*
 * Gives the text members of WizardVars their names, covering header, loop state and batch series
 * in one flat list.
 */
#include "shared/vars_wizard.h"

#include <array>

namespace trq {

namespace {
// A new text member is not picked up by itself: it needs a pair here and 14 raised to 15, or
// lookups through this list miss it.
constexpr std::array<std::pair<std::string_view, std::string WizardVars::*>, 14> kTextVars{{
    {"MCOMARCA", &WizardVars::MCOMARCA},
    {"MVARA", &WizardVars::MVARA},     {"MAUTOS", &WizardVars::MAUTOS},   {"MDATA", &WizardVars::MDATA},
    {"MESIPC", &WizardVars::MESIPC},   {"MALT_DATA2", &WizardVars::MALT_DATA2}, {"MRESP1", &WizardVars::MRESP1},
    {"MRESP5", &WizardVars::MRESP5},   {"MHIST", &WizardVars::MHIST},     {"TIT", &WizardVars::TIT},
    {"MESP", &WizardVars::MESP},       {"MFIM_AL", &WizardVars::MFIM_AL}, {"ABONO", &WizardVars::ABONO},
    {"MRESP4", &WizardVars::MRESP4},
}};
}  // namespace

TextVarList<WizardVars> WizardVars::text_vars() { return kTextVars; }

}  // namespace trq
