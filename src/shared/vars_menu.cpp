/*
 * Lists the text members of MenuVars by name, so code holding an instance can reach them without
 * naming the member; TELA1 and the int members are not covered.
 */
#include "shared/vars_menu.h"

#include <array>

namespace trq {

namespace {
using V = MenuVars;
constexpr std::array<std::pair<std::string_view, std::string V::*>, 8> kTextVars{{
    {"NC", &V::NC},           {"DT_PROG", &V::DT_PROG}, {"DIVULGA", &V::DIVULGA}, {"MANO_C", &V::MANO_C},
    {"VAR02", &V::VAR02},     {"ARQ_VEL", &V::ARQ_VEL}, {"LIN_VEL", &V::LIN_VEL}, {"TIT_VEL", &V::TIT_VEL},
}};
}  // namespace

TextVarList<MenuVars> MenuVars::text_vars() { return kTextVars; }

}  // namespace trq
