// The recount of the worksheet headers: counts and sums of the visible records, records
// marked deleted in the run left out, and sums too large for the header's fields.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"
#include "worksheet/totals.h"
#include "worksheet_tables.h"

namespace trq::worksheet {
namespace {

using namespace std::chrono_literals;
using testing::open_worksheets;
using trq::testing::ProgramFixture;

struct HeaderCase {
    const char* planilha;
    int registros;
    double corr, comp, mora, multa, hono, pagto;
    const char* simb_pg;
};

TEST(Levant4, RecountsEveryHeaderFromItsVisibleRecords) {
    ProgramFixture f;
    open_worksheets(f, {{"0001-25"}, {"0002-25"}, {"0003-25"}, {"0004-24"}},
                    {
                        // A debt and a payment: the payment's negative total is subtracted.
                        {"0001-25", 1, 8000.00, 0, 0, 0, 0, 8000.00, "R$  "},
                        {"0001-25", 2, -5000.00, 0, 0, 0, 0, -5000.00, "R$  "},
                        // Every record deleted in this run.
                        {"0002-25", 1, 10, 1, 2, 3, 4, 20, "R$  ", true},
                        // The middle one deleted; the symbol comes from the last by FLS.
                        {"0003-25", 3, 300.30, 3.03, 30.03, 6, 15.01, 354.37, "Cr$ "},
                        {"0003-25", 1, 100.10, 1.01, 10.01, 2, 5.03, 118.15, "NCz$"},
                        {"0003-25", 2, 200.20, 2.02, 20.02, 4, 10.01, 236.25, "X   ", true},
                        {"0004-24", 1, 0.05, 0.01, 0.02, 0.03, 0.04, 0.15, "R$  "},
                    });
    LEVANT4(f.prg);
    EXPECT_TRUE(f.db.area(area::PLAN2).eof());   // left at its end
    // Sums worked out by hand from the rows above.
    const HeaderCase cases[] = {
        {"0001-25", 2, 3000.00, 0, 0, 0, 0, 3000.00, "R$  "},
        {"0002-25", 0, 0, 0, 0, 0, 0, 0, "    "},
        {"0003-25", 2, 400.40, 4.04, 40.04, 8, 20.04, 472.52, "Cr$ "},
        {"0004-24", 1, 0.05, 0.01, 0.02, 0.03, 0.04, 0.15, "R$  "},
    };
    platform::Table& h = f.db.area(area::PLAN2);
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.planilha);
        ASSERT_TRUE(h.seek(worksheet_key(c.planilha)));
        EXPECT_EQ(h.get_number(fld::REGISTROS), c.registros);
        EXPECT_DOUBLE_EQ(h.get_number(fld::TOT_CORR), c.corr);
        EXPECT_DOUBLE_EQ(h.get_number(fld::TOT_COMP), c.comp);
        EXPECT_DOUBLE_EQ(h.get_number(fld::TOT_MORA), c.mora);
        EXPECT_DOUBLE_EQ(h.get_number(fld::TOT_MULTA), c.multa);
        EXPECT_DOUBLE_EQ(h.get_number(fld::TOT_HONO), c.hono);
        EXPECT_DOUBLE_EQ(h.get_number(fld::TOT_PAGTO), c.pagto);
        EXPECT_EQ(h.get_text(fld::SIMB_PG), c.simb_pg);
    }
    // Order 1 is year first: 0004-24 comes before the 2025 worksheets, so 0003-25 is last.
    EXPECT_EQ(f.pub.MPLANILHA, "0003-25");
    EXPECT_EQ(f.pub.MRESP, "S");
}

struct FitCase {
    double sum;
    bool fits;
};

TEST(Estouro2, JudgesEachSumByTheWidthOfTheTotalFields) {
    const FitCase cases[] = {
        {999999999999.00, true},  {999999999999.01, false}, {-99999999999.00, true},
        {-99999999999.01, false}, {0.0, true},              {-0.004, true},
    };
    for (const FitCase& c : cases) {
        ProgramFixture f;
        f.pub.MRESP = "S";
        f.pub.MTOT_HONO = c.sum;
        ESTOURO2(f.prg);
        EXPECT_EQ(f.pub.MRESP, c.fits ? "S" : "N") << c.sum;
        EXPECT_EQ(total_fits(c.sum), c.fits) << c.sum;
    }
}

TEST(Levant4, SumsTooLargeAreToldAndNoStaleTotalsRemain) {
    ProgramFixture f;
    open_worksheets(f, {{"0001-25"}, {"0002-25"}},
                    {
                        {"0001-25", 1, 1, 0, 0, 0, 0, 600000000000.00},
                        {"0001-25", 2, 1, 0, 0, 0, 0, 600000000000.00},
                        {"0002-25", 1, 7, 0, 0, 0, 0, 7},
                    });
    platform::Table& h = f.db.area(area::PLAN2);
    h.go_top();
    h.put_number(fld::TOT_PAGTO, 123.45);   // totals of an earlier count
    h.put_number(fld::TOT_CORR, 99.0);
    f.keys({platform::Pause{1000ms}});
    LEVANT4(f.prg);
    ASSERT_TRUE(h.seek(worksheet_key("0001-25")));
    EXPECT_EQ(h.get_number(fld::REGISTROS), 2);
    EXPECT_EQ(h.get_number(fld::TOT_PAGTO), 0.0);
    EXPECT_EQ(h.get_number(fld::TOT_CORR), 0.0);
    ASSERT_TRUE(h.seek(worksheet_key("0002-25")));
    EXPECT_EQ(h.get_number(fld::TOT_PAGTO), 7.0);
    EXPECT_EQ(f.pub.MRESP, "S");   // as the last worksheet left it
}

TEST(Levant4, TellsWhichWorksheetDoesNotFit) {
    ProgramFixture f;
    open_worksheets(f, {{"0001-25"}}, {{"0001-25", 1, 0, 0, 0, 0, 0, -60000000000.00},
                                        {"0001-25", 2, 0, 0, 0, 0, 0, -60000000000.00}});
    LEVANT4(f.prg);
    // The last wait was the overflow notice: the screen as it was shown then.
    bool told = false;
    for (int r = 15; r <= 21; ++r)
        told = told || platform::row_text(f.backend.presented(), r).find(
                           "Os totais da Planilha 0001-25 excedem o limite dos campos") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(f.pub.MRESP, "N");
}

}  // namespace
}  // namespace trq::worksheet
