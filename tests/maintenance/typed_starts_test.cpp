// The interest starts typed in a worksheet outlive a recalculation to an earlier update
// date: that run counts from the due date, the next one to a later date from the starts
// again, so there and back gives every field a run straight to the later date gives.
// Expected records come from run_expected.py.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desk.h"
#include "indices/index_table.h"
#include "maintenance/atualiz.h"
#include "platform/dbf/tables.h"
#include "platform/text/strings.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"

namespace trq::maintenance::testing {
namespace {

using platform::Date;

double num(const Fields& f, const std::string& name) { return std::stod(platform::trim(f.at(name))); }
std::string text(const Fields& f, const std::string& name) { return platform::rtrim(f.at(name)); }

// The savings series (code I) follows BTN/TR of the test table, so the model's code 1
// gives its figures; at first it ends in 01/2000, later it reaches 12/2026.
double savings(int year, int month) { return 1.0 + 0.0125 * ((year - 1966) * 12 + month - 1); }

bool within(int year, int month, int to_year, int to_month) { return year * 12 + month <= to_year * 12 + to_month; }

indices::IndexTable short_table() {
    indices::IndexTable t = worksheet::testing::test_table();
    for (auto& r : t) {
        const int y = r.month.year(), m = r.month.month();
        r.set(indices::Col::IND_POUP, within(y, m, 2000, 1) ? savings(y, m) : 0.0);
    }
    return t;
}

// The index table gets the months up to 12/2026 of the savings series.
void extend_series(Desk& d) {
    platform::Table& t = d.f.db.area(area::TABELAS);
    const platform::FieldId col = t.field(indices::field(indices::Col::IND_POUP).name);
    t.set_order(1);
    for (t.go_top(); !t.eof(); t.skip()) {
        const int y = std::stoi(t.get_text(fld::ANO_C)), m = std::stoi(t.get_text(fld::MES_C));
        if (within(y, m, 2026, 12)) t.put_number(col, savings(y, m));
    }
    t.commit();
    PESQIND(d.prg);
}

void set_today(Desk& d, const char* today) { d.f.clock.set_wall(platform::ManualClock(Date::parse(today)).wall()); }

// Three worksheets of the savings series. 0001-26 has every charge and no record due
// after 31.01.2000 (so the edit keeps that update date); its record 3 holds a start that
// is no date.
void worksheets(Desk& d) {
    d.header({.number = "0001-26", .code = "I", .comp = "S", .tax_comp = 1.0, .esp_comp = "S", .mora = "S",
              .tax_mora = 1.0, .esp_mora = "C", .multa = "S", .multa_perc = 2.0, .hon = "S", .hon_perc = 10.0,
              .indice = "POUPANCA"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.1998", .comp = "10.03.2005", .mora = "24.09.2009"});
    d.record({.number = "0001-26", .fls = 2, .due = "31.01.1999", .value = 500.0, .mora = "15.06.2003"});
    d.record({.number = "0001-26", .fls = 3, .due = "10.05.1998", .value = 800.0, .comp = "31.02.1999"});
    d.record({.number = "0001-26", .fls = 4, .due = "10.06.1999", .value = -300.0, .comp = "10.01.2000",
              .mora = "20.02.2000"});
    // Compensatory interest off, its start typed while it was on; moratory kind M.
    d.header({.number = "0002-26", .code = "I", .mora = "M", .indice = "POUPANCA"});
    d.record({.number = "0002-26", .fls = 1, .due = "10.03.1998", .comp = "10.10.2010", .mora = "10.01.2002"});
    d.record({.number = "0002-26", .fls = 2, .due = "10.03.2020", .value = 400.0, .mora = "10.05.2021"});
    // Compensatory 2 % compound, moratory Selic.
    d.header({.number = "0003-26", .code = "I", .comp = "S", .tax_comp = 2.0, .esp_comp = "C", .mora = "E",
              .indice = "POUPANCA"});
    d.record({.number = "0003-26", .fls = 1, .due = "10.03.1998", .mora = "10.02.2001"});
    d.record({.number = "0003-26", .fls = 2, .due = "31.05.1999", .value = 700.0, .comp = "15.07.2000"});
}

std::vector<Fields> every_row(platform::Table& t) {
    std::vector<Fields> out;
    for (std::uint32_t n = 1; n <= t.record_count(); ++n) {
        t.go_to(n);
        Fields r;
        for (const auto& fd : t.fields()) r[fd.name] = std::string(t.view(t.field(fd.name)));
        out.push_back(r);
    }
    return out;
}

// Every start as typed (also one of a charge that is off); the one that is no date,
// record 3's compensatory start, became the real due date.
void expect_starts_kept(Desk& d, const std::vector<Fields>& typed) {
    const std::vector<Fields> now = every_row(d.f.db.area(area::PLAN1));
    ASSERT_EQ(now.size(), typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i)
        for (const char* f : {"INI_COMP", "INI_MORA"}) {
            const bool no_date = i == 2 && std::string_view(f) == "INI_COMP";
            EXPECT_EQ(now[i].at(f), no_date ? std::string("10.05.1998") : typed[i].at(f))
                << "record " << i + 1 << " " << f;
        }
}

// Record 1 of 0001-26 (run_expected.py, kept_early and kept_late).
struct Figures {
    const char* atualiz;
    int m_comp, m_mora;
    double corr, comp, mora, multa, hono, total;
};
constexpr Figures kEarly{"10.01.2000", 22, 22, 1047.21, 230.39, 256.25, 30.68, 156.45, 1720.98};   // from the due date
constexpr Figures kLate{"10.12.2026", 261, 207, 1740.34, 4542.29, 11910.54, 363.86, 1855.70, 20412.73};

void expect_first(Desk& d, const Figures& e, const char* what) {
    SCOPED_TRACE(what);
    const Fields r = d.stored("0001-26", 1);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(text(r, "DT_ATUALIZ"), e.atualiz);
    EXPECT_EQ(num(r, "MESES_COMP"), e.m_comp);
    EXPECT_EQ(num(r, "MESES_MORA"), e.m_mora);
    EXPECT_DOUBLE_EQ(num(r, "VLR_CORR"), e.corr);
    EXPECT_DOUBLE_EQ(num(r, "VLR_COMP"), e.comp);
    EXPECT_DOUBLE_EQ(num(r, "VLR_MORA"), e.mora);
    EXPECT_DOUBLE_EQ(num(r, "VLR_MULTA"), e.multa);
    EXPECT_DOUBLE_EQ(num(r, "VLR_HONO"), e.hono);
    EXPECT_DOUBLE_EQ(num(r, "VLR_PAGTO"), e.total);
}

// The runs, each to the last day of the month of `today` (the run after an index option:
// of the series).
void todas(Desk& d, const char* today) {
    set_today(d, today);
    d.f.pub.OP32 = 2;
    d.script({wait(), wait(), wait(), wait()});
    d.run(ATUALIZ1);
}

void uma(Desk& d, const char* today) {
    set_today(d, today);
    d.f.pub.OP32 = 1;
    d.f.pub.MPLANILHA = "0001-26";
    d.f.pub.MREGISTROS = 4;
    d.script({wait(), wait()});
    d.run(ATUALIZ1);
}

void after_option(Desk& d, const char* today) {
    set_today(d, today);   // the series' last day is the update date, today that of DATA
    d.f.pub.OP42 = 2;
    d.script({wait(), enter(), wait()});
    d.run(ATUALIZ2);
}

// Mode B on 0001-26: the series kept, the conditions it has, the update date typed.
void conditions(Desk& d, const char* today) {
    d.f.pub.MRESP3 = "B";
    d.f.pub.MPLANILHA = "0001-26";
    d.f.pub.MREGISTROS = 4;
    Steps k;
    add(k, "~SS1\nSS1\nCS2\nS10\n");
    add(k, std::string_view(today) == "15.01.2000" ? "31012000" : "31122026");
    add(k, "~~~~~~~~");
    d.script(k);
    d.run(ATUALIZ);
}

struct Trip {
    const char* name;
    void (*run)(Desk&, const char* today);
};

const Trip kTrips[] = {
    {"Atualizar > Todas", todas},
    {"Atualizar > Uma", uma},
    {"after the savings option", after_option},
    {"Editar > Condições Gerais", conditions},
};

TEST(TypedStarts, OutliveARunToAnEarlierDate) {
    for (const Trip& trip : kTrips) {
        SCOPED_TRACE(trip.name);
        Desk d(short_table());
        worksheets(d);
        const std::vector<Fields> typed = every_row(d.f.db.area(area::PLAN1));
        trip.run(d, "15.01.2000");
        ASSERT_EQ(text(d.stored_header("0001-26"), "DATA2"), "31.01.2000") << d.screen();

        // That run counted from the due date, and each start typed stays.
        expect_starts_kept(d, typed);
        expect_first(d, kEarly, "to 31.01.2000");

        // Back to today, once the series reaches it.
        extend_series(d);
        trip.run(d, "21.12.2026");
        Desk direct(short_table());
        worksheets(direct);
        extend_series(direct);
        trip.run(direct, "21.12.2026");

        expect_starts_kept(d, typed);
        expect_first(d, kLate, "back to 31.12.2026");
        const std::vector<Fields> there_and_back = every_row(d.f.db.area(area::PLAN1));
        const std::vector<Fields> straight = every_row(direct.f.db.area(area::PLAN1));
        ASSERT_EQ(there_and_back.size(), straight.size());
        for (std::size_t i = 0; i < straight.size(); ++i)
            for (const auto& [name, value] : straight[i])
                EXPECT_EQ(there_and_back[i].at(name), value) << "record " << i + 1 << " " << name;
        EXPECT_EQ(every_row(d.f.db.area(area::PLAN2)), every_row(direct.f.db.area(area::PLAN2)));
        EXPECT_EQ(text(d.stored_header("0001-26"), "DATA2"), "31.12.2026") << d.screen();
    }
}

}  // namespace
}  // namespace trq::maintenance::testing
