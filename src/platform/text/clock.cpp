/*
 * Turns the instant a clock reports into a calendar date and a time of day. Both are derived from
 * wall() and local_is_utc(), so a concrete clock supplies only the instants and the zone
 * convention. The monotonic reading plays no part in either.
 */
#include "platform/text/clock.h"

#include <ctime>

namespace trq::platform {

namespace {

// Local broken-down time of a wall-clock instant (UTC for the manual clock).
std::tm local_tm(std::chrono::system_clock::time_point t, bool utc) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    if (utc) gmtime_r(&tt, &tm);
    else localtime_r(&tt, &tm);
    return tm;
}

}  // namespace

Date Clock::today() const {
    if (local_is_utc()) {
        // The UTC day of the instant's whole seconds, as gmtime_r gives it, by arithmetic.
        const std::time_t tt = std::chrono::system_clock::to_time_t(wall());
        const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(
            std::chrono::sys_seconds{std::chrono::seconds{static_cast<long long>(tt)}})};
        return Date::from_ymd(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                              static_cast<int>(static_cast<unsigned>(ymd.day())));
    }
    std::tm tm = local_tm(wall(), false);
    // std::tm counts years from 1900 and months from 0.
    return Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

double Clock::seconds_of_day() const {
    // Read once, so the whole seconds and the fraction belong to the same instant.
    auto t = wall();
    std::tm tm = local_tm(t, local_is_utc());
    auto frac = std::chrono::duration<double>(t.time_since_epoch()).count();
    // Only the part below one second is kept, so 01:02:03.25 gives 3600 + 120 + 3 + 0.25 =
    // 3723.25.
    frac -= static_cast<double>(static_cast<long long>(frac));
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
}

std::chrono::system_clock::time_point SystemClock::wall() const { return std::chrono::system_clock::now(); }
std::chrono::steady_clock::time_point SystemClock::monotonic() const { return std::chrono::steady_clock::now(); }

ManualClock::ManualClock(std::chrono::system_clock::time_point start) : wall_(start) {}

// The date's UTC midnight plus twelve hours; as this clock's local time is UTC, today() returns
// the same date.
ManualClock::ManualClock(const Date& today)
    : wall_(std::chrono::sys_days(today.days()) + std::chrono::hours(12)) {}

}  // namespace trq::platform
