// Start-up rebuilds over a table of 1 000 months (01/1944 to 04/2027): the goal is well
// under 0.1 s, so the start-up never waits on them. Also the Selic accumulation that runs
// before every Selic calculation, and a re-entered old month with its re-chain.
#include <benchmark/benchmark.h>

#include "indices/entry.h"
#include "indices/index_fixture.h"
#include "indices/rebuilds.h"
#include "indices/selic.h"

namespace trq::indices {
namespace {

IndexOptions purging() {
    IndexOptions o;
    o.EXP_0687 = o.EXP_0189 = o.EXP_0490 = o.EXP_0590 = o.EXP_0291 = true;
    o.EXP2_0687 = o.EXP2_0289 = o.EXP2_0390 = o.EXP2_0490 = o.EXP2_0590 = o.EXP2_0291 = true;
    o.TRXINPC = true;
    return o;
}

void BM_StartupRebuilds(benchmark::State& state) {
    const IndexOptions options = purging();
    const IndexTable delivered = fixture::synthetic_table(1000, IndexOptions{});
    for (auto _ : state) {
        IndexTable t = delivered;   // a fresh delivered table: every rebuild has work to do
        StartupChanges changes = startup_rebuilds(t, options);
        benchmark::DoNotOptimize(changes);
        benchmark::DoNotOptimize(t.data());
    }
}
BENCHMARK(BM_StartupRebuilds)->Unit(benchmark::kMillisecond);

void BM_SelicAccumulation(benchmark::State& state) {
    IndexTable t = fixture::synthetic_table(1000, IndexOptions{});
    for (auto _ : state) benchmark::DoNotOptimize(accumulate_selic(t, Month(2026, 1)));
}
BENCHMARK(BM_SelicAccumulation)->Unit(benchmark::kMicrosecond);

void BM_ReenteredMonthAndRechain(benchmark::State& state) {
    const IndexOptions options = purging();
    IndexTable base = fixture::synthetic_table(1000, IndexOptions{});
    startup_rebuilds(base, options);
    const std::size_t m = *find_month(base, Month(1995, 1));
    for (auto _ : state) {
        IndexTable t = base;
        TypedEntry typed = stored_entry(t, m);
        typed.inpc += 0.1;
        store(t, m, derive_entry(t, m, typed, {}, options).rows);
        rechain(t, m + 1);
        benchmark::DoNotOptimize(t.data());
    }
}
BENCHMARK(BM_ReenteredMonthAndRechain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trq::indices

BENCHMARK_MAIN();
