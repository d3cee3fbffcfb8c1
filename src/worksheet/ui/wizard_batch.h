// Batch entry of a series of records (`ALIMENTOS`): monthly percents of the minimum
// wage (Shift+F2), fixed monthly values (Shift+F3) or fixed daily values (Shift+F4),
// bound while the wizard asks a record's number.
#pragma once

#include <optional>

#include "platform/console/console.h"

#include "shared/program.h"

namespace trq {

/// The series of `mode` ('S', 'F' or 'D'); leaves MESP set to the mode and MRESP1 "S"
/// when the wizard's record loop is to go on. Does nothing while a help pop-up is open.
void ALIMENTOS(Program& p, char mode);

namespace worksheet {

/// Binds Shift+F2, F3 and F4 to the series while the wizard asks a record's number. The
/// grid row `row` is kept in `row_after` as each series leaves it, for the wizard to
/// show again once its cancelled number field has been drawn over it.
void bind_batch_keys(Program& p, int row, std::optional<platform::SavedRect>& row_after);
void unbind_batch_keys(Program& p);

}  // namespace worksheet

}  // namespace trq
