// What storing a worksheet record costs in a PLAN_ESP of 200 000 records (bytes written,
// syncs, time; the run fails when a record misses the goal), and the start-up table phase on real files of 2 000 worksheets and
// 200 000 records, 1 % of them marked: the pack, every index build and the progress bar
// on the in-memory console.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/dbf/journal.h"
#include "platform/os/write_faults.h"
#include "shared/table_setup.h"
#include "shared/work_tables.h"
#include "startup/install_dir.h"
#include "support/bench_program.h"
#include "worksheet/record_store.h"

namespace {

using namespace trq;
namespace fs = std::filesystem;

constexpr int kSheets = 2000, kPerSheet = 100;   // 200 000 records

std::string sheet(int n) { return platform::zero_pad(n % 9999 + 1, 4) + "-" + platform::zero_pad(n / 9999 + 20, 2); }

// The five tables of a program directory with the worksheets; every hundredth record
// marked when `marks`.
void lay_out(const fs::path& dir, const platform::Clock& clock, bool marks) {
    testing::make_index_table(dir, clock, {{1, 2026, 1.0}, {2, 2026, 1.01}, {3, 2026, 1.02}});
    testing::make_event_table(dir, clock);
    platform::Table::create(dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), clock);
    platform::Table::create(dir / "PLAN_GER.DBF", field_specs(kPlanGerLayout), clock);
    platform::Table::create(dir / "PLAN_ESP.DBF", field_specs(kPlanEspLayout), clock);
    platform::Table ger = platform::Table::open(dir / "PLAN_GER.DBF", clock);
    platform::Table esp = platform::Table::open(dir / "PLAN_ESP.DBF", clock);
    const auto planilha = esp.field(fld::PLANILHA), fls = esp.field(fld::FLS), due = esp.field(fld::DT_VENCTO),
               value = esp.field(fld::VLR_VENCTO), total = esp.field(fld::VLR_PAGTO);
    int n = 0;
    for (int s = 0; s < kSheets; ++s) {
        ger.append_blank();
        ger.put_text(fld::PLANILHA, sheet(s));
        ger.put_text(fld::AUTOR, "Credor " + std::to_string(s));
        ger.put_number(fld::REGISTROS, kPerSheet);
        for (int r = 1; r <= kPerSheet; ++r, ++n) {
            esp.append_blank();
            esp.put_text(planilha, sheet(s));
            esp.put_number(fls, r);
            esp.put_text(due, platform::zero_pad(r % 28 + 1, 2) + "." + platform::zero_pad(r % 12 + 1, 2) + ".2024");
            esp.put_number(value, 100.0 + r);
            esp.put_number(total, 150.25 + r);
            if (marks && n % 100 == 50) esp.mark_deleted();
        }
    }
    ger.close();
    esp.close();
}

// A record of worksheet 0001-20 after its last one, as the wizard leaves it to be stored.
void fill_record(Publics& v, int fls) {
    v.MPLANILHA = sheet(0);
    v.MRESP5 = "N";
    v.MFLS = fls;
    v.MDT_VENCTO = "10.01.2026";
    v.MDEV_COMP = v.MDEV_MORA = "N";
    v.MINI_COMP = v.MINI_MORA = "10.01.2026";
    v.MHIST = "Parcela";
    v.MDT_ATUALIZ = "21.12.2026";
    v.MVLR_VENCTO = 1234.56;
    v.MVLR_PAGTO = 1300.01;
}

// Goal for one record stored: at most 3 syncs and under 4 KB written, counted over the whole
// operation (both worksheet tables open, the journal, any directory sync) by the file
// layers' own counters. The worst record of the run is what is held to the goal.
constexpr std::uint64_t kMaxSyncs = 3, kMaxBytes = 4096;

void BM_StoreRecordIn200000(benchmark::State& state) {
    namespace faults = platform::faults;
    bench::BenchProgram b;
    lay_out(b.dir, b.clock, false);
    ARQUIVOS(b.prg);
    int fls = kPerSheet;
    std::uint64_t bytes = 0, syncs = 0, writes = 0, journal_syncs = 0;
    std::uint64_t most_bytes = 0, most_syncs = 0;
    faults::watch_syncs(platform::kJournalFile);
    for (auto _ : state) {
        fill_record(b.pub, ++fls);
        faults::arm(0, faults::Action::Fail);   // counting only
        if (!worksheet::store_record(b.prg)) state.SkipWithError("not stored");
        const std::uint64_t by = faults::bytes_written(), sy = faults::count(faults::Op::Sync);
        bytes += by;
        syncs += sy;
        writes += faults::count(faults::Op::Write);
        journal_syncs += faults::watched_syncs();
        most_bytes = std::max(most_bytes, by);
        most_syncs = std::max(most_syncs, sy);
    }
    faults::watch_syncs("");
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes_per_record"] = static_cast<double>(bytes) / n;
    state.counters["syncs_per_record"] = static_cast<double>(syncs) / n;
    state.counters["journal_syncs_per_record"] = static_cast<double>(journal_syncs) / n;
    state.counters["writes_per_record"] = static_cast<double>(writes) / n;
    state.counters["most_bytes"] = static_cast<double>(most_bytes);
    state.counters["most_syncs"] = static_cast<double>(most_syncs);
    state.counters["records"] = static_cast<double>(b.db.area(area::PLAN1).record_count());
    if (most_syncs > kMaxSyncs) state.SkipWithError("goal missed: more than 3 syncs for one record");
    if (most_bytes >= kMaxBytes) state.SkipWithError("goal missed: 4 KB or more written for one record");
}

// The program over a directory of its own, laid out once and copied back before each start.
struct Start {
    fs::path dir;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    platform::MemoryBackend backend{clock};
    platform::Console con{backend, clock};
    platform::Tables db{clock};
    Publics pub;
    platform::Env env;
    Program prg{con, db, pub, env};
    explicit Start(fs::path d) : dir(std::move(d)), env(dir, clock) { pub.BRILHO = "+*"; }
};

void BM_StartUpTablePhase(benchmark::State& state) {
    bench::BenchProgram base;
    lay_out(base.dir, base.clock, true);
    const fs::path work = bench::BenchProgram::make_dir();
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& e : fs::directory_iterator(base.dir))
            fs::copy_file(e.path(), work / e.path().filename(), fs::copy_options::overwrite_existing);
        {
            Start s(work);
            state.ResumeTiming();
            ARQUIVOS(s.prg);
            state.PauseTiming();
            s.db.close_all();
        }
        state.ResumeTiming();
    }
    fs::remove_all(work);
}

}  // namespace

BENCHMARK(BM_StoreRecordIn200000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_StartUpTablePhase)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
