// What the printed index table and the appendices share: writing lines at the next
// printer row, the series' work area and columns, the months of a worksheet, the D factor
// in simple Selic mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "indices/index_table.h"
#include "indices/options.h"
#include "indices/table_report.h"
#include "platform/dbf/table.h"
#include "shared/catalog.h"
#include "shared/program.h"

namespace trq::indices::detail {

/// 72 dashes, the rule of every table.
inline constexpr std::string_view kRule = "------------------------------------------------------------------------";
/// The rule above, below and after the months of an index table: `kRule`, longer by the
/// shift of a wider index column (`index_shift`).
[[nodiscard]] inline std::string month_rule(int shift) {
    return std::string(kRule.size() + static_cast<std::size_t>(shift), '-');
}

/// A line at the next printer row (`MLINHA` + 1), from column 0.
void print_line(Program& p, std::string_view text);
/// A line of fields at the next printer row.
void print_line(Program& p, const ReportLine& line);
/// Fields at the current printer row (`MLINHA`).
void print_here(Program& p, const ReportLine& line);

/// The code `MINDC` (its first character; '0' when empty).
[[nodiscard]] char index_code(const Publics& pub);
/// Selects the work area of a code (5 for the exclusive series Q to T, else 1) with its
/// month order, and returns its table.
platform::Table& series_area(Program& p, char code);
/// A numeric field of the current record; 0 when the table lacks it or is at its end.
[[nodiscard]] double number_of(const platform::Table& t, std::string_view field);
/// The month of the current record; nothing at the end of the table or for a bad key.
[[nodiscard]] std::optional<Month> record_month(const platform::Table& t);
/// The exclusive series' name field of the month (`DES_0n` beside `IND_0n`).
[[nodiscard]] std::string exclusive_name(const platform::Table& t, const CatalogEntry& e);

/// "mm" and "yyyy" of a month into a pair of public variables.
void set_month(std::string& mm, std::string& yyyy, Month m);
/// The month of a pair "mm", "yyyy"; nothing when they are no month.
[[nodiscard]] std::optional<Month> month_of(std::string_view mm, std::string_view yyyy);

/// Today "dd.mm.yyyy" and now "hh:mm:ss" by the program's clock.
[[nodiscard]] std::string today_text(const Program& p);
[[nodiscard]] std::string time_text(const Program& p);

/// The months of worksheet `MPLANILHA` in work area 2: the month of the earliest due date
/// and of the latest update date of its records; nothing when it has no record.
struct WorksheetMonths {
    Month first, last;
    platform::Date earliest_due;
};
[[nodiscard]] std::optional<WorksheetMonths> worksheet_months(Program& p);

/// The factor of code D in simple Selic mode from 01/1996: 1 + the sum of `VAR_J_FED`
/// from a month to the month before the final month, in percent. Pre: the series' area
/// selected. Nothing unless the mode is simple and the final month is after 12/1995.
class SelicFactor {
public:
    SelicFactor(Program& p, char code, Month first, Month final_month);
    /// The factor of the month `m`, given the variation of the month before it (rows are
    /// asked in month order); nothing for a month before 01/1996 or when not in force.
    [[nodiscard]] std::optional<double> next(Month m, double variation_before);
    /// `ACUM` as computed first: the factor of the first month written from 01/1996.
    [[nodiscard]] double initial() const { return initial_; }
    [[nodiscard]] bool active() const { return active_; }

private:
    bool active_ = false;
    bool started_ = false;
    double sum_ = 0.0;
    double initial_ = 1.0;
};

/// The index column of the months from the current record of the series' area to `last`
/// (the table stays on that record), and `index_shift` set to its shift for the headings.
IndexColumn table_index_column(Program& p, char code, BodyLayout layout, Month last);

/// The body line of the current record for code `code`: its index and variation
/// (DEF_VAR), the series in force and the factor to `MINDF` (or the Selic factor).
[[nodiscard]] ReportLine month_line(Program& p, char code, BodyLayout layout, const IndexColumn& column,
                                    CurrencyBounds currency, SelicFactor& selic, double& variation_before,
                                    bool with_label = true);

/// The printed name of a series for the report text: the display names of the mixed
/// series, the savings with purges and the social-security series in their written form,
/// any other name with its accents as RTF escapes.
[[nodiscard]] std::string printed_name(std::string_view name);

/// The text of a worksheet's party or label for the report: accents as RTF escapes, the
/// trailing blanks cut.
[[nodiscard]] std::string report_text(std::string_view cp850);

/// The message row of a worksheet without records, or of another failure (UTF-8 text).
inline constexpr std::string_view kNoWorksheet = "Planilha näo Cadastrada. Verifique o número na Opçäo Dados Tela !";
void message_row(Program& p, std::string_view utf8);
/// True when the key typed meanwhile (read without waiting) is Esc.
[[nodiscard]] bool escape_typed(Program& p);

}  // namespace trq::indices::detail
