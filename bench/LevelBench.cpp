// A whole level played by the automatic player, as the runner plays it: game seconds per CPU second;
// and a level crowded with customers, whose play must stay within a few CPU seconds.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "bench/Counters.h"

namespace {

// The crowded level's number among the bench content.
constexpr int kCrowdedLevel = 95;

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

// Level 1 with 2,000 customers, all due at the start, in its 15 moves: a customer arrives every tenth
// of a second, each arrival changing the counter's scene, until the moves run out.
void crowdedLevel(benchmark::State& state, int customers) {
    bench::BenchGame& game = bench::sharedGame();
    game.writeCrowdedLevel(kCrowdedLevel, 1, customers);
    double cpuSeconds = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        bench::Tally tally;
        const double played = game.playWholeLevel(kCrowdedLevel);
        cpuSeconds += tally.cpuSince();
        if (played < 0) {
            state.SkipWithError("the level did not end");
            return;
        }
        gameSeconds += played;
    }
    state.counters["cpu_s"] = benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(crowdedLevel, customers_2000, 2000)
    ->Name("wholeLevel/customers_2000")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
