// The program's calendar rules: one month later, the last day of a month, and the
// Brazilian currency in force on a date.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/date.h"

namespace trq {

/// One month later: the date plus the number of days of its own month (February has 29
/// days when the two last digits of the year are divisible by 4). Days 29-31 therefore
/// move into the month after a shorter month (31.01.2021 gives 03.03.2021). A text whose
/// month is not 1 to 12 gives ten blanks; another invalid date gives the blank date.
[[nodiscard]] std::string next_month(std::string_view date_text);

/// Days of a month by the same rule (February 29 when the two last year digits divide by 4).
[[nodiscard]] int month_days(int month, int year);

/// A currency of the program's table (its texts are views of that table, which lasts as
/// long as the program).
struct Currency {
    std::string_view name;     // "Cruzeiros Reais"
    std::string_view symbol;   // four characters, " CR$"
    double per_real = 1;       // units of this currency in one Real (2 750 for the Cruzeiro Real)
};

/// One currency of the table, in force from the day after `after` (yyyymmdd) until the
/// next one: its name, its symbol and what one unit of the currency before it is worth.
struct CurrencyReform {
    int after;            // yyyymmdd
    const char* name;     // plural, as the screens write it
    const char* symbol;   // four characters
    double per_real;      // units in one Real
    double divisor;       // units of the previous currency in one unit of this one (1 = at par)
};

/// The program's currency table, latest first.
[[nodiscard]] std::span<const CurrencyReform> currency_reforms();

/// The currency in force on a date ("after" each reform date); nothing on or before
/// 31.10.1942 or for an invalid date.
[[nodiscard]] std::optional<Currency> currency_on(std::string_view date_text);
/// The same on a date value (the empty date gives nothing), without parsing any text.
[[nodiscard]] std::optional<Currency> currency_on(const platform::Date& date);

}  // namespace trq
