// Carrying the index table from one month to the next: the chain rule with each column's
// rounding and the currency reforms, the derived figures (savings yield, IGP-DI/INPC mean,
// wage variation, FGTS factors, conversion-only index), the derivation of month m+1 from
// month m, and the re-chaining of later months after an older month changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "indices/index_table.h"

namespace trq::indices {

/// Divisor of a running index on entering month m: 1000 on 03/1986 (cruzado), 01/1989
/// (cruzado novo) and 08/1993 (cruzeiro real), 2750 on 07/1994 (real); 1 otherwise.
[[nodiscard]] double currency_divisor(Month entering);

/// The reforms a chain divides by. The program's own chains start in 1970 and cross the
/// four of currency_divisor(). The delivered table holds its older months in the currency
/// of each month too, so its chains also divide by 1000 on entering 02/1967 (cruzeiro
/// novo, in force from 13.02.1967: the worksheet engine scales the coefficient of
/// 02/1967 by 1000 for the dates of that month before the change).
enum class Reforms : std::uint8_t { SinceCruzado, SinceCruzeiroNovo };
[[nodiscard]] double currency_divisor(Month entering, Reforms reforms);

/// index(m+1) = index(m) x (1 + variation(m) / 100) / divisor(m+1), rounded once to
/// `decimals` (one rounding per stored value, so every writer gives the same index).
[[nodiscard]] double next_index(double index, double variation, Month next, int decimals,
                                Reforms reforms = Reforms::SinceCruzado);

/// Savings yield on a base variation (the TR; OTN or BTN before 1991):
/// ((1 + base / 100) x 1.005 - 1) x 100 to 4 decimals.
[[nodiscard]] double savings_variation(double base);
/// (IGP-DI + INPC) / 2; the mean of two 4-decimal figures is exact at 5 decimals.
[[nodiscard]] double mean_variation(double igp_di, double inpc);
/// `VAR_SM`: (wage(m+1) / wage(m) - 1) x 100 to 4 decimals; 0 unless both wages are positive.
[[nodiscard]] double wage_variation(double wage, double wage_next);
/// The same for the month before `next`, the wage of m first brought into the currency of
/// m+1 when `next` enters a reform: the variation of the wage, not of the currency (the
/// exclusive tables chain `VAR_SM` with the reform divisions, which would divide twice).
[[nodiscard]] double wage_variation(double wage, double wage_next, Month next, Reforms reforms);
/// `CONVERSAO` of month m: 0.000001 from 07/1994, multiplied back by each reform divisor
/// for the months before it (2.75 in 1993, 2 750 000 from 02/1967 to 02/1986); 0 before
/// 02/1967, the first month of the cruzeiro novo.
[[nodiscard]] double conversion_index(Month m);

/// Monthly factors of the FGTS balance interest, 3 % and 6 % a year.
inline constexpr double kJam3Monthly = 1.002466;
inline constexpr double kJam6Monthly = 1.004867;
/// FGTS factor of m+1: factor(m) x (1 + TR / 100) x monthly / divisor(m+1), 6 decimals.
[[nodiscard]] double fgts_next(double factor, double tr, Month next, double monthly);

/// Which series have a figure for month m. A series with a figure carries its index into
/// m+1 (a zero variation repeats it); a series without one gets 0 there, "no value".
struct Figures {
    std::array<bool, kSeriesCount> known{};
    bool fgts = false;   // `JAM_3` and `JAM_6`

    void set(char code, bool k) { known[*series_slot(code)] = k; }
    [[nodiscard]] bool operator()(char code) const { return known[*series_slot(code)]; }
};

/// Rows m and m+1 of a derivation; `appended` when the table lacked m+1 (insert it after m).
struct NextMonth {
    MonthRow month;
    MonthRow next;
    bool appended = false;
};

/// Derives month m+1 from row m, whose variation columns hold the month's figures:
///  - each chained series: next_index(I(m), v(m)) to its decimals when it has a figure and
///    I(m) is not 0, else 0; code D too, in either Selic mode (in simple mode the browse
///    rebuilds the simple sum after the entry);
///  - `IND_SM`(m+1) = `wage_next` (else as stored) and `VAR_SM`(m) from the two wages,
///    across a reform in the currency of m+1;
///  - `CONVERSAO`(m+1) = conversion_index(m+1);
///  - `JAM_3`, `JAM_6`(m+1) from the TR (`MENS_TR`) of m when `fgts` and the factor of m is
///    above 0, else 0.
/// Every other column of m+1 keeps its stored value (0 in an appended month).
/// Pre: m < rows.size().
/// `reforms`: the divisions of the chains (the delivered table's builder passes
/// SinceCruzeiroNovo for its months before 1970).
[[nodiscard]] NextMonth derive_next(const IndexTable& rows, std::size_t m, const Figures& figures,
                                    std::optional<double> wage_next, Reforms reforms = Reforms::SinceCruzado);
/// As above, from `month` standing for row m as it is about to be stored (the monthly
/// entry derives from the typed figures before anything is written).
/// Pre: m < rows.size() and month.month == rows[m].month.
[[nodiscard]] NextMonth derive_next(const IndexTable& rows, std::size_t m, const MonthRow& month,
                                    const Figures& figures, std::optional<double> wage_next,
                                    Reforms reforms = Reforms::SinceCruzado);

/// Writes a derived pair into the table (inserting m+1 when it was appended).
void store(IndexTable& rows, std::size_t m, const NextMonth& pair);

/// Re-chains the months after row `from` from the values of `from` on, series by series,
/// after a month's variations changed: I(k+1) = next_index(I(k), v(k)); a zero variation
/// repeats the index where the stored month after had one and leaves the "no value" 0
/// where it had none (savings: a zero yield is never a figure, so it gives 0); a month
/// without an index, or a gap in the table, ends the walk of its series, and so does the
/// first month that comes out unchanged. Code D is walked like the others. Then the
/// savings (I) and mixed (C) chains from 01/1970 as at start-up, so the next start-up finds
/// nothing to change.
void rechain(IndexTable& rows, std::size_t from);

}  // namespace trq::indices
