// Field values as record bytes. C fields are left-aligned and blank-padded; N fields
// are right-aligned ASCII with '.' as the point and a leading '-'.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dbf/header.h"

namespace trq::platform {

/// The value of N-field bytes: blank reads 0; nothing when the bytes are not a number
/// (letters, two points, an overflow mark of asterisks, an exponent, "inf").
[[nodiscard]] std::optional<double> decode_number(std::string_view bytes);
/// The value of decode_number into `value`; false (value unset) when the bytes are not a number.
[[nodiscard]] bool decode_number_into(std::string_view bytes, double& value);

/// The bytes an N field of `width` and `decimals` stores for a value, rounded half away
/// from zero; nothing when the value does not fit (never asterisks, never cut).
[[nodiscard]] std::optional<std::string> encode_number(double value, int width, int decimals);
/// The bytes of encode_number into `out` (room for `width`); false when the value does not fit.
[[nodiscard]] bool encode_number_into(double value, int width, int decimals, char* out);

/// Text padded with blanks or cut to `width` bytes.
void encode_text(std::string_view text, char* out, std::size_t width);

}  // namespace trq::platform
