// The project's data files: one plain-text file per primary series ("yyyy-mm value"
// lines under a header that names the source), the anchors of the index columns, the
// minimum wage and the publication calendar, read into one data set.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "indices/composition.h"
#include "indices/index_table.h"
#include "platform/text/date.h"

namespace trq::tabelas {

using platform::Month;

/// A data file that cannot be used; the message names the file and the line (UTF-8).
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the values of a file are: the variation of each month in percent, or the level
/// of a unit at the start of each month in the currency of that month.
enum class Kind { Variation, Level };

/// One series file. Its header says "# tipo: variação" or "# tipo: nível"; then one line
/// per month, months increasing. A level file may also give "yyyy-mm var x": the
/// variation of a month that its levels cannot give (the last month of a unit).
struct SeriesFile {
    Kind kind = Kind::Variation;
    std::map<Month, double> values;
    std::map<Month, double> variations;
};
[[nodiscard]] SeriesFile parse_series(std::string_view text, std::string_view file);

/// The variation of each month in percent: a variation file as written; a level file
/// (L(m+1) x divisor(m+1) / L(m) - 1) x 100 to 4 decimals for every month whose next
/// level is given (the divisor of a currency reform entering m+1, 02/1967 included),
/// and its "var" lines.
[[nodiscard]] std::map<Month, double> monthly_variations(const SeriesFile& s);

/// The value an index column takes at a month: where its chain begins, or a value that
/// stands alone ("isolado": the chain does not carry it into the next month).
struct Anchor {
    indices::Col column;
    Month month;
    double value = 0;
    bool lone = false;
};
/// "COLUNA yyyy-mm valor [isolado]" lines. Only the index columns of the chained series
/// and the FGTS factors `JAM_3`, `JAM_6` take anchors.
[[nodiscard]] std::vector<Anchor> parse_anchors(std::string_view text, std::string_view file);

/// Everything the table is built from.
struct DataSet {
    std::array<std::map<Month, double>, indices::kPrimaryCount> figures;   // by Primary, in %
    std::map<Month, double> wage;                                          // in the month's currency
    std::vector<Anchor> anchors;
    std::map<Month, platform::Date> releases;   // reference month -> day its figures come out
};

/// Reads a data directory: the series files it knows by name (a series without its file
/// has no figures), `salario_minimo.txt`, `ancoras.txt` and `calendario_ibge.txt`. An
/// unknown ".txt" file is refused, so a misspelt name cannot go unnoticed.
[[nodiscard]] DataSet load_data(const std::filesystem::path& dir);

/// The file name of a primary series' data file; empty for the figures computed from
/// others (the savings on the TR, the IGP-DI/INPC mean).
[[nodiscard]] std::string_view file_of(indices::Primary p);

}  // namespace trq::tabelas
