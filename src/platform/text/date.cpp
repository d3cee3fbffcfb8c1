/*
 * Converts calendar dates and months to and from fixed-width texts, and does day and month
 * arithmetic on them. Text comes in through the parse functions, which check its shape and digits;
 * for dates they hand the numbers to from_ymd, which refuses days the calendar lacks and yields a
 * day count since 1970. On the way out the count is split into day, month and year, whose digits
 * are copied in pairs from a table. Bad date input becomes the empty date, which later operations
 * test for before using the count, while a malformed month gives nullopt.
 */
#include "platform/text/date.h"

#include <cstdio>
#include <cstring>

#include "platform/text/digit_pairs.h"
#include "platform/text/number.h"

namespace trq::platform {

namespace {

using namespace std::chrono;

// Signs and blanks are refused too. Nothing guards against overflow, so callers pass short pieces,
// four characters at most here.
std::optional<int> digits(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

year_month_day ymd_of(sys_days d) { return year_month_day{d}; }

// Writes `v` (0 <= v < 10^n, n 2 or 4) as n digits with leading zeros, two digits a step
// from a table: the steps do not wait on each other.
void put_digits(char* out, int v, int n) {
    using detail::kDigitPairs;
    const auto u = static_cast<unsigned>(v);
    if (n == 4) {
        // For 2024 this copies "20" from offset 40, and the next line "24" from offset 48.
        std::memcpy(out, kDigitPairs + 2 * (u / 100), 2);
        std::memcpy(out + 2, kDigitPairs + 2 * (u % 100), 2);
    } else {
        std::memcpy(out, kDigitPairs + 2 * u, 2);
    }
}

// The day, month and year of a date as zero_pad writes them, in one conversion; years
// outside 0..9999 (which no date of ours reaches) are left to zero_pad.
struct Parts {
    int y, m, d;
    [[nodiscard]] bool four_digit_year() const { return y >= 0 && y <= 9999; }
};

Parts parts(sys_days days) {
    const year_month_day ymd = ymd_of(days);
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace

Date Date::from_ymd(int y, int m, int d) {
    // Must come first: it keeps the month table index in range and the unsigned arithmetic below
    // from wrapping.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return {};
    // Every month has 28 days, so only days 29 to 31 need the table and the leap year test.
    if (d > 28) {
        static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (d > kMonthDays[m - 1] + (m == 2 && leap ? 1 : 0)) return {};
    }
    // Days since 1970-01-01 of the proleptic Gregorian date, counted in 400-year eras from
    // 1 March of year 0 (so that the leap day ends a year): the conversion chrono makes.
    const auto yy = static_cast<unsigned>(y) - (m <= 2 ? 1U : 0U);
    const unsigned era = yy / 400, yoe = yy - era * 400;
    // Months count from March = 0 to February = 11.
    const auto mp = static_cast<unsigned>(m > 2 ? m - 3 : m + 9);
    // The quotient is the number of days before the month: 31 for April (155 / 5), 61 for May (308
    // / 5).
    const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01. That
    // date gives era 4 and doe 135080, so 584388 + 135080 - 719468 = 0. The cast to int precedes
    // the subtraction because earlier dates go negative.
    return Date(sys_days{std::chrono::days{static_cast<int>(era * 146097 + doe) - 719468}});
}

Date Date::parse(std::string_view t) {
    if (t.size() != 10 || t[2] != '.' || t[5] != '.') return {};
    // Read on every record of a recalculation, often several times: the eight digits are
    // checked and taken in one pass.
    auto at = [&t](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(t[i])) - '0'; };
    const unsigned d0 = at(0), d1 = at(1), m0 = at(3), m1 = at(4), y0 = at(6), y1 = at(7), y2 = at(8), y3 = at(9);
    // A character below '0' has wrapped to a huge unsigned value, so a single comparison catches
    // both sides of the digit range.
    if ((d0 > 9) | (d1 > 9) | (m0 > 9) | (m1 > 9) | (y0 > 9) | (y1 > 9) | (y2 > 9) | (y3 > 9)) return {};
    const auto d = static_cast<int>(d0 * 10 + d1), m = static_cast<int>(m0 * 10 + m1);
    const auto y = static_cast<int>(y0 * 1000 + y1 * 100 + y2 * 10 + y3);
    return from_ymd(y, m, d);
}

Date Date::parse_yyyymmdd(std::string_view t) {
    if (t.size() != 8) return {};
    auto y = digits(t.substr(0, 4)), m = digits(t.substr(4, 2)), d = digits(t.substr(6, 2));
    if (!d || !m || !y) return {};
    return from_ymd(*y, *m, *d);
}

int Date::year() const { return empty() ? 0 : static_cast<int>(ymd_of(days_).year()); }
int Date::month() const { return empty() ? 0 : static_cast<int>(static_cast<unsigned>(ymd_of(days_).month())); }
int Date::day() const { return empty() ? 0 : static_cast<int>(static_cast<unsigned>(ymd_of(days_).day())); }

int Date::weekday() const {
    if (empty()) return 0;
    // c_encoding counts from 0 for Sunday.
    return static_cast<int>(std::chrono::weekday{days_}.c_encoding()) + 1;
}

std::string Date::text() const {
    if (empty()) return std::string(kBlankDate);
    const Parts p = parts(days_);
    if (!p.four_digit_year()) return zero_pad(p.d, 2) + "." + zero_pad(p.m, 2) + "." + zero_pad(p.y, 4);
    char out[10] = {0, 0, '.', 0, 0, '.'};
    put_digits(out, p.d, 2);
    put_digits(out + 3, p.m, 2);
    put_digits(out + 6, p.y, 4);
    // The buffer has no terminating zero, so the length is passed.
    return std::string(out, sizeof out);
}

std::string Date::yyyymm() const {
    if (empty()) return std::string(6, ' ');
    const Parts p = parts(days_);
    if (!p.four_digit_year()) return zero_pad(p.y, 4) + zero_pad(p.m, 2);
    char out[6];
    put_digits(out, p.y, 4);
    put_digits(out + 4, p.m, 2);
    return std::string(out, sizeof out);
}

std::string Date::yyyymmdd() const {
    if (empty()) return std::string(8, ' ');
    const Parts p = parts(days_);
    if (!p.four_digit_year()) return zero_pad(p.y, 4) + zero_pad(p.m, 2) + zero_pad(p.d, 2);
    char out[8];
    put_digits(out, p.y, 4);
    put_digits(out + 4, p.m, 2);
    put_digits(out + 6, p.d, 2);
    return std::string(out, sizeof out);
}

Date Date::plus_days(long long n) const {
    if (empty()) return {};
    Date r(days_ + std::chrono::days{n});
    // Keeps to the years from_ymd accepts: 31.12.9999 plus one day is empty.
    return r.year() >= 1 && r.year() <= 9999 ? r : Date{};
}

long long Date::days_since(const Date& other) const {
    if (empty() || other.empty()) return 0;
    return (days_ - other.days_).count();
}

int Date::days_in_month() const {
    if (empty()) return 0;
    auto ymd = ymd_of(days_);
    return static_cast<int>(static_cast<unsigned>(year_month_day_last{ymd.year(), month_day_last{ymd.month()}}.day()));
}

std::strong_ordering operator<=>(const Date& a, const Date& b) {
    // Two empty dates compare equal; against a real date, false <=> true puts the empty one first.
    if (a.empty() || b.empty()) return !a.empty() <=> !b.empty();
    return a.days_ <=> b.days_;
}

bool is_valid_date_text(std::string_view text) {
    Date d = Date::parse(text);
    return !d.empty() && d.text() == text;
}

Month::Month(int year, int month) : year_(year), month_(month) {
    // Normalise a month outside 1..12 into the right year.
    int total = year_ * 12 + (month_ - 1);
    // Rounds down for negative totals as well, so the month stays in 1..12: total -1 gives year
    // -1, month 12.
    year_ = total >= 0 ? total / 12 : -((-total + 11) / 12);
    month_ = total - year_ * 12 + 1;
}

std::optional<Month> Month::parse_yyyymm(std::string_view t) {
    if (t.size() != 6) return std::nullopt;
    auto y = digits(t.substr(0, 4)), m = digits(t.substr(4, 2));
    // Checked here because the constructor would roll month 13 into the next year instead of
    // refusing it.
    if (!y || !m || *m < 1 || *m > 12) return std::nullopt;
    return Month(*y, *m);
}

std::optional<Month> Month::parse_mm_yyyy(std::string_view t) {
    if (t.size() != 7 || t[2] != '.') return std::nullopt;
    auto m = digits(t.substr(0, 2)), y = digits(t.substr(3, 4));
    if (!y || !m || *m < 1 || *m > 12) return std::nullopt;
    return Month(*y, *m);
}

// The constructor does the carry: 11.2024 plus 3 is month 14 of 2024, which becomes 02.2025.
Month Month::plus(int months) const { return Month(year_, month_ + months); }

int Month::since(const Month& other) const { return (year_ - other.year_) * 12 + (month_ - other.month_); }

std::string Month::yyyymm() const {
    // put_digits would index outside its table for such a year, which plus can produce.
    if (year_ < 0 || year_ > 9999 || month_ < 1 || month_ > 12) return zero_pad(year_, 4) + zero_pad(month_, 2);
    char out[6];
    put_digits(out, year_, 4);
    put_digits(out + 4, month_, 2);
    return std::string(out, sizeof out);
}

std::string Month::mm_yyyy() const { return zero_pad(month_, 2) + "." + zero_pad(year_, 4); }

}  // namespace trq::platform
