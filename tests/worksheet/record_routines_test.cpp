// IND_VENC, ESTOURO and REFORMA over the public variables, the work areas and the memory
// console.
#include "worksheet/record_routines.h"

#include <gtest/gtest.h>

#include "indices/selic.h"
#include "platform/console/color.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "record_tables.h"
#include "shared/work_tables.h"
#include "support/program_fixture.h"
#include "worksheet/limits.h"

namespace trq {
namespace {

using platform::decimal_text;
using trq::testing::ProgramFixture;
using worksheet::testing::ExclusiveMonth;
using indices::Month;

std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// The worked record of record_calc_test (TheWorkedRecordWithEveryCharge), as a caller fills it.
void fill_worked_record(Publics& v, const char* code) {
    v.MINDC = code;
    v.MDT_VENCTO = "15.03.2019";
    v.DESVIO = 0;
    v.MDATA2 = "20.05.2021";
    v.MVLR_VENCTO = 1000.0;
    v.MINI_COMP = "15.03.2019";
    v.MINI_MORA = "15.04.2019";
    v.MDEV_COMP = "S";
    v.MTAX_COMP = 1.0;
    v.MESP_COMP = "C";
    v.MDEV_MORA = "S";
    v.MTAX_MORA = 1.0;
    v.MESP_MORA = "S";
    v.MMULTA_DEVE = "S";
    v.MMULTA_PERC = 2.0;
    v.MHON_DEVE = "S";
    v.MHON_PERC = 10.0;
    v.TX_SELIC = "S";
    v.N1 = 2;
}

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

// The index table of the tests in work area 1, its Selic accumulated for 06/2021.
void open_tables(ProgramFixture& f, const std::vector<ExclusiveMonth>& exclusive = {}) {
    indices::IndexTable t = worksheet::testing::test_table();
    indices::accumulate_selic(t, Month(2021, 6));
    worksheet::testing::open_official(f, t);
    worksheet::testing::open_exclusive(f, exclusive);
    f.db.select(area::PLAN1);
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

TEST(IndVenc, TheWorkAreasGiveWhatTheTableInMemoryGives) {
    ProgramFixture f;
    open_tables(f);
    indices::IndexTable t = worksheet::testing::test_table();
    indices::accumulate_selic(t, Month(2021, 6));
    const worksheet::MemoryIndexSource memory(t);
    const worksheet::WorkAreaIndexSource area1(f.db, area::TABELAS), area5(f.db, area::EXCL);
    const worksheet::NoIndexSource none;
    std::vector<worksheet::RecordInput> inputs;
    for (const char* code : {"1", "2", "D"}) {
        for (const char* selic : {"S", "C"}) {
            for (const char* kind : {"S", "E", "M", "G"}) {
                Publics v;
                fill_worked_record(v, code);
                v.TX_SELIC = selic;
                v.MDEV_MORA = kind;
                v.MINI_MORA = "10.02.2021";
                inputs.push_back(worksheet::record_input(v));
            }
        }
    }
    for (const auto& in : inputs) {
        const auto a = worksheet::calculate_record(in, memory, none);
        const auto b = worksheet::calculate_record(in, area1, area5);
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.coef_due, b.coef_due);
        EXPECT_EQ(a.coef_update, b.coef_update);
        EXPECT_EQ(a.corrected, b.corrected);
        EXPECT_EQ(a.mora_percent, b.mora_percent);
        EXPECT_EQ(a.total, b.total) << in.index_code;
    }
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

TEST(Estouro, RefusesWhatDoesNotFitAndShowsWhy) {
    struct Case { double comp, mora, total; const char* resp; const char* mens; const char* last; };
    const Case cases[] = {
        {99999.0, 99999.0, 999999999999.0, "S", "antes", "antes"},
        {99999.0001, 0.0, 100.0, "N", " Limite dos Juros Acumulados = 99.999,00% ",
         " Não foi possível atualizar o cálculo... "},
        {0.0, 0.0, 999999999999.01, "N", " Limite do Valor Atualizado = 999.999.999.999,00 ",
         " Não foi possível gravar este cálculo... "},
        {0.0, 0.0, -99999999999.01, "N", " Limite do Pagamento Atualizado = -99.999.999.999,00 ",
         " Não foi possível gravar este cálculo... "},
        // both checks fire; the total's notices come last
        {0.0, 100000.0, 1e13, "N", " Limite do Valor Atualizado = 999.999.999.999,00 ",
         " Não foi possível gravar este cálculo... "},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.MCALCULO = "S";
        f.pub.MRESP = "S";
        f.pub.MJRS_COMP = c.comp;
        f.pub.MJRS_MORA = c.mora;
        f.pub.MVLR_PAGTO = c.total;
        f.pub.MSIMB_VC = "  R$";
        f.pub.MENS = f.pub.TEXTO = "antes";
        f.pub.LES = 5;
        ESTOURO(f.prg);
        EXPECT_EQ(f.pub.MRESP, c.resp) << c.total;
        EXPECT_EQ(f.pub.MENS, c.mens) << c.total;
        EXPECT_EQ(f.pub.TEXTO, cp(c.last)) << c.total;
        if (f.pub.MRESP == "N") {
            const int len = static_cast<int>(f.pub.MENS.size());
            EXPECT_EQ(f.at(24, platform::centre_column(f.pub.MENS), len), f.pub.MENS) << "the message row";
            EXPECT_NE(platform::row_text(f.backend.presented(), 7).find(c.last), std::string::npos);
        }
    }
}

TEST(Estouro, TheTotalsNoticeNamesTheDueDatesCurrency) {
    ProgramFixture f;
    f.pub.MSIMB_VC = " Cr$";
    EXPECT_EQ(f.prg.expand(worksheet::check_limits(0, 0, 2e12).total->notice),
              " O valor atualizado supera  Cr$ 999.999.999.999,00 ");
}

TEST(Reforma, SetsAndReturnsTheDivisorOfTheDueDate) {
    struct Case { const char* due; double before; double after; };
    const Case cases[] = {
        {"01.07.1994", 1.0, 1.0}, {"30.06.1994", 1.0, 2750.0}, {"15.01.1989", 1.0, 2750000000.0},
        {"31.10.1942", 1.0, 1.0}, {"31.10.1942", 7.0, 7.0},   // left as it was
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.MDT_VENCTO = c.due;
        f.pub.DIVISOR = c.before;
        EXPECT_EQ(REFORMA(f.prg), c.after) << c.due;
        EXPECT_EQ(f.pub.DIVISOR, c.after) << c.due;
    }
}

TEST(RecordInput, FlagsByTheirFirstLetterAndInvalidDatesAsBlank) {
    Publics v;
    fill_worked_record(v, "D");
    v.MESP_COMP = "c";          // only "C" compounds
    v.MDEV_MORA = "Gauss";
    v.MMULTA_DEVE = "E";
    v.MHON_DEVE = "N";
    v.TX_SELIC = " ";
    v.MINI_MORA = "31.02.2021";
    v.DESVIO = 3;
    const worksheet::RecordInput in = worksheet::record_input(v);
    EXPECT_EQ(in.index_code, 'D');
    EXPECT_EQ(in.comp_accrual, worksheet::Accrual::Simple);
    EXPECT_EQ(in.moratory, worksheet::Moratory::Gauss);
    EXPECT_EQ(in.fine, worksheet::Fine::Daily);
    EXPECT_FALSE(in.fees_due);
    EXPECT_EQ(in.selic, indices::SelicMode::Compound);
    EXPECT_TRUE(in.mora_start.empty());
    EXPECT_EQ(in.real_due().text(), "18.03.2019");
}

}  // namespace
}  // namespace trq
