// A frame of a level: settled (the board waiting for a chain, the customers waiting) and being played
// by the automatic player.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "bench/Counters.h"

namespace {

constexpr int kBundledLevel = 10;

void settledFrame(benchmark::State& state) {
    bench::BenchGame& game = bench::sharedGame();
    if (!game.openLevel(kBundledLevel)) {
        state.SkipWithError("level did not start");
        return;
    }
    // The customers walk in and sit down.
    game.frames(180);
    bench::Tally tally;
    for (auto _ : state)
        game.frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(tally.allocationsSince()), benchmark::Counter::kAvgIterations);
}
// Ten seconds of play: long before the first customer loses patience.
BENCHMARK(settledFrame)->Name("frame/settled")->Iterations(600)->Unit(benchmark::kMicrosecond);

void playedFrame(benchmark::State& state) {
    bench::BenchGame& game = bench::sharedGame();
    if (!game.openLevel(kBundledLevel)) {
        state.SkipWithError("level did not start");
        return;
    }
    game.startAutoplay();
    bench::Tally tally;
    for (auto _ : state)
        game.frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(tally.allocationsSince()), benchmark::Counter::kAvgIterations);
}
// A minute of play: ten moves or so, with the waits of the automatic player between them.
BENCHMARK(playedFrame)->Name("frame/played")->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
