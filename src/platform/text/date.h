// Dates as the program keeps them: `dd.mm.yyyy` texts at the edges, a value type
// inside, with the empty date (an invalid text reads as empty) earlier than every date.
#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace trq::platform {

class Date {
public:
    /// The empty date.
    Date() = default;
    /// A calendar date; an impossible one (31.02) is the empty date.
    static Date from_ymd(int year, int month, int day);
    static Date from_days(std::chrono::sys_days days) { return Date(days); }
    /// `dd.mm.yyyy`; any text that is not exactly a valid date gives the empty date.
    static Date parse(std::string_view text);
    /// `yyyymmdd` as a table key stores it; anything else gives the empty date.
    static Date parse_yyyymmdd(std::string_view text);

    [[nodiscard]] bool empty() const { return days_ == kNone; }
    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] int day() const;
    /// Day of the week, 1 for Sunday to 7 for Saturday (0 for the empty date).
    [[nodiscard]] int weekday() const;
    [[nodiscard]] std::chrono::sys_days days() const { return days_; }

    /// `dd.mm.yyyy`, or the blank date "  .  .    " for the empty date.
    [[nodiscard]] std::string text() const;
    /// `yyyymm` and `yyyymmdd` keys; blanks for the empty date.
    [[nodiscard]] std::string yyyymm() const;
    [[nodiscard]] std::string yyyymmdd() const;

    /// Days added (negative goes back); the empty date stays empty.
    [[nodiscard]] Date plus_days(long long n) const;
    /// Days from `other` to this date; 0 when either is empty.
    [[nodiscard]] long long days_since(const Date& other) const;
    /// Number of days of this date's month (0 for the empty date).
    [[nodiscard]] int days_in_month() const;

    friend bool operator==(const Date&, const Date&) = default;
    friend std::strong_ordering operator<=>(const Date& a, const Date& b);

private:
    // The empty date is a day number that no date of the calendar has (a plain number, so
    // that a date goes in one register).
    static constexpr std::chrono::sys_days kNone = std::chrono::sys_days::min();
    explicit Date(std::chrono::sys_days d) : days_(d) {}
    std::chrono::sys_days days_ = kNone;
};

inline constexpr std::string_view kBlankDate = "  .  .    ";

/// A date text is valid when it converts to a date and back to the same text.
[[nodiscard]] bool is_valid_date_text(std::string_view text);

/// A calendar month, the unit of the index tables.
class Month {
public:
    Month() = default;
    Month(int year, int month);
    static Month of(const Date& d) { return Month(d.year(), d.month()); }
    /// `yyyymm`; nothing when malformed.
    static std::optional<Month> parse_yyyymm(std::string_view text);
    /// `mm.yyyy`; nothing when malformed.
    static std::optional<Month> parse_mm_yyyy(std::string_view text);

    [[nodiscard]] int year() const { return year_; }
    [[nodiscard]] int month() const { return month_; }
    [[nodiscard]] Month plus(int months) const;
    /// Months from `other` to this month.
    [[nodiscard]] int since(const Month& other) const;
    [[nodiscard]] Date first_day() const { return Date::from_ymd(year_, month_, 1); }
    [[nodiscard]] std::string yyyymm() const;
    /// `mm.yyyy`, as the coverage months are shown.
    [[nodiscard]] std::string mm_yyyy() const;

    friend bool operator==(const Month&, const Month&) = default;
    friend auto operator<=>(const Month&, const Month&) = default;

private:
    int year_ = 0;
    int month_ = 1;
};

}  // namespace trq::platform
