// ATU_TAB at start-up over the fixture index table: which tables are carried on, how far,
// with what, and what stays as it was.
#include <gtest/gtest.h>

#include <optional>

#include "exclusive/ui/exclusive_routines.h"
#include "excl_program.h"
#include "indices/index_table.h"
#include "shared/index_choice.h"

namespace trq {
namespace {

using indices::Col;
using platform::Month;
using testing::Cell;
using testing::ExclProgram;
using testing::ExclRow;

// The month must exist in t, as the result of find_month is not checked. A table with an erased
// month must not be asked for it.
const indices::MonthRow& row_of(const indices::IndexTable& t, Month m) { return t.at(*indices::find_month(t, m)); }

// Table n named `name` on `named` months up to `open` (excluded), each with the fixture's
// IGP-DI index as its coefficient, and `open` holding only its coefficient.
std::vector<ExclRow> composed(const indices::IndexTable& official, int n, const char* name, Month open, int named,
                              double open_coef = 0.0) {
    std::vector<ExclRow> rows;
    // Gives named + 1 records in ascending order. With open 03/2024 and named 3 these are 12/2023,
    // 01/2024 and 02/2024 with names, then 03/2024 without one.
    for (int k = named; k >= 0; --k) {
        const Month m = open.plus(-k);
        ExclRow r{m, {}, false};
        // An open_coef of 0 means the fixture's own INDICE2; any other value replaces it, on the
        // open month only. The coefficient is INDICE2 whatever the name, which does no harm since
        // the extension chains on from the open month.
        const double c = k == 0 && open_coef != 0.0 ? open_coef : row_of(official, m)[Col::INDICE2];
        r.t[static_cast<std::size_t>(n - 1)] = {k == 0 ? 0.0 : row_of(official, m)[Col::MENS_IGP], c, k == 0 ? "" : name};
        rows.push_back(r);
    }
    return rows;
}

// PESQIND runs before ATU_TAB on the same Program, and they share its public variables. The
// routines are called directly, not through ExclProgram::run, so no script is checked here.
void start_up(ExclProgram& f) {
    PESQIND(f.prg);
    ATU_TAB(f.prg);
}

// Which variation the extended months must show: the fixture's MENS_IGP, zero, or MENS_TR plus
// 0,50. The last gives 0,5 for the months of 2024 onwards, where MENS_TR is 0.
enum class Taken { IgpDi, Zero, TrPlusHalf };

// Every case works on table 3. An extension fills the old open month with a variation and a name,
// goes on month by month, and leaves a new open month: from 03/2024 with IGP-DI known to 06/2024,
// the months 03, 04 and 05 are named and 06 is open. The stored name may differ from the old one,
// as with TRABALHO, which goes on as TR.
TEST(Extension, FollowsTheSeriesOfTheLastNamedMonth) {
    struct Case {
        const char* what;
        Month igp_last;
        std::optional<Month> missing;   // a month the index table lacks
        const char* name;
        Month open;
        int named;
        std::optional<Month> new_open;  // nothing: the table is not extended
        const char* stored;             // name stored on the extended months
        Taken taken;
    };
    const Case cases[] = {
        {"IGP-DI to its last month", {2024, 6}, {}, "IGP-DI/FGV", {2024, 3}, 3, Month(2024, 6), "IGP-DI/FGV", Taken::IgpDi},
        {"the open month missing from the index table", {2024, 6}, Month(2024, 3), "IGP-DI/FGV", {2024, 3}, 3, {}, "",
         Taken::IgpDi},
        {"TR with zero variations while BTN_TR has values", {2026, 9}, {}, "TR", {2024, 1}, 3, Month(2026, 11), "TR",
         Taken::Zero},
        {"an own name JAM-6: TR plus 0,50", {2026, 9}, {}, "JAM-6", {2024, 1}, 3, Month(2026, 11), "JAM-6",
         Taken::TrPlusHalf},
        {"an own name beginning with TR goes on as TR", {2026, 9}, {}, "TRABALHO", {2024, 1}, 3, Month(2026, 11), "TR",
         Taken::Zero},
        {"UFIR is not extended", {2026, 9}, {}, "UFIR", {2024, 1}, 3, {}, "", Taken::Zero},
        {"IPC/IBGE is not extended", {2026, 9}, {}, "IPC/IBGE", {2024, 1}, 3, {}, "", Taken::Zero},
        {"an own name is not extended", {2026, 9}, {}, "MEU INDICE", {2024, 1}, 3, {}, "", Taken::Zero},
        {"two months before the open month are not enough", {2024, 6}, {}, "IGP-DI/FGV", {2024, 3}, 2, {}, "",
         Taken::IgpDi},
        {"across June 1994", {1994, 10}, {}, "IGP-DI/FGV", {1994, 6}, 3, Month(1994, 10), "IGP-DI/FGV", Taken::IgpDi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto official = testing::official_fixture(c.igp_last);
        // The records come from a complete fixture of their own, because the month erased on the
        // next line may be the open month, and composed needs its row.
        const auto rows = composed(testing::official_fixture(c.igp_last), 3, c.name, c.open, c.named);
        if (c.missing) official.erase(official.begin() + static_cast<long>(*indices::find_month(official, *c.missing)));
        ExclProgram f(official, rows);
        const auto before = f.rows();
        start_up(f);
        if (!c.new_open) {
            const auto after = f.rows();
            // A fatal check, because the loop below indexes both lists by the same position.
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].t[2], before[i].t[2]);
            continue;
        }
        // The chain starts from the coefficient read back for the old open month, and the loop
        // adds a variation and a name to it.
        double coef = f.cell(3, c.open).ind;
        for (Month m = c.open; m < *c.new_open; m = m.plus(1)) {
            const auto& r = row_of(official, m);
            const double v = c.taken == Taken::IgpDi ? r[Col::MENS_IGP]
                             : c.taken == Taken::Zero ? 0.0
                                                      : r[Col::MENS_TR] + 0.5;
            const Cell got = f.cell(3, m);
            EXPECT_DOUBLE_EQ(got.var, v) << m.mm_yyyy();
            EXPECT_EQ(got.des, c.stored) << m.mm_yyyy();
            EXPECT_DOUBLE_EQ(got.ind, coef) << m.mm_yyyy();
            // The next coefficient by hand: 4 decimals, and the real's 2750 on leaving 06/1994.
            coef = platform::round_to(coef * (1.0 + v / 100.0), 4);
            if (m == Month(1994, 6)) coef = platform::round_to(coef / 2750.0, 4);
        }
        EXPECT_EQ(f.cell(3, *c.new_open), (Cell{0.0, coef, ""})) << "the new open month";
        EXPECT_FALSE(f.has_month(c.new_open->plus(1)));
        if (c.taken == Taken::IgpDi) {
            // For IGP-DI the chain computed by hand must also land on the published index. The
            // other series have no such column to meet, as their coefficients started from
            // INDICE2.
            EXPECT_DOUBLE_EQ(coef, row_of(official, *c.new_open)[Col::INDICE2]);
        }
    }
}

// Isolates the currency change: 06/1994 is the open month, and publication to 08/1994 lets the
// extension pass through it, so the division shows in the coefficient of 07/1994.
TEST(Extension, JuneNinetyFourDividesByTwoThousandSevenHundredFifty) {
    const auto official = testing::official_fixture(Month(1994, 8));
    ExclProgram f(official, composed(official, 1, "IGP-DI/FGV", Month(1994, 6), 3));
    start_up(f);
    // 2.750.000 x (1 + 0,25 / 100) = 2.756.875; / 2750 = 1002,5.
    EXPECT_DOUBLE_EQ(f.cell(1, Month(1994, 7)).ind, 1002.5);
}

// The smallest history that is carried on; the case with two months above is the other side of
// that limit. It also checks the public variables: MD('R') must give the new open month, and the
// name is padded to 12 characters.
TEST(Extension, ThreeNamedMonthsAreEnough) {
    const auto official = testing::official_fixture(Month(2024, 6));
    ExclProgram f(official, composed(official, 2, "IGP-DI/FGV", Month(2024, 3), 3));
    start_up(f);
    EXPECT_EQ(f.cell(2, Month(2024, 3)).des, "IGP-DI/FGV");
    EXPECT_EQ(f.pub.MD('R'), "06.2024") << "the coverage scan ran again";
    EXPECT_EQ(f.pub.NOM_IND2, "IGP-DI/FGV  ");
}

TEST(Extension, PacksTheDeletedMonthsAndKeepsTheLaterCoefficients) {
    const auto official = testing::official_fixture(Month(2024, 6));
    // Four named months, so that three are still there once 12/2023 is deleted.
    auto rows = composed(official, 1, "IGP-DI/FGV", Month(2024, 3), 4);
    rows[1].deleted = true;   // 12/2023
    ExclProgram f(official, rows);
    // Read before the start-up, to show that closing the gap does not recompute the coefficients
    // after it.
    const Cell january = f.cell(1, Month(2024, 1));
    start_up(f);
    EXPECT_FALSE(f.has_month(Month(2023, 12)));
    // Four records survive the deletion (11/2023, 01, 02 and 03/2024) and three are added (04 to
    // 06/2024). Without the pack the count would be 8.
    EXPECT_EQ(f.db.area(5).record_count(), 7u) << "11/2023 to 06/2024 but the deleted month";
    EXPECT_EQ(f.cell(1, Month(2024, 1)), january);
    EXPECT_EQ(f.cell(1, Month(2024, 6)).des, "");
}

TEST(Extension, OverTheLimitWritesNothingAndGoesToTheNextTable) {
    const auto official = testing::official_fixture(Month(2024, 6));
    auto rows = composed(official, 1, "JAM-6", Month(2024, 3), 3, 9'999'999'000.0);
    const auto other = composed(official, 4, "IGP-DI/FGV", Month(2024, 3), 3);
    // Both lists cover the same months in the same order, so table 4's cells can be laid into
    // table 1's records by position.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].t[3] = other[i].t[3];
    ExclProgram f(official, rows);
    start_up(f);
    EXPECT_TRUE(f.tape.showed("Limite do Índice Excedido (9.999.999.999,9999)"));
    EXPECT_TRUE(f.tape.showed("Possivelmente os Índices cadastrados não estão corretos !"));
    EXPECT_EQ(f.cell(1, Month(2024, 3)), (Cell{0.0, 9'999'999'000.0, ""})) << "still the open month";
    // The extension of table 4 may add a record for 04/2024, so its presence alone is no error;
    // only a coefficient for table 1 in it would be.
    EXPECT_FALSE(f.has_month(Month(2024, 4)) && f.cell(1, Month(2024, 4)).ind != 0.0);
    EXPECT_EQ(f.cell(4, Month(2024, 6)).des, "") << "table 4 carried on to its open month";
    EXPECT_EQ(f.cell(4, Month(2024, 5)).des, "IGP-DI/FGV");
}

}  // namespace
}  // namespace trq
