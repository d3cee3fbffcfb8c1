// The one rounding function, and numbers as text: fixed-width fields, Brazilian
// display (decimal comma, thousands points), picture masks, and parsing back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trq::platform {

/// Rounds to `decimals` places, halves away from zero. The value is first reduced to
/// 15 significant digits, so binary noise cannot flip a half: 1.005 -> 1.01,
/// 2.675 -> 2.68, -2.5 -> -3. Every rounding of the program goes through here.
[[nodiscard]] double round_to(double x, int decimals);

/// Exact decimal text of a rounded value with `decimals` places, '.' as point, '-' sign.
[[nodiscard]] std::string decimal_text(double x, int decimals);

/// Right-aligned text of `width` bytes with `decimals` places and '.' as point, or
/// nothing when the value does not fit (a table field never takes a shortened number).
[[nodiscard]] std::optional<std::string> fixed_field(double x, int width, int decimals);
/// The bytes of fixed_field into `out` (room for `width`); false when the value does not fit.
[[nodiscard]] bool fixed_field_into(double x, int width, int decimals, char* out);

/// As fixed_field, but a value that does not fit shows as `width` asterisks (screens only).
[[nodiscard]] std::string fixed_text(double x, int width, int decimals);

/// Integer with leading zeros to `width` digits ("0007"); wider values are kept whole.
[[nodiscard]] std::string zero_pad(long long n, int width);

/// Brazilian display: decimal comma and, when `thousands`, points between groups of
/// three integer digits ("-1.234.567,89"). No padding.
[[nodiscard]] std::string brazilian(double x, int decimals, bool thousands = true);

/// A numeric picture as the screens and reports write it: '9' a digit, '.' the decimal
/// point, ',' a thousands separator, any other character a literal ("99.9999%",
/// "999,999,999,999.99"). With `comma_decimal` the point shows as ',' and the
/// separators as '.', the Brazilian way. Leading zeros become blanks (one zero stays
/// before the point); a minus takes the place just before the first digit. A value
/// that does not fit fills the digit places with asterisks.
[[nodiscard]] std::string picture_text(double x, std::string_view picture, bool comma_decimal = true);

/// Number of integer and decimal digit places of a numeric picture.
struct PictureDigits {
    int integers = 0;
    int decimals = 0;
};
[[nodiscard]] PictureDigits picture_digits(std::string_view picture);

/// Parses what a user typed or a field holds: blanks around, an optional sign, digits,
/// and one decimal separator. With `comma_decimal`, ',' is the decimal separator and
/// '.' groups thousands; otherwise '.' is the separator and ',' is refused.
/// Blank text reads as 0; anything else malformed gives nothing.
[[nodiscard]] std::optional<double> parse_number(std::string_view text, bool comma_decimal = false);

}  // namespace trq::platform

namespace trq::platform {

/// Value of the number a text begins with, the way the classic VAL() reads it: leading
/// blanks, an optional sign, digits and one '.'; reading stops at anything else, and a
/// text without digits is 0 ("12,5" is 12, ",0" is 0, "  7x" is 7).
[[nodiscard]] double leading_value(std::string_view text);

}  // namespace trq::platform
