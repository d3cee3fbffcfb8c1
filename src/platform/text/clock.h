// Where "today" and "now" come from: the wall clock for dates and the monotonic clock for
// waits. Nothing reads the system clock directly, so tests can move time at will.
#pragma once

#include <chrono>

#include "platform/text/date.h"

namespace trq::platform {

class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual std::chrono::system_clock::time_point wall() const = 0;
    [[nodiscard]] virtual std::chrono::steady_clock::time_point monotonic() const = 0;
    /// Today's date in local time.
    [[nodiscard]] Date today() const;
    /// Seconds since local midnight.
    [[nodiscard]] double seconds_of_day() const;
    /// Whether local time is UTC (the manual clock's convention, so tests do not
    /// depend on the machine's time zone).
    [[nodiscard]] virtual bool local_is_utc() const { return false; }
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] std::chrono::system_clock::time_point wall() const override;
    [[nodiscard]] std::chrono::steady_clock::time_point monotonic() const override;
};

/// A clock that moves only when told; the memory console advances it while the
/// program waits with nothing scripted. Local time is taken to be UTC here.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point start);
    /// Starts at noon of the given date.
    explicit ManualClock(const Date& today);
    [[nodiscard]] std::chrono::system_clock::time_point wall() const override { return wall_; }
    [[nodiscard]] std::chrono::steady_clock::time_point monotonic() const override { return mono_; }
    void advance(std::chrono::nanoseconds d) {
        wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
        mono_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
    }
    void set_wall(std::chrono::system_clock::time_point t) { wall_ = t; }
    [[nodiscard]] bool local_is_utc() const override { return true; }

private:
    std::chrono::system_clock::time_point wall_;
    std::chrono::steady_clock::time_point mono_{};
};

}  // namespace trq::platform
