/*
 * Lists the seven text members of IndexPrintVars for find_text_var; the indices, page counters and
 * other numbers cannot be reached through this list.
 */
#include "shared/vars_index_print.h"

#include <array>

namespace trq {

namespace {
constexpr std::array<std::pair<std::string_view, std::string IndexPrintVars::*>, 7> kTextVars{{
    {"MMES", &IndexPrintVars::MMES},         {"MANO", &IndexPrintVars::MANO},
    {"MMESF", &IndexPrintVars::MMESF},       {"MANOF", &IndexPrintVars::MANOF},
    {"MPOSF", &IndexPrintVars::MPOSF},       {"MPOS22", &IndexPrintVars::MPOS22},
    {"MRESP2", &IndexPrintVars::MRESP2},
}};
}  // namespace

TextVarList<IndexPrintVars> IndexPrintVars::text_vars() { return kTextVars; }

}  // namespace trq
