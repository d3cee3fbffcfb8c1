#include "indices/selic.h"

#include <gtest/gtest.h>

#include "indices/index_fixture.h"

namespace trq::indices {
namespace {

using fixture::at;
using fixture::months;
using platform::Date;

IndexTable with_selic(Month first, std::initializer_list<double> variations) {
    IndexTable t = months(first, static_cast<int>(variations.size()));
    std::size_t i = 0;
    for (double v : variations) t[i++].set(Col::VAR_SELIC, v);
    return t;
}

TEST(AccumulateSelic, OnePlusTheSimpleSumOfTheMonthsAfter) {
    // 01/2021 .. 09/2021; target 08/2021.
    IndexTable t = with_selic(Month(2021, 1), {0.15, 0.13, 0.20, 0.21, 0.27, 0.31, 0.36, 0.43, 0.44});
    at(t, Month(2021, 9)).set(Col::SELIC, 77.0);   // left over from an older target
    EXPECT_EQ(accumulate_selic(t, Month(2021, 8)), 7);
    struct Case { int month; double selic; };
    const Case cases[] = {
        {7, 1.0},                              // T-1: 1 whatever its own Selic
        {6, 1.36},                             // 1 + VAR(07)
        {5, 1.67},                             // 1 + 0.36 + 0.31
        {1, 1 + 0.13 + 0.20 + 0.21 + 0.27 + 0.31 + 0.36},
        {8, 0.0},                              // T itself
        {9, 0.0},                              // after T, cleared
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(at(t, Month(2021, c.month))[Col::SELIC], c.selic) << c.month;
    EXPECT_EQ(at(t, Month(2021, 1))[Col::SELIC], 2.48);   // stored to 4 places, exactly
}

TEST(AccumulateSelic, AZeroMonthStopsTheWalkBeforeIt) {
    IndexTable t = with_selic(Month(2021, 1), {0.15, 0.13, 0.20, 0.21, 0.27, 0.0, 0.36, 0.43});
    EXPECT_EQ(accumulate_selic(t, Month(2021, 8)), 2);
    EXPECT_EQ(at(t, Month(2021, 7))[Col::SELIC], 1.0);
    EXPECT_EQ(at(t, Month(2021, 6))[Col::SELIC], 1.36);   // needs only the Selic of 07
    EXPECT_EQ(at(t, Month(2021, 5))[Col::SELIC], 0.0);    // would need the missing 06
    EXPECT_EQ(at(t, Month(2021, 1))[Col::SELIC], 0.0);
}

TEST(AccumulateSelic, NoMonthBefore1975GetsAValue) {
    IndexTable t = with_selic(Month(1974, 10), {1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 2.1});   // to 04/1975
    EXPECT_EQ(accumulate_selic(t, Month(1975, 4)), 3);
    EXPECT_EQ(at(t, Month(1975, 3))[Col::SELIC], 1.0);
    EXPECT_EQ(at(t, Month(1975, 2))[Col::SELIC], 3.0);   // 1 + 2.0
    EXPECT_EQ(at(t, Month(1975, 1))[Col::SELIC], 4.9);   // 1 + 2.0 + 1.9
    EXPECT_EQ(at(t, Month(1974, 12))[Col::SELIC], 0.0);
    // A target of 01/1975: its month before is in 1974, so nothing is valued.
    EXPECT_EQ(accumulate_selic(t, Month(1975, 1)), 0);
    EXPECT_EQ(at(t, Month(1974, 12))[Col::SELIC], 0.0);
}

TEST(AccumulateSelic, MissingTargetFirstMonthOrGapLeaveZeros) {
    IndexTable t = with_selic(Month(2021, 1), {0.15, 0.13, 0.20, 0.21});
    EXPECT_EQ(accumulate_selic(t, Month(2021, 1)), 0);   // no month before the target
    EXPECT_EQ(accumulate_selic(t, Month(2022, 1)), 0);   // target not in the table
    for (const auto& r : t) EXPECT_EQ(r[Col::SELIC], 0.0);
    t.erase(t.begin() + 2);                              // 03/2021 deleted
    EXPECT_EQ(accumulate_selic(t, Month(2021, 4)), 0);   // the month before T is missing
    EXPECT_EQ(accumulate_selic(t, Month(2021, 3)), 0);   // T missing
    t = with_selic(Month(2021, 1), {0.15, 0.13, 0.20, 0.21, 0.3});
    t.erase(t.begin() + 1);                              // 02/2021 deleted
    EXPECT_EQ(accumulate_selic(t, Month(2021, 5)), 2);   // 04 and 03; 01 would skip 02
    EXPECT_EQ(at(t, Month(2021, 1))[Col::SELIC], 0.0);
}

TEST(SelicLimit, MonthAfterTheLastSelicVariation) {
    IndexTable t = with_selic(Month(2021, 3), {0.2, 0.21, 0.27, 0.0, 0.0});
    EXPECT_EQ(selic_limit(t), Month(2021, 6));
    EXPECT_FALSE(selic_limit(with_selic(Month(2021, 3), {0.0, 0.0})));
}

TEST(ClampUpdateDate, ToTheLastDayOfTheSelicLimit) {
    struct Case { const char* update; std::optional<Month> limit; const char* expected; };
    const Case cases[] = {
        {"15.08.2021", Month(2021, 6), "30.06.2021"},   // last Selic in 05: day 30 of 06
        {"10.06.2021", Month(2021, 6), "10.06.2021"},   // within the limit month: kept
        {"31.05.2021", Month(2021, 6), "31.05.2021"},
        {"01.04.2024", Month(2024, 2), "29.02.2024"},
        {"01.04.2023", Month(2023, 2), "28.02.2023"},
        {"01.04.2100", Month(2100, 2), "28.02.2100"},   // true calendar
        {"01.01.2022", Month(2021, 12), "31.12.2021"},
        {"15.08.2021", std::nullopt, "15.08.2021"},      // no Selic at all: nothing to clamp to
    };
    for (const auto& c : cases)
        EXPECT_EQ(clamp_update_date(Date::parse(c.update), c.limit).text(), c.expected) << c.update;
    EXPECT_TRUE(clamp_update_date(Date(), Month(2021, 6)).empty());
}

// 12/1995 .. 12/1998; VAR_J_FED = 1.5 + (k % 5) x 0.1 for k = 0 (01/1996) .. 33 (10/1998),
// zero from 11/1998; base 1.23456789. Expected values from Python decimal.
IndexTable selic_fixture() {
    IndexTable t = months(Month(1995, 12), 37);
    for (auto& r : t) r.set(Col::IND_J_FED, 77.7);
    at(t, Month(1995, 12)).set(Col::VAR_J_FED, 9.9);
    at(t, Month(1996, 1)).set(Col::IND_J_FED, 1.23456789);
    for (int k = 0; k < 34; ++k) at(t, Month(1996, 1).plus(k)).set(Col::VAR_J_FED, 1.5 + (k % 5) * 0.1);
    return t;
}

TEST(RebuildSelic, SimpleAndCompoundWithTheRoundingSwitchAt091998) {
    struct Case { Month m; double simple; double compound; };
    const Case cases[] = {
        {Month(1995, 12), 77.7, 77.7},               // before the Selic: untouched
        {Month(1996, 1), 1.23456789, 1.23456789},    // the base
        {Month(1996, 2), 1.25308641, 1.2531},
        {Month(1997, 1), 1.48271604, 1.5069},
        {Month(1998, 8), 1.88271603, 2.0778},        // 4 decimals up to 08/1998
        {Month(1998, 9), 1.90246912, 2.11101208},    // 8 from 09/1998
        {Month(1998, 11), 1.94567899, 2.18554347},   // after the last positive variation
        {Month(1998, 12), 77.7, 77.7},               // beyond the walk: untouched
    };
    for (SelicMode mode : {SelicMode::Simple, SelicMode::Compound}) {
        IndexTable t = selic_fixture();
        SelicRebuild first = rebuild_selic(t, mode);
        EXPECT_TRUE(first.changed);
        EXPECT_EQ(first.last, find_month(t, Month(1998, 11)));
        for (const auto& c : cases)
            EXPECT_EQ(at(t, c.m)[Col::IND_J_FED], mode == SelicMode::Simple ? c.simple : c.compound)
                << c.m.mm_yyyy() << (mode == SelicMode::Simple ? " simples" : " composta");
        IndexTable once = t;
        EXPECT_FALSE(rebuild_selic(t, mode).changed);
        EXPECT_EQ(t, once);
    }
}

TEST(RebuildSelic, MissingStartChangesNothing) {
    IndexTable t = selic_fixture();
    t.erase(t.begin() + 1);   // 01/1996
    IndexTable before = t;
    SelicRebuild r = rebuild_selic(t, SelicMode::Simple);
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.last);
    EXPECT_EQ(t, before);
}

}  // namespace
}  // namespace trq::indices
