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
constexpr std::array<std::pair<std::string_view, std::string S::*>, 16> kSharedTextVars{{
    {"EXP_0687", &S::EXP_0687},   {"EXP_0189", &S::EXP_0189},   {"EXP_0291", &S::EXP_0291},
    {"EXP_0490", &S::EXP_0490},   {"EXP_0590", &S::EXP_0590},   {"EXP2_0687", &S::EXP2_0687},
    {"EXP2_0189", &S::EXP2_0189}, {"EXP2_0289", &S::EXP2_0289}, {"EXP2_0390", &S::EXP2_0390},
    {"EXP2_0490", &S::EXP2_0490}, {"EXP2_0590", &S::EXP2_0590}, {"EXP2_0291", &S::EXP2_0291},
    {"TRXINPC", &S::TRXINPC},     {"AT", &S::AT},               {"MRESP", &S::MRESP},
    {"MANO_C", &S::MANO_C},
}};
}  // namespace

TextVarList<IndexVars> IndexVars::text_vars() { return kTextVars; }
TextVarList<IndexSharedVars> IndexSharedVars::text_vars() { return kSharedTextVars; }

}  // namespace trq
