// The index table `TABELASB` as plain data: its field layout, one row per month, and the
// index series of each index code with its columns and the rounding of its chain.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/date.h"

namespace trq::indices {

using platform::Month;

// Numeric fields of `TABELASB`, in file order after `MES_C` (C 2) and `ANO_C` (C 4).
// Widths hold every value the program handles. Indices keep 7 integer digits, the bound
// of the worksheet coefficients `COEF_VC`/`COEF_PG` (N 16.8) that receive them.
//
//   N 10.4  typed and copied variations: `MENS_*`, `VAR_TRAB`, `VAR_SM`, `VAR_J_FED`..
//           `VAR_J_FED4`, `VAR_TAASP`, `VAR_TJLP`, `VAR_CDI`, `VAR_TBF`, `VAR_SELIC`,
//           `COR_POUP` (signed, 4 integer digits as the TR entry mask)
//   N 11.5  `M_BTN_IPCR`, `M_BTN_IPC2`, `VAR_APADEC`, `VAR_POUP` (the mean of two
//           4-decimal figures and the savings purge values need 5 decimals)
//   N 12.4  indices rounded to 4: codes 2-9, 0, C, E, F, G, L, M, N, P
//   N 14.6  `IND_TAASP`, `CONVERSAO` (2 750 000 before 03/1986), `JAM_3`, `JAM_6`
//   N 16.8  `BTN_TR`, `IND_TRAB`, `IND_J_FED`, `IND_POUP`
//   N 11.2  `IND_SM`, the minimum wage in the currency of the month (8 integer digits)
//   N 12.4  `SELIC`, 1 + the simple sum of `VAR_SELIC` since 1975 (about 3 600 at most)
enum class Col : std::uint8_t {
    MENS_TR, BTN_TR, MENS_IGP, INDICE2, MENS_IGPM, INDICE3, MENS_INPC, INDICE4,
    MENS_IPCA, INDICE5, MENS_IPC, IPC_FGV, MENS_INCC, INCC, MENS_IPCFI, IPC_FIPE,
    MENS_ICV, ICV_DIEESE, M_BTN_IPCR, BTN_TRIPCR, VAR_TRAB, IND_TRAB, VAR_SM, IND_SM,
    M_BTN_IPC2, BTN_TRIPC2, VAR_J_FED, IND_J_FED, VAR_J_FED2, IND_J_FED2,
    VAR_J_FED3, IND_J_FED3, VAR_J_FED4, IND_J_FED4, CONVERSAO, VAR_POUP, IND_POUP,
    VAR_TAASP, IND_TAASP, VAR_TJLP, IND_TJLP, VAR_CDI, IND_CDI, VAR_TBF, IND_TBF,
    VAR_APADEC, IND_APADEC, VAR_SELIC, SELIC, COR_POUP, JAM_3, JAM_6,
    Count
};
inline constexpr std::size_t kNumericColumns = static_cast<std::size_t>(Col::Count);

/// One field of the table file: 'C' text or 'N' numeric.
struct ColumnLayout {
    std::string_view name;
    char type;
    int width;
    int decimals;
};

/// Every field of `TABELASB` in file order: `MES_C`, `ANO_C`, then the numeric columns.
[[nodiscard]] std::span<const ColumnLayout> table_fields();
/// Layout of a numeric column.
[[nodiscard]] const ColumnLayout& field(Col c);
/// Numeric column by its field name (exact, upper case).
[[nodiscard]] std::optional<Col> column_named(std::string_view name);

/// One month of the table. Every value is held as its field stores it (rounded to the
/// column's decimals), so a row read back from the file equals the row that was written.
class MonthRow {
public:
    MonthRow() = default;
    explicit MonthRow(Month m) : month(m) {}

    Month month;

    [[nodiscard]] double operator[](Col c) const { return values_[static_cast<std::size_t>(c)]; }
    void set(Col c, double value);
    /// `MES_C` ("01".."12") and `ANO_C` (four digits).
    [[nodiscard]] std::string mes_c() const;
    [[nodiscard]] std::string ano_c() const;

    friend bool operator==(const MonthRow&, const MonthRow&) = default;

private:
    std::array<double, kNumericColumns> values_{};
};

/// The table in key order (`ANO_C` + `MES_C`); months strictly increase. A month deleted
/// from the browse leaves a gap: walks that need the next calendar month stop there.
using IndexTable = std::vector<MonthRow>;

/// Position of a month, or nothing when the table lacks it.
[[nodiscard]] std::optional<std::size_t> find_month(const IndexTable& rows, Month m);
/// True when row k+1 exists and is the calendar month after row k.
[[nodiscard]] bool next_is_following(const IndexTable& rows, std::size_t k);

/// A chained series: its code, index and variation columns, and the decimals its index
/// of month m+1 is rounded to.
struct Series {
    char code;
    Col index;
    Col variation;
    int decimals;
};

/// The 22 chained series (codes 1-9, 0, A, C, D, E, F, G, I, J, L, M, N, P); code B (the
/// minimum wage, typed) and code H (conversion only) are not chains of variations.
inline constexpr std::size_t kSeriesCount = 22;
[[nodiscard]] std::span<const Series, kSeriesCount> chained_series();
/// Position of a code in `chained_series()`, or nothing for B, H and unknown codes.
[[nodiscard]] std::optional<std::size_t> series_slot(char code);
[[nodiscard]] const Series& series(char code);   // Pre: a chained code

/// Last month whose column `index` is non-zero (the coverage month `MD`x of the catalogue).
[[nodiscard]] std::optional<Month> last_covered(const IndexTable& rows, Col index);

}  // namespace trq::indices
