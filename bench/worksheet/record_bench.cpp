// One million record calculations against an index table of 1 000 months in memory
// (01/1944 to 04/2027), with every index code of the official table, due dates over the
// whole table, and a mix of every charge kind. Goal: at least one million records a
// second on one core; the "records/s" counter is the figure.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "indices/index_fixture.h"
#include "indices/selic.h"
#include "worksheet/record_calc.h"

namespace trq::worksheet {
namespace {

constexpr std::size_t kRecords = 1'000'000;

class Lcg {
public:
    std::uint32_t next(std::uint32_t n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>((state_ >> 33) % n);
    }

private:
    std::uint64_t state_ = 12;
};

// Records of every kind: due anywhere in the table (some on day 29-31, some after the
// update date), values from payments to large debts, each charge on in some of them.
std::vector<RecordInput> mixed_records(const Date& update) {
    static constexpr char kCodes[] = "1234567890ACDEFGIJLMNP";
    static constexpr Accrual kAccruals[] = {Accrual::Simple, Accrual::Compound};
    static constexpr Moratory kMoratory[] = {Moratory::None, Moratory::Own, Moratory::Selic, Moratory::Mixed, Moratory::Gauss};
    static constexpr Fine kFines[] = {Fine::None, Fine::Percent, Fine::Daily};
    Lcg rnd;
    std::vector<RecordInput> out(kRecords);
    for (auto& in : out) {
        const int day = 1 + static_cast<int>(rnd.next(31));
        const Month m = Month(1944, 2).plus(static_cast<int>(rnd.next(999)));
        in.index_code = kCodes[rnd.next(sizeof kCodes - 1)];
        in.cut_days = day > 28 ? day - 28 : 0;
        in.due = Date::from_ymd(m.year(), m.month(), day > 28 ? 28 : day);
        in.update = update;
        in.value = (static_cast<double>(rnd.next(10'000'000)) - 1'000'000.0) / 100.0;
        in.comp_due = rnd.next(2) == 0;
        in.comp_start = in.real_due();
        in.comp_rate = 0.5 + rnd.next(100) / 100.0;
        in.comp_accrual = kAccruals[rnd.next(2)];
        in.moratory = kMoratory[rnd.next(5)];
        in.mora_start = in.real_due().plus_days(static_cast<int>(rnd.next(60)));
        in.mora_rate = 1.0;
        in.mora_accrual = kAccruals[rnd.next(2)];
        in.fine = kFines[rnd.next(3)];
        in.fine_percent = in.fine == Fine::Daily ? 20.0 : 2.0;
        in.fees_due = rnd.next(2) == 0;
        in.fees_percent = 10.0;
        in.selic = rnd.next(2) == 0 ? indices::SelicMode::Simple : indices::SelicMode::Compound;
    }
    return out;
}

void BM_RecordCalculation(benchmark::State& state) {
    indices::IndexTable table = indices::fixture::synthetic_table(1000, indices::IndexOptions{});
    const Date update = Date::from_ymd(2027, 3, 31);
    indices::accumulate_selic(table, Month::of(update));
    const MemoryIndexSource official(table);
    const NoIndexSource exclusive;
    const std::vector<RecordInput> records = mixed_records(update);
    std::size_t failed = 0;
    for (auto _ : state) {
        double sum = 0.0;
        for (const RecordInput& in : records) {
            const RecordResult r = calculate_record(in, official, exclusive);
            sum += r.total;
            failed += r.ok() ? 0 : 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kRecords), benchmark::Counter::kIsRate);
    state.counters["failed/run"] = static_cast<double>(failed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecordCalculation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trq::worksheet

BENCHMARK_MAIN();
