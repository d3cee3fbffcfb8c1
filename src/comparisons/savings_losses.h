// The savings losses of the economic plans of 1987 to 1991: for each of eight periods
// between two anniversaries of an account, the remuneration the bank credited (from the
// two balances), the remuneration due (the month's IPC plus the savings interest of
// 0.5 %) and the loss; and the statement that shows them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comparisons/screen_parts.h"

namespace trq::comparisons {

struct SavingsPeriod {
    Month first;                  // the month of the initial balance
    double ipc;                   // the IPC of the period, percent
    double g;                     // (1 + IPC / 100) x 1.005
    std::string_view final_name;  // suffix of the period's variables ("0787")
};

inline constexpr std::size_t kSavingsPeriods = 8;
[[nodiscard]] const std::array<SavingsPeriod, kSavingsPeriods>& savings_periods();

/// `MANIV` from what was typed: below 1 is "01", above 28 "28", two digits.
[[nodiscard]] std::string anniversary(int typed_day);

/// The dates of a period on the anniversary day: "dd.mm.yyyy" of the initial and final balance.
[[nodiscard]] std::string initial_date(std::size_t period, int day);
[[nodiscard]] std::string final_date(std::size_t period, int day);

/// The currency of the period's initial and final balances on the screen (5 characters).
[[nodiscard]] std::string_view initial_currency(std::size_t period, int day);
[[nodiscard]] std::string_view final_currency(std::size_t period, int day);

enum class PeriodOutcome {
    Computed,
    AboveLimit,     // F > S x G: more than the purged IPC
    BelowInitial,   // F < S
    Inconsistent,   // any other pair that is not both 0
    Unused,         // both balances 0
};

struct PeriodResult {
    PeriodOutcome outcome = PeriodOutcome::Unused;
    bool rescaled = false;      // period 2: the initial balance was typed in NCz$ and multiplied by 1000
    double credited_correction = 0.0;   // c
    double credited_interest = 0.0;     // 0.5 when computed
    double credited_remuneration = 0.0; // r
    double credited_amount = 0.0;       // F - S
    double due_correction = 0.0;        // d, the IPC
    double due_interest = 0.0;
    double due_remuneration = 0.0;      // e
    double due_balance = 0.0;           // D
    double due_amount = 0.0;            // D - S
    double loss = 0.0;                  // D - F
};

/// One period (0-based) on the anniversary day, with the balances typed; `initial` is the
/// field's value, multiplied by 1000 when period 2 finds it typed in cruzados novos.
[[nodiscard]] PeriodResult check_period(std::size_t period, int day, double& initial, double final_balance);

/// The notices of a period's outcome (CP850), in the order they are shown.
[[nodiscard]] std::vector<std::string> period_notices(std::size_t period, int day, const PeriodResult& r);

/// The statement's lines after the prolog: each at the next row, its texts by column (RTF).
[[nodiscard]] Doc savings_statement(int day, const std::array<double, kSavingsPeriods>& initial,
                                    const std::array<double, kSavingsPeriods>& final_balance,
                                    const std::array<PeriodResult, kSavingsPeriods>& results);

}  // namespace trq::comparisons
