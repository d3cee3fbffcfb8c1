// The record calculation: one worksheet record corrected from the month of its due date
// to the month of the date it is updated to, with compensatory and moratory interest, the
// fine, the attorney fees and the updated total. A pure function of its inputs and of the
// index tables it reads; the wizard, the batch entry, the edits, the recalculation runs and
// the comparative update all go through it.
//
// Money has 2 decimals, rates and percents 4, coefficients as the tables store them. Every
// rounding is platform::round_to at the points documented on each step; nothing else is
// rounded.
#pragma once

#include <optional>
#include <string_view>

#include "indices/options.h"
#include "platform/text/date.h"
#include "shared/calendar.h"
#include "worksheet/index_source.h"

namespace trq::worksheet {

using platform::Date;

/// Accumulation of an interest rate (`MESP_COMP`, `MESP_MORA`): "C" compound, any other
/// text simple (simple interest is the rule; capitalisation needs an express agreement).
enum class Accrual : char { Simple, Compound };

/// Moratory interest (`MDEV_MORA`).
enum class Moratory : char {
    None,     // "N"
    Own,      // "S": the worksheet's monthly rate
    Selic,    // "E": the accumulated Selic from the month interest starts
    Mixed,    // "M": 0.5 % a month before 02/2003, 1 % from then on (Civil Code of 2002)
    Gauss,    // "G": the Gauss method on the corrected value
};

/// Fine (`MMULTA_DEVE`).
enum class Fine : char {
    None,      // "N"
    Percent,   // "S": a percent of the corrected value with its interest
    Daily,     // "E": 0.33 % a day on the uncorrected value, capped
};

struct RecordInput {
    char index_code = '0';      // MINDC; Q-T read the exclusive tables
    Date due;                   // MDT_VENCTO: day 28 when the real due day is 29-31
    int cut_days = 0;           // DESVIO: the real due date is `due` + cut_days
    Date update;                // MDATA2, the worksheet's update date
    double value = 0.0;         // MVLR_VENCTO, in the due date's currency; negative for a payment
    Date comp_start;            // MINI_COMP; empty: blank
    Date mora_start;            // MINI_MORA; empty: blank

    bool comp_due = false;      // MDEV_COMP "S"
    double comp_rate = 0.0;     // MTAX_COMP, monthly percent
    Accrual comp_accrual = Accrual::Simple;   // MESP_COMP

    Moratory moratory = Moratory::None;       // MDEV_MORA
    double mora_rate = 0.0;     // MTAX_MORA, monthly percent
    Accrual mora_accrual = Accrual::Simple;   // MESP_MORA; also the daily fine's accrual

    Fine fine = Fine::None;     // MMULTA_DEVE
    double fine_percent = 0.0;  // MMULTA_PERC: the percent (S) or the cap of the daily fine (E)

    bool fees_due = false;      // MHON_DEVE "S"
    double fees_percent = 0.0;  // MHON_PERC

    indices::SelicMode selic = indices::SelicMode::Simple;   // TX_SELIC: "S" simple sum, else compound

    [[nodiscard]] Date real_due() const { return cut_days == 0 ? due : due.plus_days(cut_days); }
};

enum class RecordStatus {
    Done,
    NoDueMonthIndex,      // the due-month coefficient is missing (or 0)
    NoUpdateMonthIndex,   // the update-month coefficient is missing (or 0)
};

/// The notice of a failed calculation (CP850), empty for Done.
[[nodiscard]] std::string_view status_notice(RecordStatus s);

struct RecordResult {
    RecordStatus status = RecordStatus::Done;

    Date updated_to;            // MDT_ATUALIZ; empty when the calculation stopped before setting it
    int months_late = 0;        // MMESES_ATRA
    double coef_due = 0.0;      // MCOEF_VC, after the currency windows
    double coef_update = 0.0;   // MCOEF_PG, after the currency windows (code D simple sum: coef_due x factor)
    double factor = 0.0;        // MFATOR
    double corrected = 0.0;     // MVLR_CORR, 2 decimals

    int comp_months = 0;        // MMESES_COMP
    int mora_months = 0;        // MMESES_MORA
    int mora_half_months = 0;   // MMESES_05: the mixed kind's months at 0.5 %
    double comp_percent = 0.0;  // MJRS_COMP, 4 decimals
    double mora_percent = 0.0;  // MJRS_MORA, 4 decimals
    double comp_amount = 0.0;   // MVLR_COMP
    double mora_amount = 0.0;   // MVLR_MORA
    double fine_amount = 0.0;   // MVLR_MULTA
    double fees_amount = 0.0;   // MVLR_HONO
    double total = 0.0;         // MVLR_PAGTO: the five amounts added, not rounded again

    /// MMOEDA_PG and MSIMB_PG: the currency of `updated_to`; nothing on or before
    /// 31.10.1942 (the variables then keep what they held).
    std::optional<Currency> currency;

    // Working values the calculation leaves in its public variables.
    double mora_rate = 0.0;     // MTAX_MORA afterwards: 0 for the Selic kind
    double divisor = 1.0;       // DIVISOR: the due date's reform divisor (1 unless the daily fine ran REFORMA)
    double fine_days = 0.0;     // MDIAS: days late of the daily fine
    double fine_rate = 0.0;     // PERC: its percent after the cap
    double gauss_annual = 0.0;  // MTXJUROS
    double gauss_payment = 0.0; // MP
    double gauss_weight = 0.0;  // MPND

    [[nodiscard]] bool ok() const { return status == RecordStatus::Done; }
};

/// Calculates one record. Codes Q-T read their coefficients from `exclusive`, every other
/// code from `official`; the Selic sum of code D and the Selic kind always read `official`.
/// A missing due-month or update-month coefficient stops the calculation: the result
/// carries the status (its notice is status_notice) and the values set up to that point.
[[nodiscard]] RecordResult calculate_record(const RecordInput& in, const IndexSource& official,
                                            const IndexSource& exclusive);

/// The factor of a monthly interest rate (percent) over n months, to 4 decimals:
/// 1 + rate x n / 100 simple, (1 + rate / 100)^n compound.
[[nodiscard]] double interest_factor(Accrual a, double rate, int months);

/// The currency-reform divisor of a date: units of the date's currency in one Real (1
/// after 30.06.1994, 2 750 after 31.07.1993, ... 2 750 000 000 000 000 after 31.10.1942);
/// nothing on or before 31.10.1942.
[[nodiscard]] std::optional<double> reform_divisor(const Date& d);

/// A month's coefficient scaled for a currency change inside the month, on a date of that
/// month on the other side of the change: times 1000 from 01.01.1989 to 15.01.1989 and
/// from 01.02.1967 to 12.02.1967, divided by 1000 on 28.02.1986.
[[nodiscard]] double currency_window(double coefficient, const Date& d);

}  // namespace trq::worksheet
