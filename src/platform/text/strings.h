// Byte-string helpers with the program's own semantics: comparison with a literal is a
// prefix match, substrings by 1-based position clamp instead of failing, and message
// texts carry `&name` placeholders.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace trq::platform {

/// A text equals a literal when it begins with it ("Sim" equals "S"; "" equals "").
[[nodiscard]] inline bool equals_lit(std::string_view text, std::string_view literal) {
    return text.substr(0, literal.size()) == literal;
}

/// Substring from the 1-based position `pos` of at most `len` bytes. A position past the
/// end gives ""; a position of 0 or less counts as 1.
[[nodiscard]] std::string substr1(std::string_view s, long long pos, long long len = -1);
[[nodiscard]] std::string left(std::string_view s, long long n);
[[nodiscard]] std::string right(std::string_view s, long long n);

[[nodiscard]] std::string trim(std::string_view s);
[[nodiscard]] std::string rtrim(std::string_view s);
[[nodiscard]] std::string ltrim(std::string_view s);
/// Padded with blanks or cut to exactly `width` bytes.
[[nodiscard]] std::string pad_right(std::string_view s, std::size_t width);
[[nodiscard]] std::string pad_left(std::string_view s, std::size_t width);
/// The text centred in `width` bytes (the extra blank on the right).
[[nodiscard]] std::string centred(std::string_view s, std::size_t width);
/// Column where a text centred on the 80-column screen starts: 40 minus half its
/// length without trailing blanks, rounded down.
[[nodiscard]] int centre_column(std::string_view s);
/// `n` copies of a text.
[[nodiscard]] std::string replicate(std::string_view s, std::size_t n);

/// ASCII letters to upper or lower case; other bytes unchanged.
[[nodiscard]] std::string upper(std::string_view s);
[[nodiscard]] std::string lower(std::string_view s);
[[nodiscard]] bool iequals(std::string_view a, std::string_view b);

/// Value of a placeholder name, or nothing when there is no such variable.
using PlaceholderLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// Replaces every `&name` by the value the lookup gives. The name is the longest run of
/// letters, digits and `_` after the ampersand and is looked up case-insensitively by the
/// lookup; an unknown name, or an ampersand with no name, stays as written.
[[nodiscard]] std::string expand_placeholders(std::string_view text, const PlaceholderLookup& lookup);

}  // namespace trq::platform
