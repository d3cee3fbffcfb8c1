// Carrying an exclusive table on from its open month with the official series named in
// its last named month, as far as the index table has values for that series.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "indices/index_table.h"
#include "platform/text/date.h"

namespace trq::exclusive {

using indices::Col;
using platform::Date;
using platform::Month;

/// A series the extension follows: the variation of month m (plus a fixed addition for
/// the FGTS factors), its own index, the coverage code whose last month ends its window
/// (`MD`x) and the day its window starts after.
struct ExtensionSeries {
    std::string_view name;
    Col variation;
    double addition;
    Col own_index;
    char last_code;
    Date start;
};

/// The row of a name (prefix match, as every name comparison of the tables); nothing for
/// UFIR, IPCr, URV, IRSM, IPC/IBGE and own names that begin with no listed name.
[[nodiscard]] const ExtensionSeries* extension_series(std::string_view name);

/// One month of the extension.
struct ExtensionStep {
    enum class Outcome { Extended, Ends, OverLimit } outcome = Outcome::Ends;
    double variation = 0.0;   // stored in `VAR_0n` of month m (4 decimals)
    double next = 0.0;        // coefficient of month m + 1
};

/// Month m with coefficient `coef`: ends when the index table lacks the month (`row`
/// nothing), when m is outside the window (its first day not after the start, or not
/// before the first day of `last`), when the series' own index of m is 0 (a zero
/// variation with an index value goes on: the series repeated its index), or when the
/// variation does not fit `VAR_0n` (3 integer digits). The next
/// coefficient is the chain of the stored variation; over ESTOURO3's limit: OverLimit.
[[nodiscard]] ExtensionStep extend_month(const ExtensionSeries& s, Month m, const indices::MonthRow* row,
                                         std::optional<Month> last, double coef);

/// One record of a table as the search for its open month reads it.
struct TableCell {
    double coef = 0.0;    // `IND_0n`
    std::string name;     // `DES_0n`
};

/// The open month: the first record, after at least three counted records (counting from
/// the first record with a name of 2 characters or more), with a coefficient and no name;
/// `series` the last name met before it.
struct OpenMonth {
    std::size_t index = 0;
    std::string series;
};
[[nodiscard]] std::optional<OpenMonth> find_open_month(std::span<const TableCell> cells);

}  // namespace trq::exclusive
