// The delivered index table is built at every compilation: reading data/, building the
// 1 000-odd months and checking them should take well under a second (the goal: 0.1 s
// for the three together), and writing the table file a few milliseconds more.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tools/tabelas/builder.h"
#include "tools/tabelas/dbf_io.h"
#include "tools/tabelas/validator.h"

namespace trq::tabelas {
namespace {

void BM_LoadData(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(load_data(TRQ_DATA_DIR));
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

void BM_BuildTable(benchmark::State& state) {
    const DataSet data = load_data(TRQ_DATA_DIR);
    for (auto _ : state) benchmark::DoNotOptimize(build_table(data, first_start_options()));
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

void BM_ValidateTable(benchmark::State& state) {
    const DataSet data = load_data(TRQ_DATA_DIR);
    const auto rows = build_table(data, first_start_options());
    for (auto _ : state) benchmark::DoNotOptimize(validate_table(rows, data.anchors, first_start_options()));
}
BENCHMARK(BM_ValidateTable)->Unit(benchmark::kMillisecond);

void BM_WriteTableFile(benchmark::State& state) {
    const auto rows = build_table(load_data(TRQ_DATA_DIR), first_start_options());
    const auto dir = std::filesystem::temp_directory_path() / "trq_tabelas_bench";
    std::filesystem::create_directories(dir);
    for (auto _ : state) write_index_table(dir / "TABELASB.DBF", rows, rows.back().month.first_day());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteTableFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trq::tabelas

BENCHMARK_MAIN();
