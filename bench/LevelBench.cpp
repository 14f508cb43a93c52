// A whole level played by the automatic player, as the runner plays it: game seconds per CPU second.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "bench/Counters.h"

namespace {

void wholeLevel(benchmark::State& state, int level) {
    bench::BenchGame& game = bench::sharedGame();
    double gameSeconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        bench::Tally tally;
        const double played = game.playWholeLevel(level);
        cpuSeconds += tally.cpuSince();
        if (played < 0) {
            state.SkipWithError("the level did not end");
            return;
        }
        gameSeconds += played;
    }
    state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(wholeLevel, level_10, 10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
