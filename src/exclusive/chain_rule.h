// The coefficient chain of the exclusive tables, the limits of their coefficient field and
// the rules that end a composition walk.
#pragma once

#include <string_view>

#include "platform/text/date.h"

namespace trq::exclusive {

using platform::Date;
using platform::Month;

/// Coefficient at the start of month m + 1 from that of month m, its variation (percent)
/// and its stored name: coef x (1 + v / 100) to 4 decimals; on leaving 06/1994 divided by
/// 2750, on leaving 07/1993, 12/1988, 02/1986 and 01/1967 by 1000 (4 decimals again: the
/// coefficient of the month after a currency reform is in the new currency); a minimum
/// wage ("SAL. MIN.") to 2 decimals.
[[nodiscard]] double chain_next(double coef, Month m, double variation, std::string_view name);

/// `IND_0n` holds 10 integer digits and 4 decimals.
inline constexpr double kCoefficientCeiling = 9'999'999'999.0;
inline constexpr double kCoefficientFloor = 0.01;

/// ESTOURO3's test: the absolute value above 9.999.999.999.
[[nodiscard]] bool over_limit(double coef);

/// The limits of a composition step.
enum class Limit { None, Below, Above };
[[nodiscard]] Limit composition_limit(double coef);

/// `VAR_0n` holds 3 integer digits and 4 decimals.
[[nodiscard]] bool variation_fits(double variation);

/// Stop rule (2): a zero variation in a month that begins less than 90 days before today,
/// unless the name is SAL. MIN. or TR or era 1's choice is O (TBF, position 15).
[[nodiscard]] bool zero_stop(Month m, const Date& today, double variation, std::string_view name, int era1_choice);
/// Stop rule (1): SAL. MIN. or TR without a coefficient in a month that begins less than
/// 61 days before today.
[[nodiscard]] bool no_coefficient_stop(Month m, const Date& today, std::string_view name, double coef);

/// Whether stepping from month m to the next passes today: today is before m's last day.
[[nodiscard]] bool passes_today(Month m, const Date& today);

}  // namespace trq::exclusive
