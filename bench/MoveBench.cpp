// One move's resolution through the level scene on fixed boards: the press, the drags and the release,
// the removal, the falls and refills, the food counts' fan-out and the money landing. After the release
// the frames are half a second long, so that each stage of the move's animations ends in the frame after
// it starts: the figure is the move's own work (set-ups, events, each stage's end, a step of each action),
// not 60 frames a second of stepping its animations (the played frame counts those). Less what the same
// frames cost the level without a move (measured just before the press).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/Counters.h"

namespace {

// Half-second frames from the release on: the resolution and the money texts' flight fit in them.
constexpr float kStage = 0.5f;
constexpr int kStages = 6;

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
    double baseline = 0;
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
        // The warm-up's money lands; the hint (4 s after the board takes chains) stays out of both windows.
        play(kWarmUp);
        game.settle();
        game.frames(45);

        const auto chainFrames = static_cast<int>(fixed.chain.size());
        bench::Tally before;
        game.frames(chainFrames);
        game.frames(kStages, kStage);
        const double baseCpu = before.cpuSince();
        const auto baseAllocations = before.allocationsSince();
        baseline += static_cast<double>(baseAllocations);

        bench::Tally during;
        play(fixed.chain);
        const int stages = game.settle(kStage);
        if (stages < 0 || stages > kStages) {
            state.SkipWithError("the move did not come to rest in time");
            return;
        }
        game.frames(kStages - stages, kStage);
        const double cpu = during.cpuSince() - baseCpu;
        allocations += static_cast<double>(during.allocationsSince()) - static_cast<double>(baseAllocations);
        slowest = std::max(slowest, static_cast<double>(stages));
        state.SetIterationTime(std::max(cpu, 0.0));
    }
    state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["stages_to_rest"] = slowest;
    state.counters["baseline_allocs"] = benchmark::Counter(baseline, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(move, plain, 0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(move, combo, 1)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(move, obstacles, 2)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
