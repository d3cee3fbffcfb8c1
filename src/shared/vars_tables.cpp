/*
 * Maps the text members of TableVars to their names; II is a Var and the counters are int, so
 * neither fits.
 */
#include "shared/vars_tables.h"

#include <array>

namespace trq {

namespace {
constexpr std::array<std::pair<std::string_view, std::string TableVars::*>, 4> kTextVars{{
    {"COPIAR", &TableVars::COPIAR},
    {"LC", &TableVars::LC},
    {"RES1", &TableVars::RES1},
    {"RES2", &TableVars::RES2},
}};
}  // namespace

TextVarList<TableVars> TableVars::text_vars() { return kTextVars; }

}  // namespace trq
