// The comparative update as a laid-out text: the conditions, one row per series and the
// purge notes, for the viewed text file and for the report.
#pragma once

#include <array>
#include <string>

#include "comparisons/comparative.h"
#include "comparisons/screen_parts.h"

namespace trq::comparisons {

struct ComparativeView {
    ComparativeInput in;
    Comparison result;
    std::array<std::string, kComparedCount> labels;   // display names, as the variables hold them
    std::string symbol_start;   // MSIMB_VC: currency of the first day of the start month
    std::string symbol_end;     // MSIMB_PG: of the first day of the end month
    indices::IndexOptions options;
    std::string user_line;      // the settings' first label, ": ", the user's name
};

/// The lines of the conditions (rows 4 to 6 of the screen show them too).
[[nodiscard]] DocLine compensatory_line(const ComparativeInput& in, const Comparison& c);
[[nodiscard]] DocLine moratory_line(const ComparativeInput& in, const Comparison& c);

/// The whole text; `report` gives the report's variant (its "Vencimento" lines in one
/// text, no closing hint).
[[nodiscard]] Doc comparative_doc(const ComparativeView& v, bool report);

}  // namespace trq::comparisons
