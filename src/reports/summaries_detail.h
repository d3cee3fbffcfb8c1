// What the worksheet summaries and the record print share: rows written at `MLINHA` (the
// next free printer row), the number forms of their columns, the worksheet header read
// into the public variables and the rows that identify a worksheet and its conditions.
#pragma once

#include <string>
#include <string_view>

#include "platform/dbf/table.h"
#include "shared/program.h"

namespace trq::reports::summaries {

/// 69 hyphens, the rule under every block.
inline constexpr std::string_view kRule69 = "---------------------------------------------------------------------";

/// A "\par" that a carriage return and a letter follow on the same printer row: RTF
/// readers drop the carriage return, and without the blank the letters would run into the
/// control word ("\parSOMA") and vanish with it.
inline constexpr std::string_view kParBeforeReturn = R"(\par )";

/// A text at column `col` of row `MLINHA`.
void at(Program& p, int col, std::string_view text);
/// "\par" at column `col` of row `MLINHA`, then `MLINHA` moves to the next row.
void end_row(Program& p, int col = 80);
/// A text from column 0 and its "\par" at `par_col`.
void row(Program& p, std::string_view text, int par_col = 80);

/// Amount: 12 integer digits with thousands points, decimal comma, 2 decimals (18 bytes).
[[nodiscard]] std::string amount(double x);
/// Interest rate: 2 integer digits, 4 decimals and "%".
[[nodiscard]] std::string rate(double x);
/// Fine and fee percentage: 3 integer digits, 2 decimals and "%".
[[nodiscard]] std::string percent(double x);
/// A rate or percentage that does not apply.
inline constexpr std::string_view kNoRate = "0,00%";
/// At 30 a label and its currency symbol, the amount at `value_col`, "\par" at `par_col`.
void amount_row(Program& p, std::string_view label, std::string_view sym, double value, int value_col = 48,
                int par_col = 80);
/// A currency symbol trimmed, RTF-safe and right-aligned in 4 bytes.
[[nodiscard]] std::string symbol(std::string_view stored);
/// A text typed by the user without its trailing blanks (blanks typed in front stay),
/// RTF-safe (through `MM1` and `MM2`, as the accent conversion passes it).
[[nodiscard]] std::string typed(Program& p, std::string_view text);

/// The stored totals of a header.
struct Totals {
    double corr = 0.0, comp = 0.0, mora = 0.0, multa = 0.0, hono = 0.0, pagto = 0.0;
    [[nodiscard]] double five() const;   // corrected value, interest, fine and fees
};

/// The current header of `ger` into the public variables (`MPLANILHA`, parties, court,
/// index, conditions, `DATA`, `DATA2`, `MREGISTROS`, `MSIMB_PG`); returns its totals.
Totals read_header(Program& p, const platform::Table& ger);

/// True when the table stands on a record (not at its end, not marked deleted).
[[nodiscard]] bool on_record(const platform::Table& t);

/// "Data da Impressão:" with today, the time and "Folha:" with `sheet` (3 bytes).
void date_row(Program& p, std::string_view sheet);
/// The user row and the paragraph resets of both page heads.
void user_rows(Program& p);

/// The empty row, "Planilha: " and `planilha`, the two parties, the venue row (its three
/// labels even when empty), an empty row and the index line.
void identification_rows(Program& p, std::string_view planilha);
/// The moratory fine row ("\par" at 83).
void fine_row(Program& p);
/// The note of the daily fine (fine kind E), none otherwise.
void daily_fine_note(Program& p);

/// A notice that nothing was printed, with `SAI2` "S".
void nothing_to_print(Program& p, std::string_view cp850_notice);

}  // namespace trq::reports::summaries
