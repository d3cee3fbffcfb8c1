/*
 * Makes the single-text settings of SettingsVars reachable by name, from the drive letter to the
 * purge flags.
 */
#include "shared/vars_settings.h"

#include <array>

namespace trq {

namespace {
using V = SettingsVars;
// VARIA is a Labels object, not a std::string, so its seven texts cannot be listed here. The two
// settings_reserved_ members are strings but have no entry, so a walk over this list does not meet
// them.
constexpr std::array<std::pair<std::string_view, std::string V::*>, 22> kTextVars{{
    {"MINDICENA", &V::MINDICENA}, {"MINDICENN", &V::MINDICENN}, {"DRI_VE", &V::DRI_VE},
    {"PA_REDE", &V::PA_REDE},     {"COR_FUNDO", &V::COR_FUNDO}, {"NORMAL", &V::NORMAL},
    {"MPOSI", &V::MPOSI},         {"EXP_0687", &V::EXP_0687},   {"EXP_0189", &V::EXP_0189},
    {"EXP_0291", &V::EXP_0291},   {"EXP_0490", &V::EXP_0490},   {"EXP_0590", &V::EXP_0590},
    {"EXP2_0687", &V::EXP2_0687}, {"EXP2_0189", &V::EXP2_0189}, {"EXP2_0289", &V::EXP2_0289},
    {"EXP2_0390", &V::EXP2_0390}, {"EXP2_0490", &V::EXP2_0490}, {"EXP2_0590", &V::EXP2_0590},
    {"EXP2_0291", &V::EXP2_0291}, {"TRXINPC", &V::TRXINPC},     {"DEN_REU", &V::DEN_REU},
    {"EMAIL_SUPORTE", &V::EMAIL_SUPORTE},
}};
}  // namespace

TextVarList<SettingsVars> SettingsVars::text_vars() { return kTextVars; }

}  // namespace trq
