/*
 * Looks up a public variable by name for the placeholders of message texts, asking one group of
 * variables after another until one of them has a value.
 */
#include "shared/publics.h"

namespace trq {

// The first group with a value ends the search, and an empty text counts as a value. A name known
// to two groups is answered by the one asked earlier here. A new group needs its own line, or its
// names stay unknown.
std::optional<std::string> Publics::text_of(std::string_view name) const {
    // Each group of variables answers for its own names.
    if (auto v = find_text_var<EnvVars>(*this, EnvVars::text_vars(), name)) return v;
    if (auto v = find_text_var<DialogVars>(*this, DialogVars::text_vars(), name)) return v;
    if (auto v = find_text_var<ReportVars>(*this, ReportVars::text_vars(), name)) return v;
    if (auto v = find_text_var<DateVars>(*this, DateVars::text_vars(), name)) return v;
    // This group searches through its own find_text, with no table of names handed over.
    if (auto v = CatalogVars::find_text(name)) return v;
    if (auto v = find_text_var<TableVars>(*this, TableVars::text_vars(), name)) return v;
    if (auto v = find_text_var<IndexVars>(*this, IndexVars::text_vars(), name)) return v;
    if (auto v = find_text_var<ExclusiveVars>(*this, ExclusiveVars::text_vars(), name)) return v;
    if (auto v = find_text_var<SettingsVars>(*this, SettingsVars::text_vars(), name)) return v;
    if (auto v = find_text_var<MenuVars>(*this, MenuVars::text_vars(), name)) return v;
    if (auto v = find_text_var<LoopVars>(*this, LoopVars::text_vars(), name)) return v;
    if (auto v = find_text_var<RecordVars>(*this, RecordVars::text_vars(), name)) return v;
    if (auto v = find_text_var<PickerVars>(*this, PickerVars::text_vars(), name)) return v;
    if (auto v = find_text_var<IndexPrintVars>(*this, IndexPrintVars::text_vars(), name)) return v;
    if (auto v = find_text_var<WizardVars>(*this, WizardVars::text_vars(), name)) return v;
    if (auto v = find_text_var<WorksheetPrintVars>(*this, WorksheetPrintVars::text_vars(), name)) return v;
    if (auto v = find_text_var<NormalPrintVars>(*this, NormalPrintVars::text_vars(), name)) return v;
    return std::nullopt;
}

}  // namespace trq
