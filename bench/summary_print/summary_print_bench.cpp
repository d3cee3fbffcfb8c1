// The summary print of a worksheet of 10 000 records with every charge: both passes over
// PLAN_ESP, the columns sized, 10 000 table lines with their page breaks written into the
// report file. The goal is well under a second.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "reports/summary_print.h"
#include "shared/program.h"
#include "support/bench_program.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"

namespace trq {
namespace {

namespace fs = std::filesystem;

// Times IMPRD, the summary print, on a single large worksheet. WorksheetBench extends the scratch
// program with the two worksheet tables: worksheet() writes the records first, then the one header
// that goes with them, and commits both. The benchmark then sets the worksheet number, the print
// option and the report name once, and each timed run only queues a key and prints. The number
// "0001-26" has to be the same in the records, the header, MPLANILHA and the report name.
constexpr int kRecords = 10000;

// The bench program with what these benchmarks build in it.
struct WorksheetBench : bench::BenchProgram {
    // The base class has already made dir, so the subdirectory can be created inside it here.
    WorksheetBench() { fs::create_directories(dir / "temp"); }

    platform::Table& create(int area, const char* file, const char* alias, std::span<const FieldLayout> layout) {
        platform::Table::create(dir / file, field_specs(layout), clock);
        return db.open(area, dir / file, alias);
    }

    // Worksheet 0001-26: monthly amounts from 01.1990 with every charge, a payment every
    // tenth record.
    void worksheet() {
        platform::Table& esp = create(area::PLAN1, "PLAN_ESP.DBF", "PLAN1", kPlanEspLayout);
        for (int i = 1; i <= kRecords; ++i) {
            // Records 10, 20, 30 and so on are the payments, stored as -250; the others are debts
            // of 1000 + i.
            const double value = i % 10 == 0 ? -250.0 : 1000.0 + i;
            // The year wraps after 36 years, so dates stay between 1990 and 2025, before the
            // header's update date: record 433 is due on 10.01.1990 again, like record 1.
            const platform::Date due = platform::Date::from_ymd(1990 + (i - 1) / 12 % 36, (i - 1) % 12 + 1, 10);
            esp.append_blank();
            esp.put_text(fld::PLANILHA, "0001-26");
            esp.put_number(fld::FLS, i);
            esp.put_text(fld::HISTORICO, i % 3 == 0 ? "Parcela" : "");
            esp.put_text(fld::DT_VENCTO, due.text());
            esp.put_text(fld::INI_COMP, due.text());
            esp.put_text(fld::INI_MORA, due.text());
            esp.put_text(fld::SIMB_VC, "R$");
            esp.put_text(fld::SIMB_PG, "R$");
            esp.put_number(fld::VLR_VENCTO, value);
            esp.put_number(fld::COEF_VC, 1.0);
            esp.put_number(fld::COEF_PG, 1.5);
            esp.put_number(fld::VLR_CORR, value * 1.5);
            esp.put_number(fld::MESES_COMP, 24);
            esp.put_number(fld::JRS_COMP, 24);
            // Taken from the corrected value: 24 % of value * 1.5 is value * 0.36, so record 1 has
            // 1001.00, corrected 1501.50 and interest 360.36. The fine and fees below follow the
            // header's 10 % and 20 % in the same way.
            esp.put_number(fld::VLR_COMP, value * 0.36);
            esp.put_number(fld::MESES_MORA, 24);
            esp.put_number(fld::JRS_MORA, 26.97);
            esp.put_number(fld::VLR_MORA, value * 0.4);
            esp.put_number(fld::VLR_MULTA, value * 0.15);
            esp.put_number(fld::VLR_HONO, value * 0.3);
        }
        // Orders are added after the records are in; DADOS2 comes first because set_order(1)
        // selects by position.
        esp.add_order(order_spec(index_file("DADOS2")));
        esp.add_order(order_spec(index_file("DADOS3")));
        esp.set_order(1);
        platform::Table& ger = create(area::PLAN2, "PLAN_GER.DBF", "PLAN2", kPlanGerLayout);
        ger.append_blank();
        ger.put_text(fld::PLANILHA, "0001-26");
        ger.put_text(fld::AUTOR, "Fulano de Tal");
        ger.put_text(fld::REU, "Banco Alfa");
        ger.put_text(fld::DATA, "21.12.2026");
        ger.put_text(fld::DATA2, "30.11.2026");
        ger.put_text(fld::INDICE, "IPCA-E");
        ger.put_text(fld::INDC, "I");
        for (auto f : {fld::DEV_COMP, fld::ESP_COMP, fld::DEV_MORA, fld::ESP_MORA, fld::MULTA_DEVE, fld::HON_DEVE})
            ger.put_text(f, "S");
        ger.put_number(fld::TAX_COMP, 1.0);
        ger.put_number(fld::TAX_MORA, 1.0);
        ger.put_number(fld::MULTA_PERC, 10.0);
        ger.put_number(fld::HON_PERC, 20.0);
        ger.put_number(fld::REGISTROS, 9999);   // the field holds 4 digits; the print only asks for one record
        ger.add_order(order_spec(index_file("DADOS4")));
        ger.set_order(1);
        db.commit_all();
    }
};

void BM_SummaryPrintOf10000Records(benchmark::State& state) {
    WorksheetBench b;
    b.worksheet();
    b.pub.MPLANILHA = "0001-26";
    b.pub.OP41 = 2;
    set_report_name(b.prg, worksheet_report_name('B', "0001-26"));
    for (auto _ : state) {
        // Each print takes one answer from the script, so a key is queued again for every run.
        b.backend.script(platform::Event::character('n'));   // no index table appended
        IMPRD(b.prg);
        // Any value but "N" after the print marks the benchmark as failed instead of reporting the
        // time of a partial print.
        if (b.pub.SAI2 != "N") state.SkipWithError("the print was abandoned");
    }
}
BENCHMARK(BM_SummaryPrintOf10000Records)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trq
