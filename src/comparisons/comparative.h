// The comparative update: one value corrected from a start month to an end month by each
// of the 23 official series side by side, with the charges of the record calculation
// (compensatory and moratory interest, fine, fees) computed on each corrected value.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "indices/options.h"
#include "platform/text/date.h"
#include "worksheet/index_source.h"
#include "worksheet/record_calc.h"

namespace trq::comparisons {

using platform::Month;
using worksheet::Accrual;
using worksheet::IndexSource;

/// The series compared, in the order of the comparison: the index code of each row.
inline constexpr std::string_view kComparedCodes = "1234567890ABDEFGIJCLMNP";
inline constexpr std::size_t kComparedCount = kComparedCodes.size();

/// Moratory interest of the comparison (`MDEV_MORA`): none, the own rate ("S") or the
/// accumulated Selic ("E").
enum class MoraKind : char { None, Own, Selic };

struct ComparativeInput {
    Month start;             // MMES_ANOI
    Month end;               // MMES_ANOF
    double value = 0.0;      // MVLR_VENCTO, in the currency of the start month

    bool comp_due = false;   // MDEV_COMP "S" with a rate above 0
    double comp_rate = 0.0;  // MTAX_COMP, monthly percent
    Accrual comp_accrual = Accrual::Simple;
    std::optional<Month> comp_start;   // MINI_COMP

    MoraKind mora = MoraKind::None;
    double mora_rate = 0.0;
    Accrual mora_accrual = Accrual::Simple;
    std::optional<Month> mora_start;   // MINI_MORA

    bool fine_due = false;   // MMULTA_DEVE "S" with a percent above 0
    double fine_percent = 0.0;
    bool fees_due = false;   // MHON_DEVE "S" with a percent above 0
    double fees_percent = 0.0;

    indices::SelicMode selic = indices::SelicMode::Simple;   // TX_SELIC
};

/// One series: nothing when its start or end value is missing ("não disponível !").
struct SeriesUpdate {
    double factor = 0.0;      // F / I, not rounded
    double corrected = 0.0;   // MVLR_CORR
    double comp = 0.0;        // MVLR_COMP
    double mora = 0.0;        // MVLR_MORA
    double fine = 0.0;        // MVLR_MULTA
    double fees = 0.0;        // MVLR_HONO
    double total = 0.0;       // MVLR_PAGTO, the plain sum
};

struct Comparison {
    int comp_months = 0;
    int mora_months = 0;
    double comp_factor = 0.0;   // 4 decimals; 0 without compensatory interest
    double mora_factor = 0.0;   // own rate: 4 decimals; Selic: 1 + SELIC / 100; 0 without
    bool mora_selic_found = false;
    std::array<std::optional<SeriesUpdate>, kComparedCount> rows{};
};

/// Months of interest from an interest start month to the end month: the month
/// difference, none for a blank start or one not before the end.
[[nodiscard]] int interest_months(const std::optional<Month>& from, Month end);

/// The start and end values F and I of one series: the column of its code at each month,
/// times 1000 on 01/1989 and 02/1967 (the reforms inside those months); code D with the
/// simple Selic and a start after 01/1996 is I = 1, F = 1 + the Selic variations of the
/// period / 100. A value of 0 is missing.
struct SeriesValues {
    double start = 0.0;
    double end = 0.0;
};
[[nodiscard]] SeriesValues series_values(char code, Month start, Month end, indices::SelicMode selic,
                                         const IndexSource& source);

/// Every row computed. `official` answers the codes and the accumulated Selic of the
/// moratory start month (rebuilt for the end month beforehand).
[[nodiscard]] Comparison compare(const ComparativeInput& in, const IndexSource& official);

/// The interest starts for a pass: a start that equalled the due month when the run began
/// follows the start month (`COIN_COMP`, `COIN_MORA`); a compensatory or own-rate
/// moratory start before the start month is raised to it.
struct InterestStarts {
    std::optional<Month> comp, mora;
    bool comp_follows = false, mora_follows = false;
};
void adjust_starts(InterestStarts& s, Month start, bool comp_due, MoraKind mora);

/// The purge notes after the rows, each line as the screen (CP850) and as the report
/// (RTF escapes, no line end) write it; an empty line is a blank line.
struct NoteLine {
    std::string screen;
    std::string rtf;
};
[[nodiscard]] std::vector<NoteLine> purge_notes(const indices::IndexOptions& o, Month start, Month end);

}  // namespace trq::comparisons
