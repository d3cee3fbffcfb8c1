// The month counts of a worksheet record, walked with the program's "one month later"
// (the date plus the days of its own month, February 29 when the two last digits of the
// year divide by 4), so a date on day 29-31 slips into the first days of the month after a
// shorter month and keeps that day from then on.
#pragma once

#include "platform/text/date.h"

namespace trq::worksheet {

using platform::Date;

/// One month later (as next_month of the calendar, on a date value).
[[nodiscard]] Date one_month_later(const Date& d);

/// Months late and the date updated to, for a real due date before the update date.
struct LateWalk {
    int steps = 0;      // dates of the sequence up to the update date, the due date included
    Date updated_to;    // the last of them not after the update date
};

/// The sequence starts at the real due date; each next date is one month later than the
/// day after the one before, less one day. Pre: real_due < update, both non-empty.
[[nodiscard]] LateWalk walk_late(const Date& real_due, const Date& update);

/// Months of interest from a start date to the update date.
struct InterestWalk {
    int steps = 0;      // the steps taken, the one that passes the limit included
    int half = 0;       // steps that land before 01.02.2003 (22.01.2003 shifted) and not after the limit
};

/// From the start date up to the update date; a start on day 28 or later walks 10 days
/// earlier against a limit 10 days earlier, so its months end on the right day after a
/// short month. No steps for an empty start or one not before the limit.
[[nodiscard]] InterestWalk walk_interest(const Date& start, const Date& update);

}  // namespace trq::worksheet
