// Text conversions between the program's CP850 texts and its reports: accents stripped
// for searches, RTF escapes for texts that go into a report, decimal commas for rates.
#pragma once

#include <string>
#include <string_view>

namespace trq {

/// The text without trailing blanks, with the 32 accented letters of Portuguese (and the
/// ordinal signs) replaced by their plain letters; every other byte unchanged.
[[nodiscard]] std::string strip_accents(std::string_view cp850);

/// A CP850 text made safe for an RTF report: '\', '{' and '}' are escaped, and every byte
/// from 0x80 up becomes the RTF escape of its Windows-1252 code ("\'e1"), or '?' where
/// Windows-1252 has no such character. The text loses its trailing blanks.
[[nodiscard]] std::string rtf_text(std::string_view cp850);

/// A rate written with its field's width and decimals, with a decimal comma: "  1.5000"
/// gives "  1,50" (an 8-byte text whose last two digits are zero loses them), and
/// trailing blanks go.
[[nodiscard]] std::string rate_with_comma(std::string_view text);

/// The annual-rate remark of the worksheet reports: "(=12,68% ao ano)".
[[nodiscard]] std::string annual_rate_remark(std::string_view rate_text);

}  // namespace trq
