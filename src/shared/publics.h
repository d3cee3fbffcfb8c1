// The shared public variables, as named members grouped by the service that owns them.
// Routines pass texts, flags and results through them; the by-name lookup serves only the
// `&name` placeholders of message texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/vars_catalog.h"
#include "shared/vars_dates.h"
#include "shared/vars_dialog.h"
#include "shared/vars_env.h"
#include "shared/vars_exclusive.h"
#include "shared/vars_index_print.h"
#include "shared/vars_indices.h"
#include "shared/vars_loop.h"
#include "shared/vars_menu.h"
#include "shared/vars_normal_print.h"
#include "shared/vars_picker.h"
#include "shared/vars_record.h"
#include "shared/vars_report.h"
#include "shared/vars_settings.h"
#include "shared/vars_wizard.h"
#include "shared/vars_worksheet_print.h"
#include "shared/vars_tables.h"

namespace trq {

struct Publics : EnvVars, DialogVars, ReportVars, DateVars, CatalogVars, TableVars, SettingsVars, MenuVars,
                 LoopVars, RecordVars, IndexVars, PickerVars, IndexPrintVars, WizardVars,
                 WorksheetPrintVars, NormalPrintVars, ExclusiveVars {
    /// Text value of a variable by name, any case; nothing for an unknown name or a
    /// variable that is not text.
    [[nodiscard]] std::optional<std::string> text_of(std::string_view name) const;
};

}  // namespace trq
