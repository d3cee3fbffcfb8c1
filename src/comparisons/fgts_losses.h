// The FGTS losses of the Plano Verão (01/1989) and the Plano Collor I (04/1990): the
// remuneration not credited on the balances of 01/12/1988 and 02/04/1990, updated to the
// latest month of the FGTS remuneration index, and the report that shows them.
#pragma once

#include <optional>
#include <string>

#include "comparisons/screen_parts.h"
#include "indices/index_table.h"

namespace trq::comparisons {

/// The fixed figures of an interest class (3 % or 6 % a year).
struct FgtsClass {
    char name;              // '3' or '6'
    double credited_89;     // the balance of 01/12/1988 with the remuneration credited
    double credited_90;     // the balance of 02/04/1990 with the remuneration credited
    double base_89;         // the index at 03/1989, from which the 1989 loss is updated
    double base_90;         // the index at 05/1990
    indices::Col column;    // JAM_3 or JAM_6
};
inline constexpr double kMissing89 = 0.1665;   // the 16,65 % not credited in 01/1989
inline constexpr double kMissing90 = 0.4480;   // the 44,80 % not credited in 04/1990
inline constexpr double kCruzados = 1000.0;    // cruzados to cruzados novos

/// The class of a typed answer: "3", anything else the 6 % class.
[[nodiscard]] const FgtsClass& fgts_class(char typed);

/// The month the losses are updated to: the current month's record, or the last record
/// when the table lacks it; then back while its `JAM_3` is 0, down to the first record.
/// Nothing for an empty table.
[[nodiscard]] std::optional<std::size_t> fgts_update_row(const indices::IndexTable& rows, platform::Month current);

struct FgtsLosses {
    double per0189 = 0.0, per0490 = 0.0;   // 2 decimals
    double coef_89 = 0.0, coef_90 = 0.0;   // index / base index
    double value_89 = 0.0;                 // not rounded
    double value_90 = 0.0;                 // 2 decimals
    double credited_89 = 0.0;              // REM.CRED. of the 03/1989 row (balance and remuneration)
    double credited_90 = 0.0;              // of the 05/1990 row (the remuneration only)
};
[[nodiscard]] FgtsLosses fgts_losses(const FgtsClass& c, double balance_88, double balance_90, double index);

/// "Remuneração devida": credited factor x (1 + missing share) - 1, in percent, 4 decimals.
[[nodiscard]] double due_percent(double credited_factor, double missing);

/// The report's lines after the prolog (RTF), each on its own row.
[[nodiscard]] Doc fgts_report(const FgtsClass& c, double balance_88, double balance_90, const FgtsLosses& l,
                              platform::Month update, std::string_view today);

}  // namespace trq::comparisons
