#include "shared/vars_indices.h"

#include <array>

namespace trq {

namespace {
constexpr std::array<std::pair<std::string_view, std::string IndexVars::*>, 3> kTextVars{{
    {"MINDICE99", &IndexVars::MINDICE99},
    {"MMES_C", &IndexVars::MMES_C},
    {"MPOS", &IndexVars::MPOS},
}};

using S = IndexSharedVars;
constexpr std::array<std::pair<std::string_view, std::string S::*>, 2> kSharedTextVars{{
    {"AT", &S::AT},
    {"MRESP", &S::MRESP},
}};
}  // namespace

TextVarList<IndexVars> IndexVars::text_vars() { return kTextVars; }
TextVarList<IndexSharedVars> IndexSharedVars::text_vars() { return kSharedTextVars; }

}  // namespace trq
