/*
 * Pairs the text members of IndexVars with their names; numeric members such as ACUM have another
 * type and cannot join this list.
 */
#include "shared/vars_indices.h"

#include <array>

namespace trq {

namespace {
constexpr std::array<std::pair<std::string_view, std::string IndexVars::*>, 3> kTextVars{{
    {"MINDICE99", &IndexVars::MINDICE99},
    {"MMES_C", &IndexVars::MMES_C},
    {"MPOS", &IndexVars::MPOS},
}};
}  // namespace

TextVarList<IndexVars> IndexVars::text_vars() { return kTextVars; }

}  // namespace trq
