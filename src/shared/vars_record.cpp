/*
 * Ties the text members of RecordVars to their names, mixing the inputs callers fill with results
 * such as MCALCULO.
 */
#include "shared/vars_record.h"

#include <array>

namespace trq {

namespace {
// The count 12 must follow the entries: one too many does not compile, one too few leaves an empty
// name with a null member pointer.
constexpr std::array<std::pair<std::string_view, std::string RecordVars::*>, 12> kTextVars{{
    {"MDEV_COMP", &RecordVars::MDEV_COMP},     {"MESP_COMP", &RecordVars::MESP_COMP},
    {"MDEV_MORA", &RecordVars::MDEV_MORA},     {"MESP_MORA", &RecordVars::MESP_MORA},
    {"MMULTA_DEVE", &RecordVars::MMULTA_DEVE}, {"MHON_DEVE", &RecordVars::MHON_DEVE},
    {"MSIMB_VC", &RecordVars::MSIMB_VC},       {"MDT_ATUALIZ", &RecordVars::MDT_ATUALIZ},
    {"MMOEDA_PG", &RecordVars::MMOEDA_PG},     {"MSIMB_PG", &RecordVars::MSIMB_PG},
    {"MCALCULO", &RecordVars::MCALCULO},       {"MRESP", &RecordVars::MRESP},
}};
}  // namespace

TextVarList<RecordVars> RecordVars::text_vars() { return kTextVars; }

}  // namespace trq
