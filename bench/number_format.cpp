// How long the short number text takes; coin labels and prices call it whenever a value changes.
#include <benchmark/benchmark.h>

#include "game/core/format_number.h"

namespace {

void BM_NumberFormat(benchmark::State& state) {
    const double values[] = {5, 150, 999.5, 1500, 12345, 123456, 1234567, 2147483648.0, 0.5, -1234, 1e70};
    size_t i = 0;
    for (auto _ : state) {
        std::string s = lumo::FormatNumber::numberFormat(values[i], 3);
        benchmark::DoNotOptimize(s);
        i = (i + 1) % (sizeof values / sizeof values[0]);
    }
}
BENCHMARK(BM_NumberFormat);

void BM_NumberFormatCoinTotal(benchmark::State& state) {
    double coins = 1000;
    for (auto _ : state) {
        std::string s = lumo::FormatNumber::numberFormat(coins, 3);
        benchmark::DoNotOptimize(s);
        coins += 1.5;
    }
}
BENCHMARK(BM_NumberFormatCoinTotal);

}  // namespace
