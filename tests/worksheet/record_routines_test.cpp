// ESTOURO and REFORMA, and the record calculation's inputs from the public variables and
// over the work areas.
#include "worksheet/record_routines.h"

#include <gtest/gtest.h>

#include "indices/selic.h"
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

using trq::testing::ProgramFixture;
using worksheet::testing::fill_worked_record;
using worksheet::testing::open_tables;
using indices::Month;

std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// Both sources must feed calculate_record alike, so the same 24 inputs (3 codes, 2 Selic modes, 4
// kinds of moratory interest) run once over the table in memory and once over the DBF files.
// Results are compared without a tolerance, so a coefficient altered by its passage through a
// numeric field would show.
TEST(IndVenc, TheWorkAreasGiveWhatTheTableInMemoryGives) {
    ProgramFixture f;
    open_tables(f);
    indices::IndexTable t = worksheet::testing::test_table();
    // open_tables accumulates its own copy of the table for the same month; without this step the
    // memory side would lack the accumulated Selic that the file holds.
    indices::accumulate_selic(t, Month(2021, 6));
    const worksheet::MemoryIndexSource memory(t);
    const worksheet::WorkAreaIndexSource area1(f.db, area::TABELAS), area5(f.db, area::EXCL);
    // The exclusive table is opened without rows, and codes 1, 2 and D read columns of the
    // official one, so an empty source can take the place of area 5.
    const worksheet::NoIndexSource none;
    std::vector<worksheet::RecordInput> inputs;
    for (const char* code : {"1", "2", "D"}) {
        for (const char* selic : {"S", "C"}) {
            for (const char* kind : {"S", "E", "M", "G"}) {
                Publics v;
                fill_worked_record(v, code);
                v.TX_SELIC = selic;
                v.MDEV_MORA = kind;
                // Kind E takes the Selic accumulated for the month of this date, 4.12 for 02/2021
                // in ind_venc_test.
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

TEST(Estouro, RefusesWhatDoesNotFitAndShowsWhy) {
    struct Case { double comp, mora, total; const char* resp; const char* mens; const char* last; };
    // The first case sits exactly on the limits and must leave MRESP, MENS and TEXTO alone; the
    // next three pass one limit by 0.0001 or 0.01. The lower limit of the total has 11 digits
    // against 12 for the upper one, so the range is not symmetric.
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
        // With "N", the state a failed IND_VENC leaves, ESTOURO refuses without a notice, so the
        // messages checked here need "S".
        f.pub.MCALCULO = "S";
        f.pub.MRESP = "S";
        f.pub.MJRS_COMP = c.comp;
        f.pub.MJRS_MORA = c.mora;
        f.pub.MVLR_PAGTO = c.total;
        f.pub.MSIMB_VC = "  R$";
        f.pub.MENS = f.pub.TEXTO = "antes";
        // The timed box is placed from LES: with 5 its text stands on row 7, which the last check
        // reads.
        f.pub.LES = 5;
        ESTOURO(f.prg);
        EXPECT_EQ(f.pub.MRESP, c.resp) << c.total;
        EXPECT_EQ(f.pub.MENS, c.mens) << c.total;
        // TEXTO holds CP850 bytes, hence cp; the row read back from the screen is searched for the
        // UTF-8 text itself.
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
    // The notice is a template that expand fills from the public variables, here MSIMB_VC. 2e12 is
    // over the limit, so total is set and can be dereferenced.
    EXPECT_EQ(f.prg.expand(worksheet::check_limits(0, 0, 2e12).total->notice),
              " O valor atualizado supera  Cr$ 999.999.999.999,00 ");
}

TEST(Reforma, SetsAndReturnsTheDivisorOfTheDueDate) {
    struct Case { const char* due; double before; double after; };
    // The divisor is the product of the currency reforms after the due date: 15.01.1989 still has
    // 1000 x 1000 x 2750 ahead of it, 30.06.1994 only 2750. Starting from 7.0 tells a divisor left
    // alone from one reset to 1.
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
    // real_due adds DESVIO in days to MDT_VENCTO: 15.03.2019 plus 3 is 18.03.2019.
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
