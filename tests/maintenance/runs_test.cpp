// The recalculation runs: one or every worksheet brought to the end of the month, and the
// worksheets of one series after an index option changed. Expected records come from
// run_expected.py (the independent model of the record calculation).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desk.h"
#include "maintenance/atualiz.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"

namespace trq::maintenance::testing {
namespace {

using platform::Date;

double num(const Fields& f, const std::string& name) { return std::stod(platform::trim(f.at(name))); }
std::string text(const Fields& f, const std::string& name) { return platform::rtrim(f.at(name)); }

struct Expected {
    const char* atualiz;
    int atra;
    double coef_vc, coef_pg, corr;
    int m_comp;
    double jrs_comp, comp, hono, total;
};

void expect_record(const Fields& r, const Expected& e, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(text(r, "DT_ATUALIZ"), e.atualiz);
    EXPECT_EQ(num(r, "MESES_ATRA"), e.atra);
    EXPECT_DOUBLE_EQ(num(r, "COEF_VC"), e.coef_vc);
    EXPECT_DOUBLE_EQ(num(r, "COEF_PG"), e.coef_pg);
    EXPECT_DOUBLE_EQ(num(r, "VLR_CORR"), e.corr);
    EXPECT_EQ(num(r, "MESES_COMP"), e.m_comp);
    EXPECT_DOUBLE_EQ(num(r, "JRS_COMP"), e.jrs_comp);
    EXPECT_DOUBLE_EQ(num(r, "VLR_COMP"), e.comp);
    EXPECT_DOUBLE_EQ(num(r, "VLR_HONO"), e.hono);
    EXPECT_DOUBLE_EQ(num(r, "VLR_PAGTO"), e.total);
}

constexpr Expected kPlain{"10.12.2026", 81, 9.125, 10.1375, 1110.96, 0, 0, 0, 0, 1110.96};
constexpr Expected kDay31{"31.12.2026", 35, 9.7, 10.1375, 522.55, 35, 35.0, 182.89, 70.54, 775.98};

// Every worksheet to the end of the test clock's month (21.12.2026): each record from its
// stored data, the header's two dates, nothing else of the header.
TEST(Atualiz1, EveryWorksheetToTheEndOfTheMonth) {
    Desk d;
    d.header({.number = "0001-26", .comp = "S", .tax_comp = 1.0, .esp_comp = "S", .hon = "S", .hon_perc = 10.0});
    d.record({.number = "0001-26", .fls = 1, .due = "31.01.2024", .value = 500.0});
    d.record({.number = "0001-26", .fls = 2, .due = "15.03.2027", .value = 200.0});
    d.header({.number = "0002-26"});
    d.record({.number = "0002-26", .fls = 1, .due = "10.03.2020", .value = 1000.0});
    d.f.pub.OP32 = 2;
    d.run(ATUALIZ1);
    expect_record(d.stored("0001-26", 1), kDay31, "due on the 31st");
    expect_record(d.stored("0001-26", 2), {"31.12.2026", 0, 10.1375, 10.1375, 200.0, 0, 0, 0, 20.0, 220.0},
                  "due after the update date: recomputed");
    expect_record(d.stored("0002-26", 1), kPlain, "plain");
    const Fields r = d.stored("0001-26", 1);
    EXPECT_EQ(text(r, "DT_VENCTO"), "31.01.2024") << "stored again with its own day";
    EXPECT_EQ(text(r, "INI_COMP"), "31.01.2024");
    EXPECT_EQ(text(r, "HISTORICO"), "Principal");
    EXPECT_EQ(text(r, "SIMB_VC"), "R$");
    EXPECT_EQ(platform::trim(r.at("SIMB_PG")), "R$");
    for (const char* n : {"0001-26", "0002-26"}) {
        const Fields h = d.stored_header(n);
        EXPECT_EQ(text(h, "DATA"), "21.12.2026");
        EXPECT_EQ(text(h, "DATA2"), "31.12.2026");
        EXPECT_EQ(num(h, "REGISTROS"), 7) << "the picker recounts it";
        EXPECT_DOUBLE_EQ(num(h, "TOT_PAGTO"), 12345.67);
    }
    EXPECT_TRUE(d.showed("Aguarde Atualização Geral"));
    EXPECT_TRUE(d.showed(" Fim da Rotina !"));
    EXPECT_FALSE(d.showed("não foi recalculado")) << d.screen();
}

// The update date of the run by the day it runs, and when the series or the Selic end
// before the month does.
TEST(Atualiz1, UpdateDateByTheDayItRuns) {
    struct Case {
        const char* today;
        bool esc_last;
        const char* mora;
        const char* data2;
        bool limit_notice;
    };
    const Case cases[] = {
        {"15.02.2024", false, "N", "29.02.2024", false},
        {"15.02.2025", false, "N", "28.02.2025", false},
        {"15.02.2025", true, "N", "15.02.2025", false},    // Esc last: today
        {"10.03.2028", false, "N", "31.12.2027", true},    // the series ends in 12/2027
        {"10.08.2026", false, "E", "31.07.2026", false},   // Selic variations end in 06/2026
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        indices::IndexTable t = worksheet::testing::test_table();
        for (auto& r : t)
            if (r.month > indices::Month(2026, 6)) r.set(indices::Col::VAR_SELIC, 0.0);
        Desk d(t);
        d.f.clock.set_wall(platform::ManualClock(Date::parse(c.today)).wall());
        d.header({.number = "0001-26", .mora = c.mora});
        d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
        d.f.pub.OP32 = 2;
        if (c.esc_last) d.con.set_last_key(platform::Event::of(platform::Key::Esc));
        d.run(ATUALIZ1);
        EXPECT_EQ(text(d.stored_header("0001-26"), "DATA2"), c.data2);
        EXPECT_EQ(d.showed("O termo final será alterado por falta de Indice para o mês solicitado !"), c.limit_notice);
        EXPECT_EQ(d.showed("Limite deste Índice: 31.12.2027"), c.limit_notice);
    }
}

// Conditions that compute nothing are computed without that charge; the header keeps them.
TEST(Atualiz1, ZeroRatesComputeNothingAndStayStored) {
    Desk d;
    d.header({.number = "0001-26", .comp = "S", .tax_comp = 0.0, .esp_comp = "S", .multa = "S", .hon = "S"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020", .value = 1000.0});
    d.f.pub.OP32 = 2;
    d.run(ATUALIZ1);
    expect_record(d.stored("0001-26", 1), kPlain, "zero rates");
    const Fields h = d.stored_header("0001-26");
    EXPECT_EQ(text(h, "DEV_COMP"), "S");
    EXPECT_EQ(text(h, "MULTA_DEVE"), "S");
    EXPECT_EQ(text(h, "HON_DEVE"), "S");
    EXPECT_TRUE(d.showed("N  Sem cálculo de Juros Compensatórios !"));
    EXPECT_TRUE(d.showed("N  Sem calculo de multa moratória !"));
    EXPECT_TRUE(d.showed("N  Sem cálculo de honorário   Data limite: 31.12.2026"));   // as the screen lays them
}

// One worksheet: the bar is full on its last record; the other worksheets stay as stored.
// The bar's full length is the record count handed over (80 × passed / count columns).
TEST(Atualiz1, OneWorksheetFillsTheBar) {
    for (int count : {3, 6}) {
        SCOPED_TRACE(count);
        Desk d;
        d.header({.number = "0001-26"});
        d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
        d.header({.number = "0002-26"});
        for (int i = 1; i <= 3; ++i) d.record({.number = "0002-26", .fls = i, .due = "10.03.2020"});
        d.header({.number = "0003-26"});
        d.record({.number = "0003-26", .fls = 1, .due = "10.03.2020"});
        d.f.pub.OP32 = 1;
        d.f.pub.MPLANILHA = "0002-26";
        d.f.pub.MREGISTROS = count;
        d.script({worksheet::testing::wait(), worksheet::testing::wait()});
        d.run(ATUALIZ1);
        EXPECT_EQ(d.bar_before_the_end(), 80 * 3 / count);
        for (int i = 1; i <= 3; ++i) expect_record(d.stored("0002-26", i), kPlain, "picked");
        EXPECT_EQ(text(d.stored("0001-26", 1), "DT_ATUALIZ"), "01.01.2000");
        EXPECT_EQ(text(d.stored("0003-26", 1), "DT_ATUALIZ"), "01.01.2000");
        EXPECT_EQ(text(d.stored_header("0003-26"), "DATA2"), "31.12.2025");
        EXPECT_EQ(d.f.pub.CONTADOR.num(), 3);
    }
}

// A stored value 0 and a due date that is no date are told and skipped; the worksheets
// after them are still brought up to date, and the end tells how many were left.
TEST(Atualiz1, UncomputableRecordsAreSkippedAndCounted) {
    Desk d;
    d.header({.number = "0001-26"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020", .value = 0.0});
    d.record({.number = "0001-26", .fls = 2, .due = "00.03.2020"});
    d.record({.number = "0001-26", .fls = 3, .due = "10.03.2020"});
    d.header({.number = "0002-26"});
    d.record({.number = "0002-26", .fls = 1, .due = "10.03.2020"});
    d.f.pub.OP32 = 2;
    d.script({wait(), wait(), wait(), enter()});
    d.run(ATUALIZ1);
    EXPECT_EQ(text(d.stored("0001-26", 1), "DT_ATUALIZ"), "01.01.2000");
    EXPECT_EQ(text(d.stored("0001-26", 2), "DT_ATUALIZ"), "01.01.2000");
    expect_record(d.stored("0001-26", 3), kPlain, "after the skipped ones");
    expect_record(d.stored("0002-26", 1), kPlain, "the next worksheet");
    EXPECT_TRUE(d.showed("Planilha 0001-26, Registro 1: valor 0,00 !"));
    EXPECT_TRUE(d.showed("Planilha 0001-26, Registro 2: vencimento inválido !"));
    EXPECT_TRUE(d.showed("2 Registros não foram recalculados e mantêm os valores anteriores !"));
}

// A month removed from an exclusive table: the records that need it keep their values and
// are counted; the worksheet's dates stay.
TEST(Atualiz1, ARemovedExclusiveMonthLeavesItsRecords) {
    std::vector<worksheet::testing::ExclusiveMonth> excl;
    for (int i = 0; i < 24; ++i) excl.push_back({indices::Month(2025, 1).plus(i), 1.0 + 0.01 * i, 0.0});
    excl.erase(excl.begin() + 2);   // 03/2025 removed
    Desk d;
    d.f.db.close(area::EXCL);
    std::filesystem::remove(d.f.dir / "TAB_EXCL.DBF");
    worksheet::testing::open_exclusive(d.f, excl);
    PESQIND(d.prg);
    d.header({.number = "0001-26", .code = "Q", .indice = "IND.EXCL.1"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2025"});
    d.f.pub.OP32 = 2;
    d.script({wait(), enter(), wait(), enter()});
    d.run(ATUALIZ1);
    const Fields r = d.stored("0001-26", 1);
    EXPECT_EQ(text(r, "DT_ATUALIZ"), "01.01.2000");
    EXPECT_DOUBLE_EQ(num(r, "VLR_PAGTO"), 1.0);
    EXPECT_EQ(text(d.stored_header("0001-26"), "DATA2"), "31.12.2025");
    EXPECT_TRUE(d.showed("Atenção: Esta Planilha ficou inconsistente."));
    EXPECT_TRUE(d.showed("1 Registro não foi recalculado e mantém os valores anteriores !"));
}

// Esc typed during the run stops it after the current record; what was rewritten is
// committed.
TEST(Atualiz1, EscStopsTheRunAndKeepsWhatWasWritten) {
    Desk d;
    d.header({.number = "0001-26"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
    d.record({.number = "0001-26", .fls = 2, .due = "10.03.2020"});
    d.f.pub.OP32 = 2;
    d.script({esc(), enter(), enter()});
    d.run(ATUALIZ1);
    expect_record(d.stored("0001-26", 1), kPlain, "before the Esc");
    EXPECT_EQ(text(d.stored("0001-26", 2), "DT_ATUALIZ"), "01.01.2000");
    EXPECT_TRUE(d.showed("Rotina Interrompida! Pressione qualquer tecla..."));
    // On disk as well.
    d.f.db.close(area::PLAN1);
    platform::Table disk = platform::Table::open(d.f.dir / "PLAN_ESP.DBF", d.f.clock);
    disk.go_to(1);
    EXPECT_EQ(platform::rtrim(disk.get_text(fld::DT_ATUALIZ)), "10.12.2026");
}

TEST(Atualiz1, NoWorksheetAtAll) {
    Desk d;
    d.run(ATUALIZ1);
    EXPECT_TRUE(d.showed("Não há Planilhas cadastradas !"));
    EXPECT_EQ(d.f.pub.SEGUIR, Var("N"));
}

// After an index option: only the worksheets of the series it changed, to the series' last
// day; the end notice by option.
TEST(Atualiz2, OnlyTheSeriesOfTheOption) {
    indices::IndexTable t = worksheet::testing::test_table();
    for (auto& r : t) {
        const double i = r.month.since(indices::Month(1966, 1));
        r.set(indices::Col::IND_POUP, 1.0 + 0.0125 * i);
        r.set(indices::Col::BTN_TRIPC2, 1.0 + 0.0125 * i);
        r.set(indices::Col::BTN_TRIPCR, 1.0 + 0.0125 * i);
    }
    struct Case {
        int op42;
        const char* code;
        const char* notice;   // nullptr: none
    };
    const Case cases[] = {
        {1, "D", "As Planilhas com a Taxa Selic foram alteradas !"},
        {2, "I", "As Planilhas com o Indice da Poupança foram alteradas !"},
        {3, "C", nullptr},
        {4, "C", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op42);
        Desk d(t);
        for (const char* code : {"1", "D", "I", "C"}) {
            const std::string n = std::string("000") + (code[0] == '1' ? "1" : code[0] == 'D' ? "2" : code[0] == 'I' ? "3" : "4") + "-26";
            d.header({.number = n, .code = code});
            d.record({.number = n, .fls = 1, .due = "10.03.2020"});
        }
        d.f.pub.OP42 = c.op42;
        d.script({wait(), enter()});
        d.run(ATUALIZ2);
        for (const char* n : {"0001-26", "0002-26", "0003-26", "0004-26"}) {
            const std::string code = text(d.stored_header(n), "INDC");
            const bool picked = code == c.code;
            EXPECT_EQ(text(d.stored_header(n), "DATA2"), picked ? "31.12.2027" : "31.12.2025") << n;
            EXPECT_EQ(text(d.stored(n, 1), "DT_ATUALIZ") != "01.01.2000", picked) << n;
        }
        if (c.notice != nullptr) {
            EXPECT_TRUE(d.showed(c.notice));
        } else {
            EXPECT_FALSE(d.showed("Fim da Rotina !  Pressione"));
        }
        EXPECT_EQ(d.f.pub.OP3, 1);
    }
}

// The run after an index option no longer stays silent about records it could not compute.
TEST(Atualiz2, TellsTheRecordsNotRecalculated) {
    Desk d;
    d.header({.number = "0001-26", .code = "D", .indice = "MISTO/SELIC"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020", .value = 0.0});
    d.record({.number = "0001-26", .fls = 2, .due = "10.03.2020"});
    d.f.pub.OP42 = 1;
    d.script({wait(), enter(), wait(), enter()});
    d.run(ATUALIZ2);
    EXPECT_TRUE(d.showed("1 Registro não foi recalculado e mantém os valores anteriores !"));
    EXPECT_EQ(text(d.stored("0001-26", 2), "DT_ATUALIZ"), "10.12.2027");
}

}  // namespace
}  // namespace trq::maintenance::testing
