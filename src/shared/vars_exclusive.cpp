/*
 * Pairs every member of ExclusiveVars, all of them texts, with its name for find_text_var.
 */
#include "shared/vars_exclusive.h"

#include <array>

namespace trq {

namespace {
constexpr std::array<std::pair<std::string_view, std::string ExclusiveVars::*>, 12> kTextVars{{
    {"TXT2", &ExclusiveVars::TXT2},         {"XC", &ExclusiveVars::XC},
    {"VDES", &ExclusiveVars::VDES},         {"MDES", &ExclusiveVars::MDES},
    {"MDES_02", &ExclusiveVars::MDES_02},   {"DATA_CAD", &ExclusiveVars::DATA_CAD},
    {"MES_ANT", &ExclusiveVars::MES_ANT},   {"ANO_ANT", &ExclusiveVars::ANO_ANT},
    {"MEU_IND1", &ExclusiveVars::MEU_IND1}, {"MEU_IND2", &ExclusiveVars::MEU_IND2},
    {"MEU_IND3", &ExclusiveVars::MEU_IND3}, {"MEU_IND4", &ExclusiveVars::MEU_IND4},
}};
}  // namespace

// The returned span points into the static table, so it stays valid for the whole run and needs no
// object.
TextVarList<ExclusiveVars> ExclusiveVars::text_vars() { return kTextVars; }

}  // namespace trq
