/*
 * Holds the field layout of the index table and the list of chained series, with lookups over both
 * and over the rows. Position ties them together: a Col value indexes the values of a row, and the
 * same value plus two finds its layout in kFields. MonthRow::set uses that layout to round what it
 * stores. A zero index means no value for that month, which is how last_covered finds where a
 * series ends.
 */
#include "indices/index_table.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/number.h"

namespace trq::indices {

namespace {

// The width counts the sign and the point: 1 + 4 integer digits + 1 + 4 decimals = 10.
constexpr ColumnLayout var4(std::string_view n) { return {n, 'N', 10, 4}; }
constexpr ColumnLayout var5(std::string_view n) { return {n, 'N', 11, 5}; }
// The index widths leave no place for a sign: 7 integer digits + 1 + 4 decimals = 12.
constexpr ColumnLayout ind4(std::string_view n) { return {n, 'N', 12, 4}; }
constexpr ColumnLayout ind6(std::string_view n) { return {n, 'N', 14, 6}; }
constexpr ColumnLayout ind8(std::string_view n) { return {n, 'N', 16, 8}; }

// MES_C, ANO_C, then one entry per Col in enumeration order.
constexpr std::array<ColumnLayout, 2 + kNumericColumns> kFields = {{
    {"MES_C", 'C', 2, 0}, {"ANO_C", 'C', 4, 0},
    var4("MENS_TR"), ind8("BTN_TR"), var4("MENS_IGP"), ind4("INDICE2"),
    var4("MENS_IGPM"), ind4("INDICE3"), var4("MENS_INPC"), ind4("INDICE4"),
    var4("MENS_IPCA"), ind4("INDICE5"), var4("MENS_IPC"), ind4("IPC_FGV"),
    var4("MENS_INCC"), ind4("INCC"), var4("MENS_IPCFI"), ind4("IPC_FIPE"),
    var4("MENS_ICV"), ind4("ICV_DIEESE"), var5("M_BTN_IPCR"), ind4("BTN_TRIPCR"),
    var4("VAR_TRAB"), ind8("IND_TRAB"), var4("VAR_SM"), {"IND_SM", 'N', 11, 2},
    var5("M_BTN_IPC2"), ind4("BTN_TRIPC2"), var4("VAR_J_FED"), ind8("IND_J_FED"),
    var4("VAR_J_FED2"), ind4("IND_J_FED2"), var4("VAR_J_FED3"), ind4("IND_J_FED3"),
    var4("VAR_J_FED4"), ind4("IND_J_FED4"), ind6("CONVERSAO"), var5("VAR_POUP"),
    ind8("IND_POUP"), var4("VAR_TAASP"), ind6("IND_TAASP"), var4("VAR_TJLP"),
    ind4("IND_TJLP"), var4("VAR_CDI"), ind4("IND_CDI"), var4("VAR_TBF"), ind4("IND_TBF"),
    var5("VAR_APADEC"), ind4("IND_APADEC"), var4("VAR_SELIC"), {"SELIC", 'N', 12, 4},
    var4("COR_POUP"), ind6("JAM_3"), ind6("JAM_6"),
}};

// Codes and roundings of the chained series; code P takes the variation of code 0 in
// the monthly entry but keeps its own column `VAR_APADEC`.
constexpr std::array<Series, kSeriesCount> kSeries = {{
    {'1', Col::BTN_TR, Col::MENS_TR, 8},        {'2', Col::INDICE2, Col::MENS_IGP, 4},
    {'3', Col::INDICE3, Col::MENS_IGPM, 4},     {'4', Col::INDICE4, Col::MENS_INPC, 4},
    {'5', Col::INDICE5, Col::MENS_IPCA, 4},     {'6', Col::IPC_FGV, Col::MENS_IPC, 4},
    {'7', Col::INCC, Col::MENS_INCC, 4},        {'8', Col::IPC_FIPE, Col::MENS_IPCFI, 4},
    {'9', Col::ICV_DIEESE, Col::MENS_ICV, 4},   {'0', Col::BTN_TRIPCR, Col::M_BTN_IPCR, 4},
    {'A', Col::IND_TRAB, Col::VAR_TRAB, 8},     {'C', Col::BTN_TRIPC2, Col::M_BTN_IPC2, 4},
    {'D', Col::IND_J_FED, Col::VAR_J_FED, 8},   {'E', Col::IND_J_FED2, Col::VAR_J_FED2, 4},
    {'F', Col::IND_J_FED3, Col::VAR_J_FED3, 4}, {'G', Col::IND_J_FED4, Col::VAR_J_FED4, 4},
    {'I', Col::IND_POUP, Col::VAR_POUP, 8},     {'J', Col::IND_TAASP, Col::VAR_TAASP, 6},
    {'L', Col::IND_TJLP, Col::VAR_TJLP, 4},     {'M', Col::IND_CDI, Col::VAR_CDI, 4},
    {'N', Col::IND_TBF, Col::VAR_TBF, 4},       {'P', Col::IND_APADEC, Col::VAR_APADEC, 4},
}};

}  // namespace

std::span<const ColumnLayout> table_fields() { return kFields; }

// The 2 skips MES_C and ANO_C, so MENS_TR, value 0, is kFields[2]. Col::Count is not a column and
// would read past the end.
const ColumnLayout& field(Col c) { return kFields[2 + static_cast<std::size_t>(c)]; }

std::optional<Col> column_named(std::string_view name) {
    // The search starts after the two text fields, so MES_C and ANO_C give nothing.
    for (std::size_t i = 0; i < kNumericColumns; ++i)
        if (kFields[2 + i].name == name) return static_cast<Col>(i);
    return std::nullopt;
}

// Rounding can turn a tiny figure into zero, which callers treat as no variation: 0.00004 in a
// column of 4 decimals is stored as 0. The field width is not checked here.
void MonthRow::set(Col c, double value) {
    values_[static_cast<std::size_t>(c)] = platform::round_to(value, field(c).decimals);
}

// Zero padding keeps year plus month in calendar order when compared as text: 199407 comes before
// 199410.
std::string MonthRow::mes_c() const { return platform::zero_pad(month.month(), 2); }
std::string MonthRow::ano_c() const { return platform::zero_pad(month.year(), 4); }

// The binary search needs rows in ascending month order. It stops at the first row not before m,
// which after a gap is a later month: asking for 02 among 01 and 03 lands on 03, so the equality
// test is needed to return nothing.
std::optional<std::size_t> find_month(const IndexTable& rows, Month m) {
    auto it = std::lower_bound(rows.begin(), rows.end(), m,
                               [](const MonthRow& r, const Month& key) { return r.month < key; });
    if (it == rows.end() || it->month != m) return std::nullopt;
    return static_cast<std::size_t>(it - rows.begin());
}

// The size test must come first, because the last row has no successor to read. Month arithmetic
// crosses the year, so 01/2000 follows 12/1999.
bool next_is_following(const IndexTable& rows, std::size_t k) {
    return k + 1 < rows.size() && rows[k + 1].month == rows[k].month.plus(1);
}

std::span<const Series, kSeriesCount> chained_series() { return kSeries; }

// Codes are matched exactly, so a lower-case letter gives nothing.
std::optional<std::size_t> series_slot(char code) {
    for (std::size_t i = 0; i < kSeries.size(); ++i)
        if (kSeries[i].code == code) return i;
    return std::nullopt;
}

// The reference points into a constant table and stays valid for the whole run. Codes outside the
// table throw, B and H included.
const Series& series(char code) {
    auto slot = series_slot(code);
    if (!slot) throw std::invalid_argument(std::string("not a chained index code: ") + code);
    return kSeries[*slot];
}

// Walks back from the newest row, so zeros in the middle of a series do not matter. An empty table
// or a column of zeros gives nothing.
std::optional<Month> last_covered(const IndexTable& rows, Col index) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if ((*it)[index] != 0.0) return it->month;
    return std::nullopt;
}

}  // namespace trq::indices
