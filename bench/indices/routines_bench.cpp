// The start-up rebuilds as the program runs them: routines over the table file of 1 000
// months (01/1944 to 04/2027) in work area 1, each reading its columns, rebuilding and
// writing back what changed. Also the Selic accumulation routine that runs before every
// Selic calculation. The goal for the rebuilds is well under 0.1 s.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "indices/index_fixture.h"
#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "shared/program.h"
#include "support/bench_program.h"
#include "shared/work_tables.h"

namespace trq {
namespace {

namespace fs = std::filesystem;

// The bench program with what these benchmarks build in it.
struct IndexBench : bench::BenchProgram {

    // The delivered table written afresh and opened in area 1 with its order.
    void deliver(const indices::IndexTable& rows) {
        db.close(area::TABELAS);
        const fs::path file = dir / "TABELASB.DBF";
        fs::remove(file);
        std::vector<platform::FieldDecl> fields;
        for (const auto& c : indices::table_fields())
            fields.push_back({std::string(c.name), c.type, c.type == 'N' ? 19 : c.width, c.decimals});
        platform::Table::create(file, fields, clock);
        {
            platform::Table t = platform::Table::open(file, clock);
            for (const auto& r : rows) {
                t.append_blank();
                t.put_text("MES_C", r.mes_c());
                t.put_text("ANO_C", r.ano_c());
                for (std::size_t i = 0; i < indices::kNumericColumns; ++i) {
                    const auto col = static_cast<indices::Col>(i);
                    t.put_number(indices::field(col).name, r[col]);
                }
            }
            t.close();
        }
        platform::Table& t = db.open(area::TABELAS, file, "TABELAS");
        t.add_order(order_spec(index_file("ANOMES_C")));
        t.set_order(1);
    }
};

void purging(Publics& v) {
    for (std::string* f : {&v.EXP_0687, &v.EXP_0189, &v.EXP_0490, &v.EXP_0590, &v.EXP_0291, &v.EXP2_0687,
                           &v.EXP2_0289, &v.EXP2_0390, &v.EXP2_0490, &v.EXP2_0590, &v.EXP2_0291, &v.TRXINPC})
        *f = "S";
    v.TX_SELIC = "C";
}

void run_startup_rebuilds(Program& p) {
    for (auto* routine : {CORRIGE, CORRIGE2, CORRIGE3, CORRIGE6, CORRIGE7}) routine(p);
}

// A fresh delivered table each time, so every rebuild has work to do and writes it.
void BM_StartupRoutinesOnADeliveredTable(benchmark::State& state) {
    const indices::IndexTable delivered = indices::fixture::synthetic_table(1000, indices::IndexOptions{});
    IndexBench b;
    purging(b.pub);
    for (auto _ : state) {
        state.PauseTiming();
        b.deliver(delivered);
        state.ResumeTiming();
        run_startup_rebuilds(b.prg);
    }
}
BENCHMARK(BM_StartupRoutinesOnADeliveredTable)->Unit(benchmark::kMillisecond);

// Every later start: the table already agrees with the options, nothing is written.
void BM_StartupRoutinesOnARebuiltTable(benchmark::State& state) {
    IndexBench b;
    purging(b.pub);
    b.deliver(indices::fixture::synthetic_table(1000, indices::IndexOptions{}));
    run_startup_rebuilds(b.prg);
    for (auto _ : state) run_startup_rebuilds(b.prg);
}
BENCHMARK(BM_StartupRoutinesOnARebuiltTable)->Unit(benchmark::kMillisecond);

// Two targets in turn, so each accumulation rewrites the column.
void BM_SelicAccumulationRoutine(benchmark::State& state) {
    IndexBench b;
    b.deliver(indices::fixture::synthetic_table(1000, indices::IndexOptions{}));
    bool odd = false;
    for (auto _ : state) {
        accumulate_selic(b.prg, odd ? "15.01.2026" : "15.06.2025", false);
        odd = !odd;
    }
}
BENCHMARK(BM_SelicAccumulationRoutine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trq
