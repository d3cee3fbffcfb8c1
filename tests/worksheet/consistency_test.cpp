// The consistency check of worksheets corrected by an exclusive index table.
#include <gtest/gtest.h>

#include "../reports/worksheet_fixture.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"
#include "worksheet/consistency.h"

namespace trq::worksheet::testing {
namespace {

using reports::testing::HeaderSpec;
using reports::testing::RecordSpec;

TEST(Consistency, CoefficientsCompareByTheirFirstThreeDecimals) {
    struct Case {
        double stored, table;
        Consistency expected;
    };
    // In the second case 1.234 may be held as slightly less than 1234 thousandths; a bare cut
    // would give 1233 and report a change that is not there.
    const Case cases[] = {
        {1.23456, 1.23499, Consistency::Consistent},   // both 1234
        {1.234, 1.2349999, Consistency::Consistent},   // 1,234 stored as 1,2339999...
        {1.23456, 1.23500, Consistency::Changed},
        {150.5, 150.4999, Consistency::Changed},
        {1.5, 0.0, Consistency::Removed},
        {0.0, 1.5, Consistency::Removed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare_coefficient(c.stored, c.table), c.expected) << c.stored << " " << c.table;
}

// TAB_EXCL in area 5 with the months given for table 1 (IND_01).
void open_exclusive(trq::testing::ProgramFixture& f, const std::vector<std::pair<std::string, double>>& months) {
    // Each month is a "yyyymm" text split into the year and month fields. An empty list leaves a
    // table with no rows, which is how the last test opens it.
    platform::Table& t = f.create_table(area::EXCL, "TAB_EXCL.DBF", "EXCL", kTabExclLayout);
    for (const auto& [yyyymm, ind] : months) {
        t.append_blank();
        t.put_text(fld::ANO_C, yyyymm.substr(0, 4));
        t.put_text(fld::MES_C, yyyymm.substr(4, 2));
        t.put_number(fld::IND_01, ind);
    }
    // The order is added once the rows are in and then made the active one.
    t.add_order(order_spec(index_file("ANOMES_B")));
    t.set_order(1);
}

// One run of CONSIST: the worksheet's index code, the table it finds, and the flag before and
// after. An empty notice means that TEXTO must stay empty.
struct CheckCase {
    std::string code;
    std::vector<std::pair<std::string, double>> months;
    int op3;
    std::string seguir_before;
    std::string notice;          // the last notice shown (UTF-8)
    std::string seguir_after;
};

// A changed index stops the run with OP3 at 5 and asks for an update first, but lets it go on with
// OP3 at 3, where the flag even turns from N to S. A removed index sets N in both modes.
TEST(Consistency, TheVerdictDecidesWhetherThePrintOrTheRecalculationGoesOn) {
    const std::vector<std::pair<std::string, double>> same{{"202501", 1.2345}, {"202611", 1.5678}};
    // 1.2345 against 1.2355 is 1234 against 1235 thousandths, the smallest difference that counts
    // as a change.
    const std::vector<std::pair<std::string, double>> changed{{"202501", 1.2355}, {"202611", 1.5678}};
    // A month without a row and a month whose row holds zero must give the same verdict, so
    // missing drops the due month and zeroed clears the later one.
    const std::vector<std::pair<std::string, double>> missing{{"202611", 1.5678}};
    const std::vector<std::pair<std::string, double>> zeroed{{"202501", 1.2345}, {"202611", 0.0}};
    const CheckCase runs[] = {
        {"Q", same, 5, "S", " Planilha Consistente ! ", "S"},
        {"Q", changed, 5, "S", " Faça uma Atualização desta Planilha e retorne à Impressão ! ", "N"},
        {"Q", changed, 3, "N", " O índice desta Planilha foi Alterado ! ", "S"},
        {"Q", missing, 5, "S", " O índice desta Planilha foi Descadastrado ! ", "N"},
        {"Q", zeroed, 3, "S", " O índice desta Planilha foi Descadastrado ! ", "N"},
        {"I", missing, 5, "S", "", "S"},   // not an exclusive table: no message at all
    };
    for (const CheckCase& r : runs) {
        SCOPED_TRACE(r.code + " " + std::to_string(r.op3) + " " + r.notice);
        // CONSIST leaves its results in the public variables, so each run starts from a fixture of
        // its own.
        trq::testing::ProgramFixture f;
        reports::testing::open_worksheet_tables(
            f, {HeaderSpec{.indc = r.code}},
            {RecordSpec{.dt_vencto = "10.01.2025", .coef_vc = 1.2345, .coef_pg = 1.5678}});
        open_exclusive(f, r.months);
        f.pub.MPLANILHA = "0001-26";
        f.pub.OP3 = r.op3;
        f.pub.SEGUIR = r.seguir_before;
        f.keys({platform::Pause{std::chrono::seconds(5)}, platform::Pause{std::chrono::seconds(5)}});
        CONSIST(f.prg);
        // The expected texts are written in UTF-8 and TEXTO holds code page 850, so they are
        // converted before comparing.
        EXPECT_EQ(f.pub.TEXTO, platform::cp850(r.notice));
        EXPECT_EQ(f.pub.SEGUIR.text(), r.seguir_after);
        EXPECT_EQ(f.pub.MPOSI, "26-0001");
    }
}

// Each stored coefficient is compared with the one the record's calculation takes from
// the table: a record due on or after its update date was corrected from the update month,
// and a due date inside a month of a currency change had its month's coefficient scaled
// (times 1000 from 01.01.1989 to 15.01.1989 and from 01.02.1967 to 12.02.1967, divided by
// 1000 on 28.02.1986). A recalculation stores the same values, so such a worksheet is
// consistent and can be printed.
TEST(Consistency, ComparesWithTheCoefficientsTheCalculationTook) {
    struct Case {
        const char* name;
        std::string due, update;
        double coef_vc, coef_pg;
        std::vector<std::pair<std::string, double>> months;
        std::string notice;
    };
    // In the first case 202612 holds 1.6000, so taking the due month would report a change; only
    // 202611 matches the stored 1.5678. The scaled cases work out as 1.2345 × 1000 = 1234.5,
    // 4.5678 / 1000 = 0.0045678 and 0.0025 × 1000 = 2.5. After the division only the digit 4 of
    // 0.0045678 is left to compare, as the rest lies past the third decimal.
    const Case cases[] = {
        {"due after the update date", "15.12.2026", "30.11.2026", 1.5678, 1.5678,
         {{"202611", 1.5678}, {"202612", 1.6000}}, " Planilha Consistente ! "},
        {"due on the update date", "30.11.2026", "30.11.2026", 1.5678, 1.5678, {{"202611", 1.5678}},
         " Planilha Consistente ! "},
        {"due after the update date, the update month changed", "15.12.2026", "30.11.2026", 1.5678, 1.5678,
         {{"202611", 1.5700}, {"202612", 1.5678}}, " O índice desta Planilha foi Alterado ! "},
        {"due after the update date, the update month removed", "15.12.2026", "30.11.2026", 1.5678, 1.5678,
         {{"202612", 1.5678}}, " O índice desta Planilha foi Descadastrado ! "},
        {"January 1989 before the 16th", "10.01.1989", "30.11.2026", 1234.5, 1.5678,
         {{"198901", 1.2345}, {"202611", 1.5678}}, " Planilha Consistente ! "},
        {"January 1989 before the 16th, stored unscaled", "10.01.1989", "30.11.2026", 1.2345, 1.5678,
         {{"198901", 1.2345}, {"202611", 1.5678}}, " O índice desta Planilha foi Alterado ! "},
        {"January 1989 from the 16th", "20.01.1989", "30.11.2026", 1.2345, 1.5678,
         {{"198901", 1.2345}, {"202611", 1.5678}}, " Planilha Consistente ! "},
        {"28 February 1986", "28.02.1986", "30.11.2026", 0.0045678, 1.5678,
         {{"198602", 4.5678}, {"202611", 1.5678}}, " Planilha Consistente ! "},
        {"February 1967 before the 13th", "12.02.1967", "30.11.2026", 2.5, 1.5678,
         {{"196702", 0.0025}, {"202611", 1.5678}}, " Planilha Consistente ! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trq::testing::ProgramFixture f;
        reports::testing::open_worksheet_tables(
            f, {HeaderSpec{.indc = "Q"}},
            {RecordSpec{.dt_vencto = c.due, .dt_atualiz = c.update, .coef_vc = c.coef_vc, .coef_pg = c.coef_pg}});
        open_exclusive(f, c.months);
        f.pub.MPLANILHA = "0001-26";
        // The wording of a change depends on OP3: 3 gives the "foi Alterado" text expected above,
        // while 5 would ask for an update.
        f.pub.OP3 = 3;
        f.pub.SEGUIR = "S";
        f.keys({platform::Pause{std::chrono::seconds(5)}, platform::Pause{std::chrono::seconds(5)}});
        CONSIST(f.prg);
        EXPECT_EQ(f.pub.TEXTO, platform::cp850(c.notice));
    }
}

// The first pass has no header and the second has a header without records. Neither reaches a
// verdict, so SEGUIR keeps its S, unlike a removed index, which would set N.
TEST(Consistency, AMissingWorksheetOrRecordsSayWhichAndLeaveTheFlag) {
    for (const bool records : {false, true}) {
        trq::testing::ProgramFixture f;
        std::vector<RecordSpec> none;
        reports::testing::open_worksheet_tables(f, records ? std::vector<HeaderSpec>{HeaderSpec{.indc = "Q"}}
                                                           : std::vector<HeaderSpec>{},
                                                none);
        // The index table is empty as well, so a check that went on to compare could not end as
        // consistent.
        open_exclusive(f, {});
        f.pub.MPLANILHA = "0001-26";
        f.pub.SEGUIR = "S";
        f.keys({platform::Pause{std::chrono::seconds(5)}});
        CONSIST(f.prg);
        EXPECT_EQ(f.pub.TEXTO, records ? platform::cp850(" Não Achei Dados da Planilha ! ")
                                       : platform::cp850(" Não Achei a Planilha ! "));
        EXPECT_EQ(f.pub.SEGUIR.text(), "S");
    }
}

}  // namespace
}  // namespace trq::worksheet::testing
