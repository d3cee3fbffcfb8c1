// The calculators' arithmetic as pure functions: Price-table and SAC loans, the Gauss
// method, single and monthly deposits, the savings simulation and rate equivalence.
// Every search is a closed form or a bounded bisection that lands on the point where
// a step-by-step search of the same grid would stop.
#pragma once

#include <optional>
#include <vector>

namespace trq::calc {

// --- Price table (equal instalments, compound interest; rates as fractions)

/// PV × i / (1 − (1 + i)^−n); PV / n, its limit, at i = 0.
[[nodiscard]] double price_instalment(double pv, double i, double n);
/// PMT × (1 − (1 + i)^−n) / i; PMT × n at i = 0.
[[nodiscard]] double price_present_value(double pmt, double i, double n);
/// The largest multiple of 10^-7 whose instalment does not exceed `target`.
/// Pre: pv > 0, n > 0, target ≥ pv / n.
[[nodiscard]] double price_rate(double pv, double n, double target);
/// The smallest multiple of 0.0001 month whose instalment does not exceed `target`
/// (−ln(1 − PV·i / PMT) / ln(1 + i) rounded up to the grid). Nothing when the
/// instalment never pays the interest (target ≤ PV × i). Pre: pv > 0, i > 0.
[[nodiscard]] std::optional<double> price_term(double pv, double i, double target);

/// What the Price solver found, or why it refused.
enum class PriceStatus {
    Solved,
    ZeroInterest,    // PV = instalment × number: nothing to compute
    NegativeRate,
    Negative,
    UnpayableRate,   // PV × i above the instalment (five-blank second line)
    UnpayableTerm,   // instalment × number below PV (four-blank second line)
    PaidInAMonth,    // instalment above PV × (1 + i)
    Insufficient,
    OutOfRange,
};

/// Which value the solver computed.
enum class PriceUnknown { None, Instalment, Rate, RateCorrected, PresentValue, Term };

struct PriceInput {
    double pv = 0, pmt = 0, n = 0;
    double rate_pct = 0;   // monthly, in percent
    double total = 0;      // total paid, typed in place of the instalment (0: none)
};

struct PriceResult {
    PriceStatus status = PriceStatus::Insufficient;
    PriceUnknown unknown = PriceUnknown::None;
    bool from_total = false;   // the instalment came from the typed total
    double pv = 0, pmt = 0, n = 0;
    double i = 0;              // fraction
};

/// The total is asked when the instalment and the rate are 0 and PV and n above 0.
[[nodiscard]] bool price_asks_total(const PriceInput& in);
/// The sign and consistency checks of the form, before the total is asked.
[[nodiscard]] PriceStatus price_checks(const PriceInput& in);
/// The whole solver: checks, the total, the unpayable debts, the missing value.
[[nodiscard]] PriceResult solve_price(const PriceInput& in);

// --- SAC (constant amortisation; rate in percent)

struct SacResult {
    double first = 0, last = 0, sum = 0;
};
[[nodiscard]] SacResult sac_sums(double capital, double rate_pct, int months);

/// One month of a ledger: interest, the balance after it, the instalment and the
/// balance after the instalment; balances are positive while the loan is owed.
struct LedgerMonth {
    double before = 0, interest = 0, after_interest = 0, instalment = 0, after = 0;
};
/// Price ledger: the fixed instalment each month. SAC ledger: capital / months + J.
[[nodiscard]] std::vector<LedgerMonth> ledger(double capital, double rate_pct, int months, double instalment,
                                              bool sac);

// --- Gauss method (annual rate in percent)

struct GaussResult {
    double y = 0;        // sum of 1 / (1 + r/1200 · x)
    double mp = 0;       // instalment, 2 decimals
    double mpnd = 0;     // weighted index, 8 decimals
    std::vector<double> interest;   // month x = 1..n, 2 decimals
    double interest_sum = 0, capital_sum = 0;
};
[[nodiscard]] GaussResult gauss(double capital, double annual_pct, int months);

struct PriceComparison {
    double instalment = 0;
    std::vector<double> interest;   // negative while the balance is owed
    std::vector<double> balance;    // after the instalment
    double interest_sum = 0, capital_sum = 0, total = 0;
};
[[nodiscard]] PriceComparison gauss_price_comparison(double capital, double annual_pct, int months);

// --- Deposits (rates in percent; future values rounded to 2 decimals)

enum class Deposit { Single, Monthly };
[[nodiscard]] double future_value(Deposit kind, double months, double rate_pct, double amount);
/// The deposit that grows to `final_capital`, rounded to 2 decimals.
[[nodiscard]] double deposit_for(Deposit kind, double months, double rate_pct, double final_capital);
/// The first multiple of 0.01 month whose future value reaches `final_capital`.
/// Pre: rate_pct > 0, amount > 0, final_capital > 0 (single: final above amount).
[[nodiscard]] std::optional<double> months_to_reach(Deposit kind, double rate_pct, double amount, double final_capital);
/// The first rate of the grid (0, 0.0001, ... for a single deposit; 0.00001, 0.00011,
/// ... for monthly ones) whose future value reaches `final_capital`.
[[nodiscard]] std::optional<double> rate_to_reach(Deposit kind, double months, double amount, double final_capital);

// --- Savings simulation (rates in percent)

struct SavingsResult {
    double balance = 0, yield = 0, discounted = 0, update_pct = 0;
};
[[nodiscard]] SavingsResult savings(int months, double initial, double monthly, double yield_pct, double update_pct);

// --- Rate equivalence

enum class RateSource { Annual, Monthly, Daily };
struct Equivalence {
    RateSource source = RateSource::Annual;
    int days = 30;
    double annual = 0, monthly = 0, daily = 0;             // compound, percent
    double coef_annual = 0, coef_monthly = 0, coef_daily = 0;
    double simple_annual = 0, simple_monthly = 0, simple_daily = 0;
    double simple_coef_annual = 0, simple_coef_monthly = 0, simple_coef_daily = 0;
};
/// Nothing when no rate is above 0.
[[nodiscard]] std::optional<Equivalence> equivalence(double annual, double monthly, double daily, int days);

}  // namespace trq::calc
