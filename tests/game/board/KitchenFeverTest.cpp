// Kitchen fever at a won level's end: the moves left become stars that turn plain tiles into combos,
// cycle after cycle, and every combo fires after each cycle; then the board falls away.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/board/BehaviourKitchenFever.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/KitchenFever.h"
#include "game/data/GameManager.h"

namespace boardtest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

managers::GameManager* gm() {
    return managers::GameManager::getInstance();
}

// When the fever's steps happen, in seconds since the end began.
class FeverLog : public engine::Ref {
public:
    explicit FeverLog(FoodBoard* board) : board_(board) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        listeners_.push_back(dispatcher->addCustomEventListener(
            gm()->names.gameManagerSetMovesKitChen, [this](engine::EventCustom*) {
                moves.push_back({now, gm()->actualMoves()});
            }));
        listeners_.push_back(dispatcher->addCustomEventListener(
            gm()->names.showVOTexts, [this](engine::EventCustom*) { caption = now; }));
        listeners_.push_back(dispatcher->addCustomEventListener(
            gm()->names.levelComplete, [this](engine::EventCustom*) { complete = now; }));
        // The board has taken the post when this hears it (it listened first).
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this](engine::Ref*) {
                firings.push_back({now, board_->getCurrentBehaviour()->getChain().size()});
            },
            "onBehaviourKitchenFever");
    }
    ~FeverLog() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        for (auto* listener : listeners_)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    float now = 0.0f;
    float caption = -1.0f;
    float complete = -1.0f;
    // (time, moves left after the star)
    std::vector<std::pair<float, int>> moves;
    // (time, combos fired)
    std::vector<std::pair<float, size_t>> firings;

private:
    FoodBoard* board_;
    std::vector<engine::EventListenerCustom*> listeners_;
};

class KitchenFeverTest : public BoardFixture {
protected:
    // Level 5 won with `moves` left and nothing more to serve.
    void win(int moves, const std::vector<std::string>& rows = {}) {
        LevelOptions options;
        // A level file gives at least one move; the level's state has the moves left.
        options.moves = std::max(1, moves);
        options.customers = 1;
        options.mustServe = 0;
        loadLevel(5, rows, options);
        // None is left to serve.
        gm()->setGameData(moves, 0);
        buildBoard();
        startPlay();
        gm()->addMoney(150);
        log = new FeverLog(board);
    }
    void TearDown() override {
        engine::safeRelease(log);
        BoardFixture::TearDown();
    }
    // Until "levelComplete", at most `limit` seconds.
    void finish(float limit = 60.0f) {
        board->onStartClearCombos();
        for (; log->now < limit && log->complete < 0.0f; log->now += kFrame)
            run(kFrame);
    }
    FeverLog* log = nullptr;
};

TEST_F(KitchenFeverTest, SevenMovesMakeACycleOfFiveStarsAndOneOfTwo) {
    win(7);
    finish();
    ASSERT_GE(log->caption, 0.0f);
    ASSERT_EQ(log->firings.size(), 2u);
    EXPECT_EQ(log->firings[0].second, 5u);
    EXPECT_EQ(log->firings[1].second, 2u);
    // The moves count down by one at each star, half a second apart, from 0.1 s into the cycle.
    ASSERT_EQ(log->moves.size(), 7u);
    const float cycle = log->caption + KitchenFever::kCaptionTime;
    for (int star = 0; star < 7; ++star) {
        EXPECT_EQ(log->moves[static_cast<size_t>(star)].second, 6 - star) << star;
        if (star < 5) {
            EXPECT_NEAR(log->moves[static_cast<size_t>(star)].first, cycle + 0.1f + 0.5f * star,
                        2.5f * kFrame)
                << star;
        }
    }
    // The first cycle's combos fire at 0.5 n + 0.5 s; the second cycle starts when that move ends.
    EXPECT_NEAR(log->firings[0].first, cycle + 3.0f, 2 * kFrame);
    EXPECT_GT(log->moves[5].first, log->firings[0].first);
    EXPECT_EQ(gm()->actualMoves(), 0);
    EXPECT_GT(log->complete, log->firings[1].first);
}

TEST_F(KitchenFeverTest, OneMoveMakesOneStarAndFiresAtOneSecond) {
    win(1);
    const int money = gm()->actualMoney();
    finish();
    const float cycle = log->caption + KitchenFever::kCaptionTime;
    ASSERT_EQ(log->moves.size(), 1u);
    EXPECT_NEAR(log->moves[0].first, cycle + 0.1f, 2.5f * kFrame);
    ASSERT_EQ(log->firings.size(), 1u);
    EXPECT_EQ(log->firings[0].second, 1u);
    EXPECT_NEAR(log->firings[0].first, cycle + 1.0f, 2 * kFrame);
    // What the combo cleared was paid for.
    EXPECT_GT(gm()->actualMoney(), money);
    EXPECT_GE(log->complete, 0.0f);
    // No food is reported and no move is spent but the star's.
    EXPECT_EQ(recorder->comboMoves.size(), 0u);
    EXPECT_EQ(recorder->moves.size(), 0u);
}

// Every cell a food box but for the given ones.
std::vector<std::string> boxed(const std::map<int, std::string>& cells) {
    std::map<int, std::string> all;
    for (int key = 0; key < board::kCells; ++key)
        all[key] = cells.count(key) ? cells.at(key) : "b2";
    return apartRows(all);
}

