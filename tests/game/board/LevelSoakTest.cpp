// Every bundled level played by the automatic player under many seeds, as the runner plays it (a
// fresh device and data folder per run, frames of 1/60 s): each run reaches an end popup, and every
// board that comes to rest while the level goes on holds a move and no hole a tile above could fill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "desktop/GameHost.h"
#include "desktop/LevelRun.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardRandom.h"
#include "game/board/BoardText.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HintTiles.h"
#include "game/data/GameManager.h"
#include "game/level/InGameScene.h"
#include "support/BundledAssets.h"
#include "support/TempDir.h"

namespace boardtest {
namespace {

using moxiban::desktop::LevelRun;

constexpr int kSeeds = 20;
constexpr float kFrame = 1.0f / 60.0f;
// Five minutes of play: far more than any bundled level needs to end.
constexpr int kFrameCap = 60 * 60 * 5;

// Looks at the board each time it is unlocked at rest while the level goes on.
class SettledBoards {
public:
    explicit SettledBoards(LevelRun& run) : run_(run), observer_(engine::Node::create()) {
        engine::NotificationCenter::getInstance()->addObserver(
            observer_.get(), [this](engine::Ref*) { look(); }, "activateBoard");
    }
    ~SettledBoards() { engine::NotificationCenter::getInstance()->removeAllObservers(observer_.get()); }

    int seen = 0;
    std::vector<std::string> faults;

private:
    void look() {
        InGameScene* scene = run_.scene();
        if (!scene || managers::GameManager::getInstance()->isGameEnd()) return;
        FoodBoard* board = scene->getBoard();
        BehaviourMain* move = board->getCurrentBehaviour();
        if (board->isClearingForEnd() || (move && move->isResolving())) return;
        ++seen;
        const BoardMap& map = *board->getMap();
        // The level's own holes wait for the first move.
        std::string fault = move && move->isFinished() ? stillMoving(map) : "";
        if (fault.empty() && !holdsAMove(board)) fault = "no move";
        if (!fault.empty())
            faults.push_back(fault + " after " + std::to_string(run_.movesMade()) + " moves\n" +
                             BoardText::toText(map));
    }

    static bool holdsAMove(FoodBoard* board) {
        for (const auto& [key, tile] : *board->getMap()) {
            if (tile->isCombo() && !tile->isSpent()) return true;
        }
        BoardMap group;
        std::vector<int> keys;
        return board->getHints()->getFirstPosibleMatch(group, keys) >= 3;
    }

    LevelRun& run_;
    engine::RefPtr<engine::Node> observer_;
};

class LevelSoak : public ::testing::TestWithParam<int> {};

TEST_P(LevelSoak, EverySeedEndsInAPopupOnBoardsThatAlwaysHoldAMove) {
    const int level = GetParam();
    // One device for all the seeds (starting one costs more than a short level): each run's draws
    // count from its own start, as they do in a fresh runner, so a run replays as
    // "scripts/play --autoplay --level L --seed S".
    moxiban::testing::TempDir data;
    moxiban::desktop::HostOptions options;
    options.assetsDir = moxiban::testing::BundledAssets::folder();
    options.dataDir = data.path();
    moxiban::desktop::GameHost host(options);
    int settled = 0;
    for (long seed = 1; seed <= kSeeds; ++seed) {
        const std::string where = "level " + std::to_string(level) + " seed " + std::to_string(seed);
        const double start = host.elapsed();
        BoardRandom::setTimeSource(
            [&host, seed, start] { return seed + static_cast<long>(std::floor(host.elapsed() - start)); });
        LevelRun run(host, level, nullptr);
        ASSERT_TRUE(run.open()) << run.error();
        run.setAutoplay(true);
        SettledBoards boards(run);
        run.runToEnd(kFrameCap, kFrame);
        EXPECT_NE(run.outcome(), LevelRun::Outcome::RUNNING) << where << ": " << run.resultLine();
        EXPECT_EQ(boards.faults, std::vector<std::string>{}) << where;
        settled += boards.seen;
    }
    EXPECT_GE(settled, kSeeds * 5) << "boards were looked at";
}

INSTANTIATE_TEST_SUITE_P(BundledLevels, LevelSoak, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace boardtest
