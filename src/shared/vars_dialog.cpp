/*
 * Lists the message and notice texts of DialogVars for find_text_var; colours, shadow cells, box
 * geometry and answers are left out and give no value there.
 */
#include "shared/vars_dialog.h"

#include <array>

namespace trq {

namespace {
constexpr std::array<std::pair<std::string_view, std::string DialogVars::*>, 7> kTextVars{{
    {"MENS", &DialogVars::MENS},       {"TEXTO", &DialogVars::TEXTO},   {"TEXTO0", &DialogVars::TEXTO0},
    {"TEXTO1", &DialogVars::TEXTO1},   {"TEXTO2", &DialogVars::TEXTO2}, {"TEXTO3", &DialogVars::TEXTO3},
    {"APRES", &DialogVars::APRES},
}};
}  // namespace

TextVarList<DialogVars> DialogVars::text_vars() { return kTextVars; }

}  // namespace trq
