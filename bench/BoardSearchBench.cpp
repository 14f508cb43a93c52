// The board's searches on a full board: the possible-move check and the hint's group search, on the
// board level 10 deals with seed 1 and on a fixed board that holds no group at all (the longest search).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGame.h"
#include "engine/base/Ref.h"
#include "game/board/FoodBoard.h"
#include "game/board/HintTiles.h"
#include "game/board/SwapTiles.h"

namespace {

constexpr int kNoGroupLevel = 94;

bool openBoard(benchmark::State& state, bool noGroup) {
    bench::BenchGame& game = bench::sharedGame();
    if (noGroup) game.writeFixedLevel(kNoGroupLevel, 10, {});
    if (!game.openLevel(noGroup ? kNoGroupLevel : 10)) {
        state.SkipWithError("level did not start");
        return false;
    }
    return true;
}

void possibleMoveCheck(benchmark::State& state, bool noGroup) {
    if (!openBoard(state, noGroup)) return;
    engine::RefPtr<SwapTiles> check(SwapTiles::create(bench::sharedGame().board()->getMap()));
    for (auto _ : state)
        benchmark::DoNotOptimize(check->canPerformMove());
}
BENCHMARK_CAPTURE(possibleMoveCheck, dealt, false);
BENCHMARK_CAPTURE(possibleMoveCheck, no_group, true);

void hintGroupSearch(benchmark::State& state, bool noGroup) {
    if (!openBoard(state, noGroup)) return;
    HintTiles* hints = bench::sharedGame().board()->getHints();
    for (auto _ : state) {
        BoardMap group;
        std::vector<int> keys;
        benchmark::DoNotOptimize(hints->getFirstPosibleMatch(group, keys));
    }
}
BENCHMARK_CAPTURE(hintGroupSearch, dealt, false);
BENCHMARK_CAPTURE(hintGroupSearch, no_group, true);

}  // namespace
