// The Selic accumulation that every Selic calculation runs first, on a small table file.
#include <gtest/gtest.h>

#include <vector>

#include "index_program.h"
#include "indices/ui/index_routines.h"

namespace trq {
namespace {

using indices::Col;
using indices::IndexTable;
using indices::MonthRow;
using platform::Month;
using testing::IndexProgram;

// Consecutive months from `first` with these Selic variations, and a stale SELIC left by
// an earlier accumulation on every month.
IndexTable selic_months(Month first, const std::vector<double>& selic) {
    IndexTable t;
    for (std::size_t i = 0; i < selic.size(); ++i) {
        t.emplace_back(first.plus(static_cast<int>(i)));
        t.back().set(Col::VAR_SELIC, selic[i]);
        t.back().set(Col::SELIC, 9.0);
    }
    return t;
}

// SELIC(T-1) = 1 and, going back, 1 + the sum of VAR_SELIC of the months after up to T-1.
TEST(SelicAccumulation, SumsBackFromTheMonthBeforeTheTarget) {
    struct Case {
        const char* what;
        Month first;
        std::vector<double> selic;
        const char* target;
        std::vector<double> expected;   // SELIC of each month afterwards
        int valued;
    };
    const Case cases[] = {
        // 04 = 1; 03 = 1 + 0.28; 02 = 1.28 + 0.34; 01 = 1.62 + 0.29. T and later: 0.
        {"date target", Month(2020, 1), {0.38, 0.29, 0.34, 0.28, 0.24, 0.21}, "15.05.2020",
         {1.91, 1.62, 1.28, 1.0, 0.0, 0.0}, 4},
        {"month target, as the comparative update gives it", Month(2020, 1), {0.38, 0.29, 0.34, 0.28, 0.24, 0.21},
         "05.2020", {1.91, 1.62, 1.28, 1.0, 0.0, 0.0}, 4},
        // VAR_SELIC of 03/2020 is 0: 02/2020 would miss a month, so the walk stops at 03.
        {"a zero month inside", Month(2020, 1), {0.38, 0.29, 0.0, 0.28, 0.24, 0.21}, "15.05.2020",
         {0.0, 0.0, 1.28, 1.0, 0.0, 0.0}, 2},
        // T-1's own variation does not count, even when it is 0.
        {"zero in the month before the target", Month(2020, 1), {0.38, 0.29, 0.34, 0.0, 0.24, 0.21}, "01.05.2020",
         {0.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 1},
        // 02/1975 = 1; 01/1975 = 1 + 1.25 (the Selic of 02/1975); no month of 1974 gets a value.
        {"the 1975 stop", Month(1974, 10), {2.0, 2.0, 2.0, 1.5, 1.25, 3.0}, "10.03.1975",
         {0.0, 0.0, 0.0, 2.25, 1.0, 0.0}, 2},
        {"T-1 in 1974", Month(1974, 10), {2.0, 2.0, 2.0, 1.5, 1.25, 3.0}, "01.01.1975",
         {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 0},
        {"target missing from the table", Month(2020, 1), {0.38, 0.29, 0.34, 0.28, 0.24, 0.21}, "01.08.2020",
         {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 0},
        {"target that is no date", Month(2020, 1), {0.38, 0.29, 0.34, 0.28, 0.24, 0.21}, "  .  .    ",
         {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IndexProgram f;
        f.open_tables(selic_months(c.first, c.selic));
        f.db.select(5);
        accumulate_selic(f.prg, c.target, false);
        EXPECT_EQ(f.db.selected(), 1) << "work area 1 is left selected";
        const IndexTable t = f.read_back();
        ASSERT_EQ(t.size(), c.expected.size());
        for (std::size_t i = 0; i < t.size(); ++i)
            EXPECT_EQ(t[i][Col::SELIC], c.expected[i]) << t[i].month.mm_yyyy();
        EXPECT_EQ(f.pub.CONT_SEL, c.valued);
    }
}

TEST(SelicAccumulation, TheFileHoldsTheWalkAndTheVariablesTellOfIt) {
    IndexProgram f;
    f.open_tables(selic_months(Month(2020, 1), {0.38, 0.29, 0.34, 0.28, 0.24, 0.21}));
    f.pub.APRES = "N";
    accumulate_selic(f.prg, "15.05.2020", true);
    EXPECT_TRUE(f.showed(" Ajustando a Tabela Selic para o vencimento 15.05.2020 "));
    EXPECT_EQ(f.pub.ACUM, 1.91);
    EXPECT_EQ(f.pub.MVAR_SELIC, 0.29) << "the last variation summed, that of 02/2020";
    EXPECT_EQ(f.pub.MPOS, "202005");
    auto stored = f.read_with_python();
    EXPECT_EQ(stored["202001"]["SELIC"], "1.9100");
    EXPECT_EQ(stored["202004"]["SELIC"], "1.0000");
    EXPECT_EQ(stored["202005"]["SELIC"], "0.0000");
    EXPECT_EQ(stored["202006"]["SELIC"], "0.0000") << "the stale value is gone";
    EXPECT_EQ(stored["202001"]["VAR_SELIC"], "0.3800") << "the variations are left alone";

    // A second accumulation for another target starts from zero everywhere.
    accumulate_selic(f.prg, "03.2020", false);
    const IndexTable t = f.read_back();
    const double expected[] = {1.29, 1.0, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i][Col::SELIC], expected[i]) << i;
}

// MDK is the month after the last Selic variation; an update date in a later month
// becomes the last day of month MDK.
TEST(SelicAccumulation, UpdateDateClampedToTheSelicMonths) {
    struct Case { const char* mdk; const char* update; const char* clamped; };
    const Case cases[] = {
        {"06.2020", "15.09.2020", "30.06.2020"},   // last variation in 05: three months later -> 30.06
        {"06.2020", "30.06.2020", "30.06.2020"},   // within: unchanged
        {"06.2020", "01.06.2020", "01.06.2020"},
        {"06.2020", "10.03.2019", "10.03.2019"},
        {"02.2021", "01.03.2021", "28.02.2021"},
        {"02.2020", "01.04.2020", "29.02.2020"},
        {"12.2020", "05.01.2021", "31.12.2020"},
        {"02.2100", "01.03.2100", "28.02.2100"},   // 2100 is no leap year
        {"", "15.09.2020", "15.09.2020"},          // no Selic month at all
        {"06.2020", "  .  .    ", "  .  .    "},   // no date
    };
    for (const auto& c : cases) {
        IndexProgram f;
        f.pub.MD('K') = c.mdk;
        f.pub.MDATA2 = c.update;
        clamp_update_date_to_selic(f.prg);
        EXPECT_EQ(f.pub.MDATA2, c.clamped) << c.mdk << " " << c.update;
    }
}

}  // namespace
}  // namespace trq
