#include "worksheet/month_walk.h"

#include <gtest/gtest.h>

#include "shared/calendar.h"

namespace trq::worksheet {
namespace {

Date d(const char* text) { return Date::parse(text); }

// One month later through the calendar's text rule, so the references below do not lean
// on the code under test.
Date later(const Date& x) { return Date::parse(next_month(x.text())); }

// The walks exactly as the rules state them, step by step.
LateWalk reference_late(const Date& real_due, const Date& update) {
    LateWalk w;
    Date x = real_due.plus_days(1);
    do {
        w.updated_to = x.plus_days(-1);
        x = later(x);
        ++w.steps;
    } while (!(x > update.plus_days(1)));
    return w;
}

InterestWalk reference_interest(const Date& start, const Date& update) {
    InterestWalk w;
    if (start.empty()) return w;
    const bool shifted = start.day() >= 28;
    Date x = shifted ? start.plus_days(-10) : start;
    const Date limit = shifted ? update.plus_days(-10) : update;
    const Date cutoff = shifted ? d("22.01.2003") : d("01.02.2003");
    if (!(x < limit)) return w;
    do {
        x = later(x);
        ++w.steps;
        if (x < cutoff && !(x > limit)) ++w.half;
    } while (!(x > limit));
    return w;
}

TEST(WalkLate, DueDays28To31) {
    // Each sequence written out by hand: the real due date, then one month later than the
    // day after each date, less one day, while not after the update date.
    struct Case { const char* due; const char* update; int steps; const char* updated_to; };
    const Case cases[] = {
        {"31.01.2021", "31.05.2021", 5, "31.05.2021"},   // 31.01, 28.02, 31.03, 30.04, 31.05
        {"30.01.2021", "31.03.2021", 2, "02.03.2021"},   // 30.01, 02.03 (31.01 + 31 = 03.03, less 1)
        {"29.01.2021", "31.03.2021", 2, "01.03.2021"},   // 29.01, 01.03 (30.01 + 31 = 02.03, less 1)
        {"28.01.2021", "31.03.2021", 3, "31.03.2021"},   // 28.01, 28.02 (29.01 + 31 = 01.03), 31.03
        {"31.01.2021", "31.03.2021", 3, "31.03.2021"},   // 31.01, 28.02, 31.03
        {"29.01.2021", "28.02.2021", 1, "29.01.2021"},   // 01.03 is after 28.02: January only
        {"31.01.2021", "02.03.2021", 2, "28.02.2021"},
        {"31.01.2020", "31.03.2020", 3, "31.03.2020"},   // 31.01, 29.02, 31.03 (2020 is leap)
        {"30.01.2020", "31.03.2020", 2, "01.03.2020"},   // 31.01 + 31 = 02.03.2020, less 1
        {"15.03.2019", "20.05.2021", 27, "15.05.2021"},
        {"14.03.2021", "15.03.2021", 1, "14.03.2021"},
    };
    for (const auto& c : cases) {
        const LateWalk w = walk_late(d(c.due), d(c.update));
        EXPECT_EQ(w.steps, c.steps) << c.due << " " << c.update;
        EXPECT_EQ(w.updated_to.text(), c.updated_to) << c.due << " " << c.update;
    }
}

TEST(WalkInterest, StartDatesAndTheHalfPercentMonths) {
    struct Case { const char* start; const char* update; int steps; int half; };
    const Case cases[] = {
        {"10.01.2002", "10.03.2003", 15, 12},   // 10.02.2002 .. 10.03.2003 within, 10.04.2003 passes;
                                                // 10.02.2002 .. 10.01.2003 land before 01.02.2003
        {"10.01.2002", "10.03.2002", 3, 2},
        {"20.12.2002", "20.04.2003", 5, 1},     // only 20.01.2003 lands before 01.02.2003
        {"10.01.2003", "10.06.2003", 6, 0},     // 10.02.2003 is not before 01.02.2003
        {"31.12.2002", "31.03.2003", 4, 1},     // shifted: 21.12.2002 against 21.03.2003; 21.01 < 22.01.2003
        {"30.01.2021", "01.03.2021", 1, 0},     // shifted: 20.01 against 19.02: 20.02 passes at once
        {"30.01.2021", "02.03.2021", 2, 0},     // 20.02 reaches 20.02, 20.03 passes
        {"28.02.2021", "28.03.2021", 2, 0},     // shifted: 18.02 against 18.03
        {"15.03.2021", "15.03.2021", 0, 0},     // not before the limit: no step
        {"16.03.2021", "15.03.2021", 0, 0},
        {"  .  .    ", "15.03.2021", 0, 0},
    };
    for (const auto& c : cases) {
        const InterestWalk w = walk_interest(d(c.start), d(c.update));
        EXPECT_EQ(w.steps, c.steps) << c.start << " " << c.update;
        EXPECT_EQ(w.half, c.half) << c.start << " " << c.update;
    }
}

// The walks jump over the months once the day settles; they must agree with the step by
// step rule for every due day, around leap Februaries, across 2003, and where the rule's
// 29-day February of 1900 and 2100 is not the calendar's.
TEST(Walks, AgreeWithTheStepByStepRule) {
    // 40 due days from each: the ends of December and January into February, leap or not.
    const char* firsts[] = {"25.12.2019", "25.01.2020", "25.01.2021", "15.12.2002", "20.01.2100", "20.01.1900", "25.12.2099"};
    const int offsets[] = {1, 2, 3, 27, 28, 29, 30, 31, 32, 58, 59, 60, 61, 62, 89, 90, 92, 364, 365, 366, 400, 1500};
    int compared = 0;
    for (const char* first : firsts) {
        for (int day = 0; day < 40; ++day) {
            const Date due = d(first).plus_days(day);
            for (int off : offsets) {
                const Date update = due.plus_days(off);
                const LateWalk got = walk_late(due, update), want = reference_late(due, update);
                ASSERT_EQ(got.steps, want.steps) << due.text() << " " << update.text();
                ASSERT_EQ(got.updated_to, want.updated_to) << due.text() << " " << update.text();
                const InterestWalk gi = walk_interest(due, update), wi = reference_interest(due, update);
                ASSERT_EQ(gi.steps, wi.steps) << due.text() << " " << update.text();
                ASSERT_EQ(gi.half, wi.half) << due.text() << " " << update.text();
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 7 * 40 * 22);
}

TEST(OneMonthLater, AddsTheDaysOfItsOwnMonth) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"15.01.2021", "15.02.2021"}, {"29.01.2021", "01.03.2021"}, {"31.01.2020", "02.03.2020"},
        {"31.03.2021", "01.05.2021"}, {"28.02.2100", "29.03.2100"},
    };
    for (const auto& c : cases) EXPECT_EQ(one_month_later(d(c.in)).text(), c.out) << c.in;
    EXPECT_TRUE(one_month_later(Date{}).empty());
}

}  // namespace
}  // namespace trq::worksheet
