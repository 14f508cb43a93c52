// One move's resolution through the level scene on fixed boards: from the press through the release,
// the removal, the falls and refills, the food counts' fan-out and the money landing, less the frames
// the level would have cost anyway (the same number of frames measured just before the press).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/Counters.h"

namespace {

// Frames from the press on: the chain, its resolution and the money texts' flight all fit in it.
constexpr int kWindow = 150;

struct FixedBoard {
    int level;
    int from;
    std::vector<const char*> chain;
    int food;
};

// The warm-up move (the level's first, which takes the life) is played along the top row.
const std::vector<const char*> kWarmUp = {"f8", "g8", "h8"};
constexpr int kWarmUpFood = 3;

const FixedBoard kBoards[] = {
    {91, 10, {"a1", "b1", "c1"}, 0},
    {92, 10, {"a1", "b1", "c1", "d1", "e1", "f1"}, 1},
    {93, 13, {"c2", "d2", "e2", "f2"}, 2},
};

// "a1" is the file's cell "0_7": the file lists its rows from the top.
std::string fileCell(const char* name) {
    return std::to_string(name[0] - 'a') + "_" + std::to_string(7 - (name[1] - '1'));
}

void move(benchmark::State& state, int board) {
    const FixedBoard& fixed = kBoards[board];
    bench::BenchGame& game = bench::sharedGame();
    std::vector<std::pair<std::string, int>> cells;
    for (const char* name : fixed.chain)
        cells.emplace_back(fileCell(name), fixed.food);
    for (const char* name : kWarmUp)
        cells.emplace_back(fileCell(name), kWarmUpFood);
    game.writeFixedLevel(fixed.level, fixed.from, cells);

    double allocations = 0;
    double slowest = 0;
    for (auto _ : state) {
        if (!game.openLevel(fixed.level)) {
            state.SkipWithError("level did not start");
            return;
        }
        auto play = [&](const std::vector<const char*>& chain) {
            game.press(bench::cell(chain.front()));
            game.frame();
            for (size_t i = 1; i < chain.size(); ++i) {
                game.drag(bench::cell(chain[i]));
                game.frame();
            }
            game.release();
        };
        play(kWarmUp);
        game.settle();
        game.frames(30);

        bench::Tally before;
        game.frames(kWindow);
        const double baseCpu = before.cpuSince();
        const auto baseAllocations = before.allocationsSince();

        bench::Tally during;
        play(fixed.chain);
        const int frames = static_cast<int>(fixed.chain.size()) + game.settle();
        game.frames(kWindow - frames);
        const double cpu = during.cpuSince() - baseCpu;
        allocations += static_cast<double>(during.allocationsSince()) - static_cast<double>(baseAllocations);
        slowest = std::max(slowest, static_cast<double>(frames));
        state.SetIterationTime(cpu);
    }
    state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["frames_to_rest"] = slowest;
}
BENCHMARK_CAPTURE(move, plain, 0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(move, combo, 1)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(move, obstacles, 2)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
