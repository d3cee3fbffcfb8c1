// The currency reforms the ledger converts at, latest first.
#pragma once

#include <span>
#include <string_view>

#include "account/ledger.h"

namespace trq::account {

struct Reform {
    int year, month, day;
    std::string_view hist;         // the event's text
    double divisor;
    std::string_view conversion;   // the conversion row's text
    std::string_view symbol;       // SIMBOLO from the reform on
    [[nodiscard]] Date date() const { return Date::from_ymd(year, month, day); }
};

[[nodiscard]] std::span<const Reform> reforms();

/// The reform an event stands for, or nullptr when it is no reform event.
[[nodiscard]] const Reform* reform_event(const Event& e);

}  // namespace trq::account
