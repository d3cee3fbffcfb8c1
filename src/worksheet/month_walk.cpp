#include "worksheet/month_walk.h"

#include <algorithm>
#include <chrono>

#include "shared/calendar.h"

namespace trq::worksheet {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// A date's parts, taken once; months counted from year 0 so that they subtract.
struct Ymd {
    int y = 0, m = 0, d = 0;
    [[nodiscard]] int months() const { return y * 12 + m - 1; }
};

Ymd ymd_of(sys_days s) {
    const std::chrono::year_month_day v{s};
    return {static_cast<int>(v.year()), static_cast<int>(static_cast<unsigned>(v.month())),
            static_cast<int>(static_cast<unsigned>(v.day()))};
}

sys_days on_day(int months, int day) {
    return sys_days{std::chrono::year{months / 12} / std::chrono::month{static_cast<unsigned>(months % 12 + 1)} /
                    std::chrono::day{static_cast<unsigned>(day)}};
}

// Past 28 a day can move at the next step; on day 28 or below every step keeps the day and
// adds one calendar month, except across a February that the two-digit rule gives 29 days
// and the calendar 28 (1900, 2100, 2200, ...). Walks that could meet one go step by step,
// and so do dates at the ends of the calendar.
bool steady_between(int from_year, int to_year) {
    if (from_year < 2 || to_year > 9998) return false;
    // The century years from from_year on, up to to_year (the walks span a few decades).
    for (int y = (from_year + 99) / 100 * 100; y <= to_year; y += 100)
        if (y % 400 != 0) return false;
    return true;
}

LateWalk late_step_by_step(Date d, const Date& past) {
    LateWalk w;
    do {
        w.updated_to = d.plus_days(-1);
        d = one_month_later(d);
        ++w.steps;
    } while (!d.empty() && d <= past);
    return w;
}

InterestWalk interest_step_by_step(Date d, const Date& limit, const Date& cutoff) {
    InterestWalk w;
    do {
        d = one_month_later(d);
        ++w.steps;
        if (!d.empty() && d <= limit && d < cutoff) ++w.half;
    } while (!d.empty() && d <= limit);
    return w;
}

// Steps from day `from.d` of its month (steady) until the first date after `past`: the
// smallest k >= 1 with (from's month + k, from.d) > past.
int steps_past(const Ymd& from, const Ymd& past) {
    return std::max(past.months() - from.months() + (from.d > past.d ? 0 : 1), 1);
}

}  // namespace

Date one_month_later(const Date& d) {
    if (d.empty()) return d;
    return d.plus_days(month_days(d.month(), d.year()));
}

LateWalk walk_late(const Date& real_due, const Date& update) {
    if (real_due.empty() || update.empty()) return {};
    const sys_days past = update.days() + days{1};
    sys_days d = real_due.days() + days{1};
    Ymd v = ymd_of(d);
    const Ymd p = ymd_of(past);
    if (!steady_between(v.y, p.y)) return late_step_by_step(real_due.plus_days(1), update.plus_days(1));
    int steps = 0;
    // Days 29-31 step one at a time until the day settles.
    while (v.d > 28) {
        const sys_days next = d + days{month_days(v.m, v.y)};
        ++steps;
        if (next > past) return {steps, Date::from_days(d - days{1})};
        d = next;
        v = ymd_of(d);
    }
    const int k = steps_past(v, p);
    return {steps + k, Date::from_days(on_day(v.months() + k - 1, v.d) - days{1})};
}

InterestWalk walk_interest(const Date& start, const Date& update) {
    if (start.empty() || update.empty()) return {};
    const Ymd s = ymd_of(start.days());
    const bool shifted = s.d >= 28;
    const days shift{shifted ? 10 : 0};
    const sys_days d = start.days() - shift, limit = update.days() - shift;
    const Ymd cutoff = shifted ? Ymd{2003, 1, 22} : Ymd{2003, 2, 1};
    if (!(d < limit)) return {};
    const Ymd v = shifted ? ymd_of(d) : s, l = ymd_of(limit);
    if (!steady_between(v.y, l.y))
        return interest_step_by_step(Date::from_days(d), Date::from_days(limit),
                                     Date::from_ymd(cutoff.y, cutoff.m, cutoff.d));
    InterestWalk w;
    w.steps = steps_past(v, l);
    // Steps landing before the cutoff: (v's month + j, v.d) < cutoff for j up to this.
    const int below = cutoff.months() - v.months() - (v.d < cutoff.d ? 0 : 1);
    w.half = std::clamp(below, 0, w.steps - 1);
    return w;
}

}  // namespace trq::worksheet
