/*
 * Lists the eight text members of DateVars for find_text_var; the integers OK, CONT1 and N1 have
 * no entry, so a lookup by name does not find them.
 */
#include "shared/vars_dates.h"

#include <array>

namespace trq {

namespace {
constexpr std::array<std::pair<std::string_view, std::string DateVars::*>, 8> kTextVars{{
    {"MDT_VENCTO", &DateVars::MDT_VENCTO}, {"MDATA2", &DateVars::MDATA2},   {"MINI_COMP", &DateVars::MINI_COMP},
    {"MINI_MORA", &DateVars::MINI_MORA},   {"MRESP3", &DateVars::MRESP3},   {"MVENCTO", &DateVars::MVENCTO},
    {"MMOEDA", &DateVars::MMOEDA},         {"SIMBOLO", &DateVars::SIMBOLO},
}};
}  // namespace

TextVarList<DateVars> DateVars::text_vars() { return kTextVars; }

}  // namespace trq
