/*
 * Tests calendar dates, months and a clock that is set by hand. A date that cannot exist becomes
 * the empty Date, which has a text of its own, sorts before every real date and stays empty under
 * arithmetic. Dates are checked with chosen edge cases and then day by day against std::chrono.
 * Months count across year ends, and the clock moves its date and its monotonic time together.
 */
#include "platform/text/date.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/text/clock.h"

namespace trq::platform {
namespace {

TEST(DateText, ValidityAndRoundTrip) {
    struct Case { const char* text; bool valid; };
    // A valid text has exactly two, two and four digits with points between them, so "1.01.2000"
    // and "12/05/1998" fail on form alone. The leap rule shows in the centuries: 2000 has a 29
    // February and 2100 has none.
    const Case cases[] = {
        {"29.02.2024", true},  {"31.02.2021", false}, {"  .  .    ", false}, {"29.02.2023", false},
        {"01.01.1900", true},  {"31.12.2999", true},  {"1.01.2000", false},  {"01.13.2000", false},
        {"00.01.2000", false}, {"12.05.98", false},   {"12/05/1998", false}, {"", false},
        {"29.02.2000", true},  {"29.02.2100", false}, {"31.04.2021", false}, {"30.04.2021", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_valid_date_text(c.text), c.valid) << c.text;
        // Parsing does not report an error: whatever is_valid_date_text refuses comes back as the
        // empty date.
        EXPECT_EQ(Date::parse(c.text).empty(), !c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(Date::parse(c.text).text(), c.text);
        }
    }
    // The empty date keeps the points and the width of ten, so it fills the same field as a real
    // one.
    EXPECT_EQ(Date().text(), "  .  .    ");
}

// Every day of the calendar the program takes, 01.01.0001 to 31.12.9999, against the
// standard library's civil calendar: the same day number, the same text back, and the
// days a month does not have refused.
TEST(DateText, EveryDayOfTheCalendarAsTheStandardCalendarHasIt) {
    using namespace std::chrono;
    // About 3.65 million days, so the work done for each one sets how long this test runs.
    for (sys_days day = sys_days{year{1} / January / 1}; day <= sys_days{year{9999} / December / 31}; day += days{1}) {
        const year_month_day ymd{day};
        const int y = static_cast<int>(ymd.year()), m = static_cast<int>(static_cast<unsigned>(ymd.month())),
                  d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const Date date = Date::from_ymd(y, m, d);
        // ASSERT stops at the first wrong day; one mistake in the calendar would otherwise be
        // reported for every day after it.
        ASSERT_EQ(date.days(), day) << y << "-" << m << "-" << d;
        // The text round trip runs only around the ends of the months, where a wrong month length
        // would show.
        if (d == 1 || d >= 28) {
            ASSERT_EQ(date.year(), y);
            ASSERT_EQ(Date::parse(date.text()), date) << date.text();
        }
        // True on the last day of a month only. In February 2023 that is day 28, and 29, 30 and 31
        // must then give the empty date; after a 31st the loop has nothing to do.
        if (d >= 28 && ymd == year_month_day{year{y} / month{static_cast<unsigned>(m)} / last}) {
            for (int beyond = d + 1; beyond <= 31; ++beyond) {
                ASSERT_TRUE(Date::from_ymd(y, m, beyond).empty()) << y << "-" << m;
            }
        }
    }
    // The days just outside the range on either side are refused, not wrapped or clamped.
    EXPECT_TRUE(Date::from_ymd(0, 12, 31).empty());
    EXPECT_TRUE(Date::from_ymd(10000, 1, 1).empty());
}

TEST(DateOrder, EmptyDateIsEarlierThanEveryDate) {
    Date empty;
    // The first day of the calendar must still be later than the empty date.
    Date old = Date::from_ymd(1, 1, 1);
    Date d = Date::parse("15.03.1990");
    EXPECT_LT(empty, old);
    EXPECT_LT(old, d);
    EXPECT_EQ(empty, Date::parse("31.02.2021"));
    // Two empty dates are equal, so neither comes before the other, as sorting requires.
    EXPECT_FALSE(empty < Date());
    EXPECT_GT(Date::parse("16.03.1990"), d);
}

TEST(DateArithmetic, DaysWeekdaysAndKeys) {
    Date d = Date::parse("28.02.2024");
    EXPECT_EQ(d.plus_days(1).text(), "29.02.2024");
    EXPECT_EQ(d.plus_days(2).text(), "01.03.2024");
    // 28 February is day 59 of the year (31 + 28), so going back 59 days lands on the last day of
    // the year before.
    EXPECT_EQ(d.plus_days(-59).text(), "31.12.2023");
    EXPECT_EQ(Date::parse("01.03.2024").days_since(d), 2);
    // Adding days to the empty date leaves it empty and does not produce a real one.
    EXPECT_EQ(Date().plus_days(3), Date());
    // 21.12.2026 is a Monday; 1 is Sunday.
    EXPECT_EQ(Date::parse("21.12.2026").weekday(), 2);
    EXPECT_EQ(Date::parse("20.12.2026").weekday(), 1);
    EXPECT_EQ(d.yyyymm(), "202402");
    EXPECT_EQ(d.yyyymmdd(), "20240228");
    EXPECT_EQ(Date::parse_yyyymmdd("19940701").text(), "01.07.1994");
    EXPECT_EQ(d.days_in_month(), 29);
    EXPECT_EQ(Date::parse("10.02.2100").days_in_month(), 28);
}

TEST(MonthArithmetic, StepsAcrossYears) {
    Month m(1993, 12);
    EXPECT_EQ(m.plus(1).yyyymm(), "199401");
    // Twelve months back keeps the month and changes the year; the thirteenth also steps from
    // December to November.
    EXPECT_EQ(m.plus(-12).mm_yyyy(), "12.1992");
    EXPECT_EQ(m.plus(-13).mm_yyyy(), "11.1992");
    // Counted in whole months: one year is 12, less one from August back to July, gives 11.
    EXPECT_EQ(Month(1994, 7).since(Month(1993, 8)), 11);
    EXPECT_EQ(Month::parse_yyyymm("198603"), Month(1986, 3));
    EXPECT_FALSE(Month::parse_yyyymm("198613"));
    EXPECT_EQ(Month::parse_mm_yyyy("07.1994"), Month(1994, 7));
    EXPECT_LT(Month(1993, 12), Month(1994, 1));
}

TEST(ManualClock, GivesTodayAndMovesOnlyWhenTold) {
    ManualClock clock(Date::parse("21.12.2026"));
    EXPECT_EQ(clock.today().text(), "21.12.2026");
    // A ManualClock built from a date alone starts at noon.
    EXPECT_DOUBLE_EQ(clock.seconds_of_day(), 12 * 3600.0);
    auto before = clock.monotonic();
    // Noon plus 13 hours is 01:00 of the next day, so the date must move on while the monotonic
    // time grows by the full 13 hours.
    clock.advance(std::chrono::hours(13));
    EXPECT_EQ(clock.today().text(), "22.12.2026");
    EXPECT_EQ(clock.monotonic() - before, std::chrono::hours(13));
}

}  // namespace
}  // namespace trq::platform
