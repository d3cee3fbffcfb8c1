// What a delivered index table must satisfy before it leaves the build: its months, the
// chain of every index with its rounding and reform divisions, the single run of each
// series from its anchor, the derived and copied columns, the purge values and FGTS base
// factors, the field widths, and that the first start-up changes nothing.
#pragma once

#include <string>
#include <vector>

#include "indices/index_table.h"
#include "indices/options.h"
#include "tools/tabelas/data_files.h"

namespace trq::tabelas {

/// The FGTS base factors of the losses calculator: the value of `JAM_3` and `JAM_6` at
/// the months from which the losses of 01/1989 and 04/1990 are updated.
struct FgtsBase {
    int year;
    int month;
    double jam3;
    double jam6;
};
inline constexpr int kFgtsBaseCount = 2;
[[nodiscard]] const FgtsBase* fgts_base();   // kFgtsBaseCount entries

/// Every problem found, one Portuguese line each (UTF-8); empty when the table is sound.
///  - months: one row per calendar month, no gap;
///  - each chained index: inside a run, I(m+1) = I(m) x (1 + v(m)/100) / divisor(m+1)
///    rounded to the column's decimals (divisors of 02/1967, 03/1986, 01/1989, 08/1993,
///    07/1994); code D from 01/1996 as the Selic rebuild of `options` gives it; a run
///    begins only at an anchor of the column, with the anchor's value, and at most one
///    run outlives its first month (a second run would make ratios across the gap
///    wrong); a run ends only where the month has no variation (or at a lone anchor);
///  - `JAM_3`, `JAM_6` chained by the code-1 variation and their monthly interest;
///  - `CONVERSAO` = conversion_index; `VAR_SM` the wage variation across any reform;
///    `COR_POUP` and `VAR_TRAB` copies of `MENS_TR`; `VAR_J_FED` = `VAR_SELIC` from 01/1996;
///  - the purge values of `VAR_POUP` and `M_BTN_IPC2` by `options` in every purge month
///    the series covers;
///  - every value fits its field, every index below 10 000 000 (the 7 integer digits of
///    the worksheet coefficients, N 16.8); the open month has no variation;
///  - the start-up rebuilds with `options` change nothing.
[[nodiscard]] std::vector<std::string> validate_table(const indices::IndexTable& rows,
                                                      const std::vector<Anchor>& anchors,
                                                      const indices::IndexOptions& options);

/// Lowest monthly variation, in percent, that a price index may show in the data: a
/// slip of the decimal point (-36,0 for -0,36) lands below it.
inline constexpr double kPriceVariationFloor = -10.0;

/// The months of a price index (IGP, INPC, IPCA, IPC, INCC, IPC-r, IRSM, IPCA-E, ICV)
/// whose variation is below kPriceVariationFloor, one Portuguese line each (UTF-8).
[[nodiscard]] std::vector<std::string> validate_figures(const DataSet& data);

/// What the delivered table adds: it starts in 01/1944 or before, and holds the FGTS base
/// factors in their months.
[[nodiscard]] std::vector<std::string> validate_delivered(const indices::IndexTable& rows);

}  // namespace trq::tabelas
