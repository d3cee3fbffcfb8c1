// The body of the printed index tables as text: one line per month (index, variation,
// series in force, correction factor, currency), the composition notes of each series and
// the line of the Selic table. Columns count the bytes of the file, so a colour word
// moves every later field of its line on by five bytes while the page keeps its columns.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "indices/index_table.h"
#include "indices/options.h"
#include "indices/series_labels.h"

namespace trq::indices {

/// A report line as the printer route writes it: texts at layout columns plus the offset
/// `n`, which grows by 5 for each colour word ("\cf6", "\cf1") and the blank that ends it.
class ReportLine {
public:
    struct Piece {
        int col;
        std::string text;
        friend bool operator==(const Piece&, const Piece&) = default;
    };

    /// A text at layout column `col` (file column `col` + `n`).
    void put(int col, std::string text);
    /// A colour word at layout column `col`; the fields after it move on by 5.
    void colour(int col, std::string_view word);

    [[nodiscard]] int offset() const { return n_; }
    [[nodiscard]] const std::vector<Piece>& pieces() const { return pieces_; }

private:
    int n_ = 0;
    std::vector<Piece> pieces_;
};

/// A number with a decimal comma (and thousands points when asked), right-aligned in the
/// width of `integers` integer places and `decimals` decimals. A value that needs more
/// integer places gets them, so a report never prints asterisks for a large index.
[[nodiscard]] std::string report_number(double x, int integers, int decimals, bool thousands);

/// The factor that corrects an amount of a month to the final month, final / month;
/// nothing when either index is zero (a month without a value).
[[nodiscard]] std::optional<double> correction_factor(double final_index, double month_index);

/// How a month is printed.
enum class BodyLayout {
    Standard,    // index with 8 decimals (code B: 2), factor at column 46
    Exclusive,   // the printed table's exclusive series: index with 4 decimals, factor at 50
};

/// The index column of a table's body lines. It holds the layout's integer places (code B
/// 10, the exclusive layout 9, any other 6) in columns 9 to 24. A table with an index that
/// fills them would print it against the month: the whole table then takes one place more
/// from column 10 (more when an index needs them), and every column after the index moves
/// on by `shift` (3 for one place more), within the page.
struct IndexColumn {
    int integers = 0;   // 0: the layout's own places
    int shift = 0;
};
[[nodiscard]] IndexColumn index_column(char code, BodyLayout layout, double largest_index);

struct BodyMonth {
    char code = '1';
    Month month;
    double index = 0.0;                 // `MIND`
    double variation = 0.0;             // `MVAR`
    std::optional<double> factor;       // nothing: the column stays empty
    std::string label;                  // the series in force, empty for none
    BodyLayout layout = BodyLayout::Standard;
    CurrencyBounds currency = CurrencyBounds::PrintedTable;
    IndexColumn column{};
};

/// The body line of one month: "mm/yyyy" at 1, the index at 9, the variation at 27 (not
/// for code B; a negative one in colour 6), the label at 38, the factor at 46 (50 for the
/// exclusive layout; below 1 after 07/1994 in colour 6, except for D, E, F and G), the
/// currency at 68 and "\par" at 72, each plus the offset of the colour words before it;
/// in a wider index column the index at 10 and the rest `shift` further.
[[nodiscard]] ReportLine body_line(const BodyMonth& m);

/// One step of the composition notes: a line (from column 0), or, when `count` is above
/// 0, the lines the block that follows will take, added to the page's line count before
/// the page check.
struct NoteStep {
    int count = 0;
    std::string line;
    friend bool operator==(const NoteStep&, const NoteStep&) = default;
};

/// One purged month of the savings series: the first day a start must precede for the
/// purge to affect it, its option flag, and its note as the reports write it (RTF
/// escapes, no line end). In date order.
struct SavingsPurge {
    Month month;
    bool IndexOptions::*flag;
    std::string_view rtf;
};
[[nodiscard]] std::span<const SavingsPurge> savings_purge_notes();

/// The notes on the composition of the series of `code` (empty for a code without notes).
[[nodiscard]] std::vector<NoteStep> composition_notes(char code, const IndexOptions& o);

/// The line that closes the notes: "Fatores de Atualização válidos para mm.yyyy\par".
[[nodiscard]] std::string validity_line(Month final_month);

/// The line of one month of the Selic table: "mm/yyyy" at 1, `VAR_SELIC` at 27 (5 integer
/// places, 2 decimals), `SELIC` at 46 (7 integer places, 2 decimals), the currency at 68
/// and "\par" at 72.
[[nodiscard]] ReportLine selic_line(Month m, double var_selic, double selic);

/// "mm/yyyy".
[[nodiscard]] std::string slashed_month(Month m);

}  // namespace trq::indices
