/*
 * Checks the calendar rules by cases worked out beforehand: stepping a date on by a month, finding
 * the currency in force on each side of a reform, and the length of a month.
 */
#include "shared/calendar.h"

#include <gtest/gtest.h>

#include "reform_cases.h"

namespace trq {
namespace {

// Adding days instead of raising the month lets late dates skip one: 29.01.2021 + 31 days is
// 01.03.2021. An impossible month gives ten blanks, an impossible day the empty date with its
// dots.
TEST(NextMonth, AddsTheDaysOfTheDatesOwnMonth) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"15.01.2021", "15.02.2021"}, {"28.02.2021", "28.03.2021"}, {"29.01.2021", "01.03.2021"},
        {"31.01.2021", "03.03.2021"}, {"31.03.2021", "01.05.2021"}, {"31.01.2020", "02.03.2020"},
        {"28.02.2024", "28.03.2024"}, {"28.02.2100", "29.03.2100"}, {"30.04.2021", "30.05.2021"},
        {"31.12.2021", "31.01.2022"}, {"29.02.2000", "29.03.2000"}, {"31.05.1994", "01.07.1994"},
        {"15.13.2021", "          "}, {"  .  .    ", "          "}, {"31.02.2021", "  .  .    "},
    };
    for (const auto& c : cases) EXPECT_EQ(next_month(c.in), c.out) << c.in;
}

TEST(CurrencyOn, BothSidesOfEveryReform) {
    for (const auto& c : testing::kReformCases) {
        auto cur = currency_on(c.date);
        ASSERT_TRUE(cur) << c.date;
        EXPECT_EQ(cur->name, c.name) << c.date;
        EXPECT_EQ(cur->symbol, c.symbol) << c.date;
    }
    for (const char* none : testing::kNoCurrencyDates) EXPECT_FALSE(currency_on(none)) << none;
}

// February 2100 has 29 days here because only the year's last two digits, 00, are tested.
TEST(MonthDays, TwoDigitYearRuleForFebruary) {
    EXPECT_EQ(month_days(2, 2024), 29);
    EXPECT_EQ(month_days(2, 2100), 29);
    EXPECT_EQ(month_days(2, 2023), 28);
    EXPECT_EQ(month_days(4, 2023), 30);
    EXPECT_EQ(month_days(12, 2023), 31);
}

}  // namespace
}  // namespace trq
