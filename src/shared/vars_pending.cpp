/*
 * Names part of the text members of PendingVars.
 */
#include "shared/vars_pending.h"

namespace trq {

namespace {
using V = PendingVars;
// DRI_VE, the purge flags and DEN_REU, among others, are text too but have no entry here.
constexpr std::array<std::pair<std::string_view, std::string V::*>, 7> kTextVars{{
    {"MINDICENN", &V::MINDICENN}, {"NORMAL", &V::NORMAL}, {"MPOSI", &V::MPOSI},   {"NC", &V::NC},
    {"DT_PROG", &V::DT_PROG},     {"DIVULGA", &V::DIVULGA}, {"MANO_C", &V::MANO_C}
}};
}  // namespace

TextVarList<PendingVars> PendingVars::text_vars() { return kTextVars; }

}  // namespace trq