TEST_F(KitchenFeverTest, AChocolateIsPickedAndTheChocolateCountStays) {
    win(1, boxed({{30, "18"}}));
    const int chocolates = gm()->chocolateCreated;
    engine::RefPtr<FoodTile> chocolate(tileAt(30));
    board->onStartClearCombos();
    for (float t = 0.0f; t < 4.0f && !log->moves.size(); t += kFrame)
        run(kFrame);
    ASSERT_NE(tileAt(30), nullptr);
    EXPECT_TRUE(tileAt(30)->isCombo());
    EXPECT_EQ(gm()->chocolateCreated, chocolates);
    bool onBoard = false;
    for (const auto& [key, tile] : *map())
        onBoard = onBoard || tile == chocolate.get();
    EXPECT_FALSE(onBoard);
}

TEST_F(KitchenFeverTest, FewerTilesToTurnThanMovesNeverHangs) {
    struct Case {
        const char* what;
        std::map<int, std::string> plain;
        size_t firstCycle;
    };
    const Case cases[] = {{"two plain tiles", {{20, "0"}, {43, "1"}}, 2u}, {"no plain tile", {}, 0u}};
    for (const Case& c : cases) {
        gm()->resetGame();
        engine::safeRelease(log);
        win(7, boxed(c.plain));
        finish();
        EXPECT_GE(log->complete, 0.0f) << c.what;
        EXPECT_EQ(gm()->actualMoves(), 0) << c.what;
        if (c.firstCycle == 0) {
            EXPECT_TRUE(log->firings.empty()) << c.what;
        } else {
            ASSERT_FALSE(log->firings.empty()) << c.what;
            EXPECT_EQ(log->firings[0].second, c.firstCycle) << c.what;
        }
    }
}

TEST_F(KitchenFeverTest, ABlastReachingACoffeeMakerLeavesItForTheNextFiring) {
    win(0, apartRows());
    placeCombo(26, board::kCoffeeMaker);
    engine::RefPtr<FoodTile> other(placeCombo(29, board::kCoffeeMaker));
    // A firing of the first only: its beam reaches the second, which stays.
    engine::RefPtr<BehaviourMain> fever(new BehaviourKitchenFever(board->context()));
    fever->release();
    fever->run({ChainTile{board::rowOf(26), board::columnOf(26), tileAt(26)}});
    for (float t = 0.0f; t < 10.0f && fever->isResolving(); t += kFrame) {
        run(kFrame);
        fever->update(kFrame);
    }
    ASSERT_FALSE(fever->isResolving());
    bool stays = false;
    for (const auto& [key, tile] : *map())
        stays = stays || tile == other.get();
    EXPECT_TRUE(stays);
    EXPECT_EQ(static_cast<BehaviourKitchenFever*>(fever.get())->getBlasts().size(), 1u);
    // The next firing takes it.
    engine::NotificationCenter::getInstance()->postNotification("onBehaviourKitchenFever");
    auto* next = dynamic_cast<BehaviourKitchenFever*>(board->getCurrentBehaviour());
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getChain().size(), 1u);
    EXPECT_EQ(next->getChain().front().tile.get(), other.get());
    EXPECT_EQ(next->getBlasts().size(), 1u);
    ASSERT_TRUE(settle());
}

TEST_F(KitchenFeverTest, TwoCoffeeMakersInARowEachFireOnceAndNothingIsReported) {
    win(0, apartRows());
    placeCombo(26, board::kCoffeeMaker);
    placeCombo(29, board::kCoffeeMaker);
    placeCombo(10, board::kCinnamonRoll);
    engine::NotificationCenter::getInstance()->postNotification("onBehaviourKitchenFever");
    auto* fever = dynamic_cast<BehaviourKitchenFever*>(board->getCurrentBehaviour());
    ASSERT_NE(fever, nullptr);
    EXPECT_EQ(fever->getChain().size(), 3u);
    ASSERT_TRUE(settle());
    // The chain reactions the beams sent were not answered.
    EXPECT_EQ(fever->getBlasts().size(), 3u);
    EXPECT_EQ(board->checkCombos(), 0);
    EXPECT_EQ(recorder->comboMoves.size(), 0u);
    EXPECT_EQ(recorder->moves.size(), 0u);
}

TEST(KitchenFeverRolls, HalfTheRollsTakeTheFirstComboAndHalfTheSecond) {
    auto record = [](int id) {
        combo made;
        made.id = id;
        return made;
    };
    const std::vector<combo> two = {record(1000), record(1002)};
    const std::vector<combo> one = {record(1002)};
    EXPECT_EQ(KitchenFever::comboForRoll(two, 0)->id, 1000);
    EXPECT_EQ(KitchenFever::comboForRoll(two, 49)->id, 1000);
    EXPECT_EQ(KitchenFever::comboForRoll(two, 50)->id, 1002);
    EXPECT_EQ(KitchenFever::comboForRoll(two, 99)->id, 1002);
    EXPECT_EQ(KitchenFever::comboForRoll(one, 99)->id, 1002);
    EXPECT_EQ(KitchenFever::comboForRoll({}, 10), nullptr);
}

}  // namespace
}  // namespace boardtest
