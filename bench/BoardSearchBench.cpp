// The board's searches on a full board: the possible-move check and the hint's group search, on the
// board level 10 deals with seed 1 and on a fixed pattern where no three neighbours match but the one
// group the possible-move guarantee makes at the build (a long search).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGame.h"
#include "engine/base/Ref.h"
#include "game/board/FoodBoard.h"
#include "game/board/HintTiles.h"
#include "game/board/SwapTiles.h"

namespace {

constexpr int kPatternLevel = 94;

bool openBoard(benchmark::State& state, bool pattern) {
    bench::BenchGame& game = bench::sharedGame();
    if (pattern) game.writeFixedLevel(kPatternLevel, 10, {});
    if (!game.openLevel(pattern ? kPatternLevel : 10)) {
        state.SkipWithError("level did not start");
        return false;
    }
    return true;
}

void possibleMoveCheck(benchmark::State& state, bool pattern) {
    if (!openBoard(state, pattern)) return;
    engine::RefPtr<SwapTiles> check(SwapTiles::create(bench::sharedGame().board()->getMap()));
    for (auto _ : state)
        benchmark::DoNotOptimize(check->canPerformMove());
}
BENCHMARK_CAPTURE(possibleMoveCheck, dealt, false);
BENCHMARK_CAPTURE(possibleMoveCheck, pattern, true);

void hintGroupSearch(benchmark::State& state, bool pattern) {
    if (!openBoard(state, pattern)) return;
    HintTiles* hints = bench::sharedGame().board()->getHints();
    for (auto _ : state) {
        BoardMap group;
        std::vector<int> keys;
        benchmark::DoNotOptimize(hints->getFirstPosibleMatch(group, keys));
    }
}
BENCHMARK_CAPTURE(hintGroupSearch, dealt, false);
BENCHMARK_CAPTURE(hintGroupSearch, pattern, true);

}  // namespace
