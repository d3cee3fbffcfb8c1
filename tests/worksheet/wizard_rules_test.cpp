// The wizard's rules without the screen: number completion and choice, the update date,
// the due dates of a batch series.
#include "worksheet/wizard_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace trq::worksheet {
namespace {

using platform::Date;

Date d(std::string_view s) { return Date::parse(s); }

TEST(WorksheetNumber, YearPartIsCompleted) {
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"0012-  ", "0012-25"}, {"0012-5 ", "0012-50"}, {"0012- 5", "0012-05"},
        {"0012-24", "0012-24"}, {"    -  ", "    -25"},
    };
    for (const Case& c : cases) EXPECT_EQ(complete_year(c.typed, 2025), c.expected) << c.typed;
}

TEST(WorksheetNumber, PartlyTypedAndWanted) {
    struct Case {
        const char* number;
        bool partly, wanted;
    } cases[] = {
        {"12  -25", true, false}, {"0012-25", false, false}, {"    -25", false, true},
        {"0000-25", false, true}, {" 1  -25", true, false},  {"9999-25", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(number_partly_typed(c.number), c.partly) << c.number;
        EXPECT_EQ(number_wanted(c.number), c.wanted) << c.number;
    }
}

TEST(WorksheetNumber, FirstFreeNumberFillsGapsAndStopsAt9999) {
    struct Case {
        std::set<std::string> taken;
        std::optional<std::string> expected;
    } cases[] = {
        {{"0001-25", "0002-25"}, "0003-25"},
        {{"0001-25", "0003-25"}, "0002-25"},
        {{"0001-24", "0002-24"}, "0001-25"},
        {{}, "0001-25"},
    };
    for (const Case& c : cases) {
        auto taken = [&](std::string_view n) { return c.taken.contains(std::string(n)); };
        EXPECT_EQ(first_free_number(2025, taken), c.expected);
    }
    EXPECT_EQ(first_free_number(2025, [](std::string_view n) { return n != "9999-25"; }), "9999-25");
    EXPECT_EQ(first_free_number(2025, [](std::string_view) { return true; }), std::nullopt);
}

TEST(UpdateDate, WindowsAndCoverageClamp) {
    struct Case {
        const char* typed;
        const char* last_covered;
        const char* expected;
        bool windowed, clamped;
    } cases[] = {
        {"20.01.1989", "31.12.2030", "15.01.1989", true, false},
        {"15.02.1989", "31.12.2030", "15.02.1989", false, false},
        {"15.01.1989", "31.12.2030", "15.01.1989", false, false},
        {"01.03.1967", "31.12.2030", "12.02.1967", true, false},
        {"20.12.1967", "31.12.2030", "20.12.1967", false, false},
        {"15.12.1964", "31.12.2030", "30.11.1964", true, false},
        {"01.06.1970", "31.12.2030", "14.05.1970", true, false},
        {"01.09.1984", "31.12.2030", "14.08.1984", true, false},
        {"01.03.1986", "31.12.2030", "27.02.1986", true, false},
        {"01.04.1990", "31.12.2030", "15.03.1990", true, false},
        {"15.08.1993", "31.12.2030", "31.07.1993", true, false},
        {"29.07.1994", "31.12.2030", "30.06.1994", true, false},
        {"30.07.1994", "31.12.2030", "30.07.1994", false, false},
        {"31.12.2026", "31.10.2026", "31.10.2026", false, true},
        {"20.01.1989", "31.12.1988", "31.12.1988", true, true},
    };
    for (const Case& c : cases) {
        const UpdateDate u = adjust_update_date(d(c.typed), d(c.last_covered));
        EXPECT_EQ(u.date.text(), c.expected) << c.typed;
        EXPECT_EQ(u.windowed, c.windowed) << c.typed;
        EXPECT_EQ(u.clamped, c.clamped) << c.typed;
    }
}

TEST(Series, BoundsDayRules) {
    struct Case {
        SeriesMode mode;
        const char *first, *last, *first_out, *last_out;
        bool matched, first_end, last_end;
    } cases[] = {
        {SeriesMode::FixedMonthly, "10.01.2021", "25.06.2021", "10.01.2021", "10.06.2021", true, false, false},
        {SeriesMode::Wage, "30.01.2021", "30.03.2021", "31.01.2021", "31.03.2021", false, true, true},
        {SeriesMode::Wage, "30.01.2021", "15.03.2021", "31.01.2021", "15.03.2021", false, true, false},
        {SeriesMode::Wage, "15.03.2020", "15.05.2021", "15.03.2020", "15.05.2021", false, false, false},
        {SeriesMode::FixedDaily, "01.02.2021", "05.02.2021", "01.02.2021", "05.02.2021", false, false, false},
        {SeriesMode::FixedMonthly, "30.01.2021", "30.03.2021", "30.01.2021", "30.03.2021", false, false, false},
    };
    for (const Case& c : cases) {
        const SeriesBounds b = series_bounds(c.mode, d(c.first), d(c.last));
        EXPECT_EQ(b.first.text(), c.first_out) << c.first;
        EXPECT_EQ(b.last.text(), c.last_out) << c.first;
        EXPECT_EQ(b.last_day_matched, c.matched) << c.first;
        EXPECT_EQ(b.first_to_month_end, c.first_end) << c.first;
        EXPECT_EQ(b.last_to_month_end, c.last_end) << c.first;
    }
}

std::vector<std::string> texts(const std::vector<SeriesRecord>& rs) {
    std::vector<std::string> out;
    for (const SeriesRecord& r : rs) out.push_back(r.due.text() + (r.twelfths ? "/" + std::to_string(r.twelfths) : ""));
    return out;
}

TEST(Series, DueDates) {
    struct Case {
        SeriesMode mode;
        const char *first, *last;
        bool thirteenth;
        std::vector<std::string> expected;
    } cases[] = {
        // Day 31 kept, cut to 28 in February.
        {SeriesMode::Wage, "31.01.2021", "31.03.2021", false, {"31.01.2021", "28.02.2021", "31.03.2021"}},
        // A wage series on day 28 or later runs on the months' last days (its first and
        // last dates were moved there).
        {SeriesMode::Wage, "30.04.2021", "31.07.2021", false, {"30.04.2021", "31.05.2021", "30.06.2021", "31.07.2021"}},
        {SeriesMode::Wage, "28.02.2021", "31.05.2021", false, {"28.02.2021", "31.03.2021", "30.04.2021", "31.05.2021"}},
        {SeriesMode::Wage, "30.11.2020", "31.01.2021", true,
         {"30.11.2020", "31.12.2020", "31.12.2020/2", "31.01.2021", "31.01.2021/1"}},
        // Day 30 from January: February present, on its last day.
        {SeriesMode::FixedMonthly, "30.01.2021", "30.03.2021", false, {"30.01.2021", "28.02.2021", "30.03.2021"}},
        {SeriesMode::FixedMonthly, "30.01.2020", "29.03.2020", false, {"30.01.2020", "29.02.2020"}},
        {SeriesMode::FixedMonthly, "10.01.2021", "10.06.2021", false,
         {"10.01.2021", "10.02.2021", "10.03.2021", "10.04.2021", "10.05.2021", "10.06.2021"}},
        {SeriesMode::FixedDaily, "01.02.2021", "05.02.2021", false,
         {"01.02.2021", "02.02.2021", "03.02.2021", "04.02.2021", "05.02.2021"}},
        {SeriesMode::FixedDaily, "28.02.2021", "01.03.2021", false, {"28.02.2021", "01.03.2021"}},
        // 13th salary: 10/12 in December 2020, the final year January-May 5/12.
        {SeriesMode::Wage, "15.03.2020", "15.05.2021", true,
         {"15.03.2020", "15.04.2020", "15.05.2020", "15.06.2020", "15.07.2020", "15.08.2020", "15.09.2020",
          "15.10.2020", "15.11.2020", "15.12.2020", "15.12.2020/10", "15.01.2021", "15.02.2021", "15.03.2021",
          "15.04.2021", "15.05.2021", "15.05.2021/5"}},
        // One year only: the months covered, March-August, 6/12.
        {SeriesMode::Wage, "15.03.2020", "15.08.2020", true,
         {"15.03.2020", "15.04.2020", "15.05.2020", "15.06.2020", "15.07.2020", "15.08.2020", "15.08.2020/6"}},
        // The last date before the series' day of its month: the final 13th follows the
        // last record made, May, and counts January-May.
        {SeriesMode::Wage, "15.03.2020", "10.06.2021", true,
         {"15.03.2020", "15.04.2020", "15.05.2020", "15.06.2020", "15.07.2020", "15.08.2020", "15.09.2020",
          "15.10.2020", "15.11.2020", "15.12.2020", "15.12.2020/10", "15.01.2021", "15.02.2021", "15.03.2021",
          "15.04.2021", "15.05.2021", "15.05.2021/5"}},
        // Likewise within one year, stopping short of December: March-November, 9/12.
        {SeriesMode::Wage, "15.03.2020", "10.12.2020", true,
         {"15.03.2020", "15.04.2020", "15.05.2020", "15.06.2020", "15.07.2020", "15.08.2020", "15.09.2020",
          "15.10.2020", "15.11.2020", "15.11.2020/9"}},
        // Ends in December: that December's 13th is the last one.
        {SeriesMode::Wage, "15.11.2020", "15.12.2021", true,
         {"15.11.2020", "15.12.2020", "15.12.2020/2", "15.01.2021", "15.02.2021", "15.03.2021", "15.04.2021",
          "15.05.2021", "15.06.2021", "15.07.2021", "15.08.2021", "15.09.2021", "15.10.2021", "15.11.2021",
          "15.12.2021", "15.12.2021/12"}},
        // The fixed modes have no 13th salary.
        {SeriesMode::FixedMonthly, "15.11.2020", "15.01.2021", true, {"15.11.2020", "15.12.2020", "15.01.2021"}},
        {SeriesMode::Wage, "15.03.2021", "15.01.2021", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(series_dates(c.mode, d(c.first), d(c.last), c.thirteenth)), c.expected) << c.first;
}

}  // namespace
}  // namespace trq::worksheet
