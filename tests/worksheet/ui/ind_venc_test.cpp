// IND_VENC over the public variables, the work areas and the memory console.
#include "worksheet/ui/ind_venc.h"

#include <gtest/gtest.h>

#include "platform/console/color.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"
#include "support/program_fixture.h"
#include "worksheet/record_routines.h"
#include "worksheet/record_tables.h"

namespace trq {
namespace {

using platform::decimal_text;
using trq::testing::ProgramFixture;
using worksheet::testing::fill_worked_record;
using worksheet::testing::open_tables;
using indices::Month;

std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

void expect_worked_results(const Publics& v) {
    EXPECT_EQ(v.MDT_ATUALIZ, "15.05.2021");
    EXPECT_EQ(v.MMESES_ATRA, 26);
    EXPECT_EQ(decimal_text(v.MCOEF_VC, 8), "8.97500000");
    EXPECT_EQ(decimal_text(v.MCOEF_PG, 8), "9.30000000");
    EXPECT_EQ(decimal_text(v.MVLR_CORR, 2), "1036.21");
    EXPECT_EQ(v.MMESES_COMP, 26);
    EXPECT_EQ(decimal_text(v.MJRS_COMP, 4), "29.5300");
    EXPECT_EQ(decimal_text(v.MVLR_COMP, 2), "305.99");
    EXPECT_EQ(v.MMESES_MORA, 25);
    EXPECT_EQ(decimal_text(v.MJRS_MORA, 4), "25.0000");
    EXPECT_EQ(decimal_text(v.MVLR_MORA, 2), "259.05");
    EXPECT_EQ(decimal_text(v.MVLR_MULTA, 2), "32.03");
    EXPECT_EQ(decimal_text(v.MVLR_HONO, 2), "163.33");
    EXPECT_EQ(decimal_text(v.MVLR_PAGTO, 2), "1796.61");
    EXPECT_EQ(v.MMOEDA_PG, "Reais");
    EXPECT_EQ(v.MSIMB_PG, "  R$");
    EXPECT_EQ(v.MCALCULO, "S");
}

TEST(IndVenc, TheWorkedRecordFromTheIndexTableAndItsScreen) {
    ProgramFixture f;
    open_tables(f);
    fill_worked_record(f.pub, "1");
    // Results left over from another record are all replaced.
    f.pub.MVLR_MULTA = 77.0;
    f.pub.MMESES_05 = 9;
    f.con.say(17, 70, "#########");
    EXPECT_EQ(IND_VENC(f.prg), worksheet::RecordStatus::Done);
    expect_worked_results(f.pub);
    EXPECT_EQ(f.pub.MMESES_05, 0);
    EXPECT_DOUBLE_EQ(f.pub.MFATOR, 9.3 / 8.975);
    // The factor on the record's row (15 + N1), 3 integer digits and 5 decimals with a comma.
    EXPECT_EQ(f.at(17, 70, 9), "  1,03621");
    EXPECT_EQ(f.at(12, 52, 26), "Atualizado até: 15.05.2021");
    EXPECT_EQ(f.con.screen().at(12, 52).attr, *platform::parse_color_pair("r/w"));
    EXPECT_EQ(f.row(12).substr(0, 52), std::string(52, ' '));
    EXPECT_EQ(f.db.selected(), area::TABELAS);
}

TEST(IndVenc, TheSameRecordThroughAnExclusiveTable) {
    // IND_01 (code Q) and IND_03 (code S) hold the coefficients of code 1 for the two
    // months the record reads, 4 decimals as the exclusive tables store them.
    ProgramFixture f;
    open_tables(f, {{Month(2019, 3), 8.975, 8.975}, {Month(2019, 4), 8.9875, 0.0}, {Month(2021, 5), 9.3, 9.3}});
    for (const char* code : {"Q", "S"}) {
        SCOPED_TRACE(code);
        fill_worked_record(f.pub, code);
        EXPECT_EQ(IND_VENC(f.prg), worksheet::RecordStatus::Done);
        expect_worked_results(f.pub);
        EXPECT_EQ(f.db.selected(), area::EXCL);
    }
    // The Selic kind reads the accumulated Selic of the official table, even for code Q:
    // SELIC(02/2021) = 4.12; 1036.21 x 1.0412 = 1078.9019 -> 1078.90, 42.69.
    fill_worked_record(f.pub, "Q");
    f.pub.MDEV_MORA = "E";
    f.pub.MINI_MORA = "10.02.2021";
    EXPECT_EQ(IND_VENC(f.prg), worksheet::RecordStatus::Done);
    EXPECT_EQ(decimal_text(f.pub.MJRS_MORA, 4), "4.1200");
    EXPECT_EQ(decimal_text(f.pub.MVLR_MORA, 2), "42.69");
    EXPECT_EQ(f.db.selected(), area::EXCL);
    // Code R has no value in these months: no coefficient.
    fill_worked_record(f.pub, "R");
    EXPECT_EQ(IND_VENC(f.prg), worksheet::RecordStatus::NoDueMonthIndex);
}

TEST(IndVenc, AMissingCoefficientShowsItsNoticeAndNoCallerStoresTheRecord) {
    struct Case { const char* due; const char* update; const char* notice; const char* updated_to; };
    const Case cases[] = {
        {"10.12.1965", "20.04.2021", " Não há índice para o mês do vencimento... Atualize a Tabela...", "21.12.2026"},
        {"10.10.2027", "20.04.2028", " Não há índice para o mês do Pagamento... Atualize a Tabela...", "10.04.2028"},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        open_tables(f);
        fill_worked_record(f.pub, "1");
        f.pub.MDT_VENCTO = c.due;
        f.pub.MINI_COMP = c.due;
        f.pub.MDATA2 = c.update;
        f.pub.MDT_ATUALIZ = "21.12.2026";   // the wizard starts it at the machine date
        f.pub.MENS = "mensagem anterior";
        f.pub.LES = 5;
        for (int r = 2; r <= 22; ++r) f.con.say(r, 0, "xxxx");
        EXPECT_NE(IND_VENC(f.prg), worksheet::RecordStatus::Done) << c.due;
        EXPECT_EQ(f.pub.MCALCULO, "N");
        EXPECT_EQ(f.pub.MDT_ATUALIZ, c.updated_to);
        EXPECT_EQ(f.pub.MVLR_CORR, 0.0);
        EXPECT_EQ(f.pub.MVLR_PAGTO, 0.0);
        EXPECT_EQ(f.pub.TEXTO, cp(c.notice));
        // The notice as it stood on the screen: the timed box at the caller's row LES.
        const std::string shown = platform::row_text(f.backend.presented(), 7);
        EXPECT_NE(shown.find(c.notice), std::string::npos) << shown;
        EXPECT_EQ(f.pub.MENS, "");
        for (int r = 2; r <= 22; ++r) EXPECT_EQ(f.row(r), std::string(80, ' ')) << r;
        EXPECT_EQ(f.con.cursor_row(), 2);
        EXPECT_EQ(f.con.cursor_col(), 0);
        // The limit check refuses it without a second notice.
        f.pub.MRESP = "S";
        f.pub.TEXTO = "";
        ESTOURO(f.prg);
        EXPECT_EQ(f.pub.MRESP, "N");
        EXPECT_EQ(f.pub.TEXTO, "");
    }
}

TEST(IndVenc, WorkingVariablesOfTheSelicKindTheDailyFineAndGauss) {
    ProgramFixture f;
    open_tables(f);
    fill_worked_record(f.pub, "1");
    f.pub.MDEV_MORA = "E";
    f.pub.MINI_MORA = "10.02.2021";
    f.pub.MMULTA_DEVE = "E";
    f.pub.MMULTA_PERC = 20.0;
    f.pub.DIVISOR = 1.0;
    ASSERT_EQ(IND_VENC(f.prg), worksheet::RecordStatus::Done);
    EXPECT_EQ(f.pub.MTAX_MORA, 0.0);
    EXPECT_EQ(f.pub.DIVISOR, 1.0);
    EXPECT_EQ(f.pub.MDIAS, 792.0);   // 15.03.2019 to 15.05.2021: 365 + 366 + 31 + 30
    EXPECT_EQ(f.pub.PERC, 20.0);     // 0.33 x 792, capped
    // 1 000 x 20 % on the uncorrected value; Selic 4.12 % of 02/2021 on it too
    EXPECT_EQ(decimal_text(f.pub.MVLR_MULTA, 2), "200.00");
    EXPECT_EQ(decimal_text(f.pub.MVLR_MORA, 2), "41.20");

    fill_worked_record(f.pub, "1");
    f.pub.MDEV_MORA = "G";
    ASSERT_EQ(IND_VENC(f.prg), worksheet::RecordStatus::Done);
    EXPECT_EQ(f.pub.MTXJUROS, 12.0);
    EXPECT_NEAR(f.pub.MP * 25 - f.pub.MVLR_CORR, f.pub.MPND * 25 * 26 / 2, 1e-6);
}

TEST(IndVenc, AFactorOf1000OrMoreIsNotShown) {
    ProgramFixture f;
    open_tables(f);
    fill_worked_record(f.pub, "1");
    f.pub.MDT_VENCTO = "10.11.1988";
    f.pub.MINI_COMP = "10.11.1988";
    f.pub.MINI_MORA = "10.11.1988";
    f.pub.MDATA2 = "12.01.1989";   // updated to 10.01.1989: the cruzado coefficient x 1000
    f.pub.N1 = 0;
    f.con.say(15, 70, "#########");
    ASSERT_EQ(IND_VENC(f.prg), worksheet::RecordStatus::Done);
    EXPECT_GT(f.pub.MFATOR, 1000.0);
    EXPECT_EQ(f.at(15, 70, 9), "#########");
    EXPECT_EQ(f.pub.MMOEDA_PG, "Cruzados");
    EXPECT_EQ(f.pub.MSIMB_PG, " Cz$");
}

}  // namespace
}  // namespace trq
