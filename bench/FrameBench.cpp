// A frame of a level: settled (the board waiting for a chain, the customers waiting) and being played
// by the automatic player.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "bench/Counters.h"

namespace {

constexpr int kBundledLevel = 10;

// Steps a frame per iteration; answers the allocations the frames made (the loop's own are not counted).
double countedFrames(benchmark::State& state, bench::BenchGame& game) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocations();
        game.frame();
        allocations += bench::allocations() - before;
    }
    return static_cast<double>(allocations);
}

void settledFrame(benchmark::State& state) {
    bench::BenchGame& game = bench::sharedGame();
    if (!game.openLevel(kBundledLevel)) {
        state.SkipWithError("level did not start");
        return;
    }
    // The customers walk in and sit down, and the idle hint (after 4 s) has made its first turn.
    game.frames(480);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(countedFrames(state, game), benchmark::Counter::kAvgIterations);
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
    state.counters["allocs_per_frame"] =
        benchmark::Counter(countedFrames(state, game), benchmark::Counter::kAvgIterations);
}
// A minute of play: ten moves or so, with the waits of the automatic player between them.
BENCHMARK(playedFrame)->Name("frame/played")->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
