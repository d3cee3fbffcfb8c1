/*
 * Names the text members of LoopVars for access by name; the menu positions and counters are int
 * and stay out.
 */
#include "shared/vars_loop.h"

#include <array>

namespace trq {

namespace {
using V = LoopVars;
constexpr std::array<std::pair<std::string_view, std::string V::*>, 5> kTextVars{{
    {"TIPO", &V::TIPO}, {"IMPR_TAB", &V::IMPR_TAB},
    {"AT", &V::AT},     {"DAT_HOJE", &V::DAT_HOJE}, {"MINI_CONV", &V::MINI_CONV},
}};
}  // namespace

TextVarList<LoopVars> LoopVars::text_vars() { return kTextVars; }

}  // namespace trq
