/*
 * Exposes the two party names by name; CONTADOR is a Var, which the std::string member pointers
 * cannot address.
 */
#include "shared/vars_picker.h"

#include <array>

namespace trq {

namespace {
using V = PickerVars;
constexpr std::array<std::pair<std::string_view, std::string V::*>, 2> kTextVars{{
    {"MAUTOR", &V::MAUTOR},
    {"MREU", &V::MREU},
}};
}  // namespace

TextVarList<PickerVars> PickerVars::text_vars() { return kTextVars; }

}  // namespace trq
