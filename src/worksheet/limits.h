// The limits of a record's result fields: the accumulated interest percents `JRS_COMP` and
// `JRS_MORA` hold 5 integer digits, the updated total `VLR_PAGTO` 12 (a negative total
// gives one of them to the sign). A record whose results exceed them is not stored.
#pragma once

#include <optional>
#include <string>

namespace trq::worksheet {

/// Why a record is refused: the message-row text and the two timed notices, in CP850.
/// The total's first notice keeps its `&MSIMB_VC` placeholder for the caller to expand.
struct LimitRefusal {
    std::string message;
    std::string notice;
    std::string second;
};

/// The two independent checks: interest (compensatory first, else moratory) and total.
struct LimitCheck {
    std::optional<LimitRefusal> interest;
    std::optional<LimitRefusal> total;

    [[nodiscard]] bool passes() const { return !interest && !total; }
};

/// Checks the values as their fields store them (percents to 4 decimals, the total to 2):
/// a percent whose absolute value is above 99 999, a total above 999 999 999 999.00, or a
/// negative total below -99 999 999 999.00 is refused.
[[nodiscard]] LimitCheck check_limits(double comp_percent, double mora_percent, double total);

}  // namespace trq::worksheet
