// Screen pieces the calculators share: the frame of a calculator screen, the bands of
// rows 4 and 16, the last query shown in bright, the notices of their refusals, and
// numbers and dates as their fields and reports write them.
#pragma once

#include <string>
#include <string_view>

#include "shared/program.h"

namespace trq::calc_screen {

/// Rows 2-22 and the message row cleared; row 23 blanked from column 0 to 29 and the
/// key hint at column 2 in "w/b".
void frame(Program& p, std::string_view hint);
/// `text` centred on `row` in the current colour.
void centred(Program& p, int row, std::string_view text);
/// `row` blanked from column 1 to 78 in "n/w" and `text` centred on it.
void band(Program& p, int row, std::string_view text);
/// The text in bright "n+/w" (with `BRILHO`).
void bright_say(Program& p, int row, int col, std::string_view text);
/// The twelve-character marker over the field of the value that was computed.
void marker(Program& p, int row, int col);

/// `AVISO` with `text`; `MENS9` with two lines.
void notice(Program& p, std::string_view text);
void notice2(Program& p, std::string_view first, std::string_view second);
/// The refusal of a result too wide for its fields, or not a number.
void out_of_range(Program& p);
/// The refusal of a last-query file that could not be written.
void not_saved(Program& p, std::string_view name);

/// A number by its picture, decimal comma ("999,999,999.99" → "  1.000,00").
[[nodiscard]] std::string pic(double x, std::string_view picture);
/// Today as dd.mm.yyyy and the time as hh:mm:ss.
[[nodiscard]] std::string today(const Program& p);
[[nodiscard]] std::string now(const Program& p);
/// The bytes of `len` screen columns from (row, col).
[[nodiscard]] std::string screen_text(const Program& p, int row, int col, int len);

}  // namespace trq::calc_screen
