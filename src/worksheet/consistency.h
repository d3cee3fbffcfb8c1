// The consistency check of a worksheet corrected by an exclusive index table: before a
// recalculation or a print, every record's two coefficients are compared with the table
// as it stands now, since the user may have changed or removed its months meanwhile.
#pragma once

#include <string_view>

#include "shared/program.h"

namespace trq {

enum class Consistency {
    Consistent,   // every coefficient still matches (or the worksheet uses no exclusive table)
    Changed,      // some coefficient differs from the table's in its first three decimals
    Removed,      // a month is missing from the table, or a coefficient is 0
};

/// The verdict for coefficients of a record against the table's (integer parts of x1000).
[[nodiscard]] Consistency compare_coefficient(double stored, double table);

/// `CONSIST`: checks worksheet `MPLANILHA` (codes Q, R, S, T; others pass silently) and
/// tells the verdict in a notice. `SEGUIR` := "N" when the index was removed, or when it
/// changed before a print (`OP3` 5: the worksheet must be recalculated first); "S" when it
/// changed before a recalculation (`OP3` 3); otherwise as the caller left it.
void CONSIST(Program& p);

}  // namespace trq
