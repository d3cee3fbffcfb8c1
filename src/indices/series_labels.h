// The official series in force month by month, as the browse and the printed tables name
// them, and the currency of each month on the printed tables. Every rule compares the
// first day of the month with fixed dates, so a month is all these functions need.
#pragma once

#include <string>
#include <string_view>

#include "indices/index_table.h"
#include "indices/options.h"

namespace trq::indices {

// --- the browse of the index table

/// Label at column 50 of the browse groups of the mixed series: group 4 (code 0, without
/// purges), 5 (code C, the purges and the TR-or-INPC choice of `o`) and 11 (code P).
/// Nothing for another group.
[[nodiscard]] std::string_view mixed_series_label(int group, Month m, const IndexOptions& o);

/// The five-character label written before the variation of the federal series D, E, F
/// and G in the browse groups 7 and 8 ("IPCA-E" has six). Nothing for another code.
[[nodiscard]] std::string_view federal_series_label(char code, Month m);

// --- the printed index table and the worksheet appendices

/// The series in force printed beside the variation of code `code` on month m; empty for
/// the codes A, B, H and I and any unknown code. The exclusive codes Q to T print the
/// first 11 characters of the month's series name `exclusive_name`.
[[nodiscard]] std::string printed_series_label(char code, Month m, const IndexOptions& o,
                                               std::string_view exclusive_name = {});

/// Which currency bounds a table uses: the printed index table starts each currency on
/// the first month it was in force for a whole month's start (02.1967 is NCr$), the index
/// appendices on the month after the reform day (02.1967 is still Cr$), and the Selic
/// appendices follow the reforms from 1986 only.
enum class CurrencyBounds { PrintedTable, IndexAppendix, SelicAppendix };

/// The four-character currency symbol of a month (" Cr$", "NCr$", " Cz$", "NCz$", " CR$",
/// "  R$").
[[nodiscard]] std::string_view month_currency(Month m, CurrencyBounds bounds);

}  // namespace trq::indices
