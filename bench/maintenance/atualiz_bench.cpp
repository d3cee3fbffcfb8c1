// Every worksheet of a table of 200 000 records (2 000 worksheets of 100 records) brought
// up to date by the recalculation run, on the memory console, the tables on disk (in
// memory when the machine has /dev/shm). Goal: under one second a run; the "records/s"
// counter is the figure.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "indices/index_table.h"
#include "maintenance/atualiz.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "support/bench_program.h"

namespace trq {
namespace {

// Fills the work tables of a scratch program once, then times ATUALIZ1 over them. index_table and
// worksheets get their tables from make, which creates, opens and orders each file, while TAB_EXCL
// is left without records. The filling and the single PESQIND call stay outside the timed loop, so
// the figure holds only the recalculation. The runs share one BenchProgram, so a later run works
// on the tables as the run before left them.
constexpr int kWorksheets = 2'000;
constexpr int kPerWorksheet = 100;
constexpr int kRecords = kWorksheets * kPerWorksheet;

// Orders are added while the table is still empty and in the sequence given, so the first name in
// the list becomes the controlling order. An empty list leaves the table without one, as
// index_table needs.
platform::Table& make(bench::BenchProgram& b, int number, const char* file, const char* alias,
                      const std::vector<platform::FieldDecl>& fields, std::initializer_list<const char*> orders) {
    platform::Table::create(b.dir / file, fields, b.clock);
    platform::Table& t = b.db.open(number, b.dir / file, alias);
    for (const char* o : orders) t.add_order(order_spec(index_file(o)));
    if (!std::empty(orders)) t.set_order(1);
    return t;
}

// The index table: 01/1966 to 12/2027, BTN/TR 1 + 0.0125 i and the Selic variations.
void index_table(bench::BenchProgram& b) {
    std::vector<platform::FieldDecl> fields;
    for (const auto& c : indices::table_fields()) fields.push_back({std::string(c.name), c.type, c.width, c.decimals});
    platform::Table& t = make(b, area::TABELAS, "TABELASB.DBF", "TABELAS", fields, {});
    for (int i = 0; i < 62 * 12; ++i) {
        // i runs from 0 to 743; the last is 61 years and 11 months on, which gives 12/2027 and a
        // BTN_TR of 10.2875.
        const indices::Month m = indices::Month(1966, 1).plus(i);
        t.append_blank();
        t.put_text(fld::MES_C, platform::zero_pad(m.month(), 2));
        t.put_text(fld::ANO_C, platform::zero_pad(m.year(), 4));
        t.put_number("BTN_TR", 1.0 + 0.0125 * i);
        // Depends on the month alone: 1.01 in January, 1.12 in December, the same every year.
        t.put_number("VAR_SELIC", 1.0 + m.month() / 100.0);
    }
    t.add_order(order_spec(index_file("ANOMES_C")));
    t.set_order(1);
}

// 2 000 worksheets of 100 monthly records from 2000 on; one in three with compensatory
// interest, one in three with moratory interest, every other with a fine and fees.
void worksheets(bench::BenchProgram& b) {
    platform::Table& ger = make(b, area::PLAN2, "PLAN_GER.DBF", "PLAN2", field_specs(kPlanGerLayout), {"DADOS4"});
    platform::Table& esp = make(b, area::PLAN1, "PLAN_ESP.DBF", "PLAN1", field_specs(kPlanEspLayout), {"DADOS2", "DADOS3"});
    for (int w = 0; w < kWorksheets; ++w) {
        // w = 0 gives "0001-20" and w = 1999 gives "2000-20"; the suffix would move to 21 only at
        // w = 9999.
        const std::string number = platform::zero_pad(w % 9999 + 1, 4) + "-" + platform::zero_pad(w / 9999 + 20, 2);
        ger.append_blank();
        // The first element spells out std::pair so the list has a type to deduce; the other
        // braces convert to it. Worksheet w = 1 gets moratory interest, fine and fees, w = 2 none
        // of them.
        for (auto [f, v] : {std::pair{fld::PLANILHA, number}, {fld::INDC, std::string("1")},
                            {fld::INDICE, std::string("BTN/TR")}, {fld::DATA2, std::string("31.12.2025")},
                            {fld::DEV_COMP, std::string(w % 3 == 0 ? "S" : "N")}, {fld::ESP_COMP, std::string("C")},
                            {fld::DEV_MORA, std::string(w % 3 == 1 ? "S" : "N")}, {fld::ESP_MORA, std::string("S")},
                            {fld::MULTA_DEVE, std::string(w % 2 ? "S" : "N")}, {fld::HON_DEVE, std::string(w % 2 ? "S" : "N")}})
            ger.put_text(f, v);
        ger.put_number(fld::TAX_COMP, 1.0);
        ger.put_number(fld::TAX_MORA, 1.0);
        ger.put_number(fld::MULTA_PERC, 2.0);
        ger.put_number(fld::HON_PERC, 10.0);
        for (int r = 0; r < kPerWorksheet; ++r) {
            // The start shifts with the worksheet and wraps after 300 months, so due dates stay
            // within 01/2000 to 12/2024.
            const indices::Month m = indices::Month(2000, 1).plus((w + r) % 300);
            // The second remainder keeps the day between 1 and 28, valid in every month: a sum of
            // 30 gives 30 % 28 = 2, day 03.
            const std::string due = platform::zero_pad(1 + (w + r) % 31 % 28, 2) + "." + platform::zero_pad(m.month(), 2) +
                                    "." + platform::zero_pad(m.year(), 4);
            esp.append_blank();
            for (auto [f, v] : {std::pair{fld::PLANILHA, number}, {fld::DT_VENCTO, due}, {fld::SIMB_VC, std::string("  R$")},
                                {fld::INI_COMP, due}, {fld::INI_MORA, due}, {fld::HISTORICO, std::string("Parcela")}})
                esp.put_text(f, v);
            esp.put_number(fld::FLS, r + 1);
            esp.put_number(fld::VLR_VENCTO, 100.0 + 10.0 * r);
        }
    }
    b.db.commit_all();
}

void BM_UpdateEveryWorksheet(benchmark::State& state) {
    bench::BenchProgram b;
    index_table(b);
    make(b, area::EXCL, "TAB_EXCL.DBF", "EXCL", field_specs(kTabExclLayout), {"ANOMES_B"});
    worksheets(b);
    PESQIND(b.prg);
    b.pub.TX_SELIC = "S";
    for (auto _ : state) {
        // Set inside the loop so that each run starts from the same option, whatever the previous
        // one left there.
        b.pub.OP32 = 2;
        ATUALIZ1(b.prg);
    }
    // The invariant rate multiplies the 200 000 by the number of iterations before dividing by the
    // time.
    state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_UpdateEveryWorksheet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace trq

BENCHMARK_MAIN();
