// Every bundled level played by the automatic player under twenty seeds through the runner's level
// machinery, at fixed frames of 1/60 s with a cap: each run reaches an end popup, and every board that
// comes to rest while the level goes on holds a move and, after a move, no hole a tile above could fill;
// on a level that deals combos, combos are fired.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "BoardFixture.h"
#include "desktop/GameHost.h"
#include "desktop/LevelRun.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "game/board/Algorithms.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardRandom.h"
#include "game/board/BoardText.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HintTiles.h"
#include "game/content/GameXMLReader.h"
#include "game/data/GameManager.h"
#include "game/events/CustomListeners.h"
#include "game/level/InGameScene.h"
#include "support/BundledAssets.h"
#include "support/TempDir.h"

namespace boardtest {
namespace {

using moxiban::desktop::LevelRun;

// Seeds 1 to 20, in two entries a level so that each stays short under the sanitizers.
constexpr int kSeeds = 20;
constexpr int kSeedsPerEntry = 10;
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
            if (Algorithms::canFireCombo(*board->getMap(), key)) return true;
        }
        BoardMap group;
        std::vector<int> keys;
        return board->getHints()->getFirstPosibleMatch(group, keys) >= 3;
    }

    LevelRun& run_;
    engine::RefPtr<engine::Node> observer_;
};

// A level and the first of its seeds.
class LevelSoak : public ::testing::TestWithParam<std::tuple<int, long>> {};

TEST_P(LevelSoak, EverySeedEndsInAPopupOnBoardsThatAlwaysHoldAMove) {
    const auto [level, firstSeed] = GetParam();
    // One device for the entry's seeds (starting one costs more than a short level); each run's draws
    // count from its own start, as on a fresh device.
    moxiban::testing::TempDir data;
    moxiban::desktop::HostOptions options;
    options.assetsDir = moxiban::testing::BundledAssets::folder();
    options.dataDir = data.path();
    options.consolePort = 0;  // suites run side by side: any free port
    moxiban::desktop::GameHost host(options);
    int settled = 0;
    // Combo moves, so that a level dealing combos is seen to fire them.
    int comboMoves = 0;
    gameUtils::CustomListeners heard;
    heard.add("moveComboFunction", [&comboMoves](engine::EventCustom*) { ++comboMoves; });
    // The clock of a fresh device, summed frame by frame as the host sums its own.
    double played = 0.0;
    for (long seed = firstSeed; seed < firstSeed + kSeedsPerEntry; ++seed) {
        const std::string where = "level " + std::to_string(level) + " seed " + std::to_string(seed);
        played = 0.0;
        BoardRandom::setTimeSource([&played, seed] { return seed + static_cast<long>(std::floor(played)); });
        LevelRun run(host, level, nullptr);
        ASSERT_TRUE(run.open()) << run.error();
        run.setAutoplay(true);
        SettledBoards boards(run);
        for (int frame = 0; frame < kFrameCap && !run.isOver(); ++frame) {
            played += kFrame;
            run.step(kFrame);
        }
        EXPECT_NE(run.outcome(), LevelRun::Outcome::RUNNING) << where << ": " << run.resultLine();
        EXPECT_EQ(boards.faults, std::vector<std::string>{}) << where;
        settled += boards.seen;
    }
    EXPECT_GE(settled, kSeedsPerEntry * 5) << "boards were looked at";
    if (!GameXMLReader::getInstance()->getComboList(level).empty()) {
        EXPECT_GT(comboMoves, 0) << "the automatic player fired no combo";
    }
}

INSTANTIATE_TEST_SUITE_P(BundledLevels, LevelSoak,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                              15, 42, 63),
                                            ::testing::Range(1L, kSeeds + 1L, kSeedsPerEntry)),
                         [](const ::testing::TestParamInfo<std::tuple<int, long>>& info) {
                             const long first = std::get<1>(info.param);
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Seeds" +
                                    std::to_string(first) + "To" + std::to_string(first + kSeedsPerEntry - 1);
                         });

}  // namespace
}  // namespace boardtest
