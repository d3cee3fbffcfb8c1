/*
 * Stateless rules for walking a coefficient table month by month: the step to the next
 * coefficient, the ranges its fields can hold and the date tests that stop a walk.
 */
#include "exclusive/chain_rule.h"

#include <cmath>

#include "exclusive/options.h"
#include "platform/text/number.h"

namespace trq::exclusive {

using platform::round_to;

double chain_next(double coef, Month m, double variation, std::string_view name) {
    // The product is rounded before the reform division and the quotient again after it: 5500 with
    // 10 % in 06/1994 gives 6050, then 2.2.
    double next = round_to(coef * (1.0 + variation / 100.0), 4);
    if (m == Month(1994, 6)) next = round_to(next / 2750.0, 4);
    else if (m == Month(1993, 7) || m == Month(1988, 12) || m == Month(1986, 2) || m == Month(1967, 1))
        next = round_to(next / 1000.0, 4);
    if (is_name(name, "SAL. MIN.")) next = round_to(next, 2);
    return next;
}

bool over_limit(double coef) { return std::fabs(coef) > kCoefficientCeiling; }

Limit composition_limit(double coef) {
    if (coef < kCoefficientFloor) return Limit::Below;
    if (coef > kCoefficientCeiling) return Limit::Above;
    return Limit::None;
}

bool variation_fits(double variation) { return platform::fixed_field(variation, 8, 4).has_value(); }

bool zero_stop(Month m, const Date& today, double variation, std::string_view name, int era1_choice) {
    return m.first_day() > today.plus_days(-90) && variation == 0.0 && !is_name(name, "SAL. MIN.") &&
           !is_name(name, "TR") && era1_choice != 15;
}

bool no_coefficient_stop(Month m, const Date& today, std::string_view name, double coef) {
    return m.first_day() > today.plus_days(-61) && (is_name(name, "SAL. MIN.") || is_name(name, "TR")) &&
           coef == 0.0;
}

// Going back one day from the next month's first day finds m's last day whatever its length; on
// that day itself the answer is false.
bool passes_today(Month m, const Date& today) { return m.plus(1).first_day().plus_days(-1) > today; }

}  // namespace trq::exclusive
