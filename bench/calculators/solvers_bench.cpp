// The calculators' searches on extreme inputs: each ends at once with a result or a
// refusal (bounded bisections, not steps of the search grid).
#include <benchmark/benchmark.h>

#include "calculators/formulas.h"

namespace {

using namespace trq::calc;

// An instalment just above one month's interest: a term of millions of months.
void BM_PriceTermJustAboveTheInterest(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve_price({999999999.99, 1000.00, 0, 0.0001, 0}));
        benchmark::DoNotOptimize(price_term(1000, 0.01, 10.01));
    }
}
BENCHMARK(BM_PriceTermJustAboveTheInterest);

// The largest instalment on the smallest present value: a rate far beyond any field.
void BM_PriceRateLargestInstalmentSmallestValue(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve_price({0.01, 999999999.99, 999.99, 0, 0}));
        benchmark::DoNotOptimize(solve_price({0.01, 999999999.99, 1, 0, 0}));
    }
}
BENCHMARK(BM_PriceRateLargestInstalmentSmallestValue);

// A deposit of 0,01 growing to 999.999.999,99 at 0,0001 % a month, and the rate that
// would do it in a few months.
void BM_DepositSearchesFromACentToTheLargestCapital(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(months_to_reach(Deposit::Single, 0.0001, 0.01, 999999999.99));
        benchmark::DoNotOptimize(months_to_reach(Deposit::Monthly, 0.0001, 0.01, 999999999.99));
        benchmark::DoNotOptimize(rate_to_reach(Deposit::Single, 0.01, 0.01, 999999999.99));
        benchmark::DoNotOptimize(rate_to_reach(Deposit::Monthly, 1, 0.01, 999999999.99));
        benchmark::DoNotOptimize(rate_to_reach(Deposit::Monthly, 999.99, 0.01, 999999999.99));
    }
}
BENCHMARK(BM_DepositSearchesFromACentToTheLargestCapital);

}  // namespace

BENCHMARK_MAIN();
