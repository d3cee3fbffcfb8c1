/*
 * Pairs all three members of EnvVars with the names under which find_text_var finds them.
 */
#include "shared/vars_env.h"

#include <array>

namespace trq {

namespace {
constexpr std::array<std::pair<std::string_view, std::string EnvVars::*>, 3> kTextVars{{
    {"UNIDADE", &EnvVars::UNIDADE},
    {"DIR_INST", &EnvVars::DIR_INST},
    {"DIR_NAME", &EnvVars::DIR_NAME},
}};
}  // namespace

TextVarList<EnvVars> EnvVars::text_vars() { return kTextVars; }

}  // namespace trq
