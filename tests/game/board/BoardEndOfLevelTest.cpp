#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/data/GameManager.h"

namespace boardtest {
namespace {

managers::GameManager* gm() {
    return managers::GameManager::getInstance();
}

// Counts the two events that can close a won level's board sequence.
class EndEvents {
public:
    EndEvents() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const std::string* name : {&gm()->names.levelComplete, &gm()->names.gameManagerEnd}) {
            const std::string text = *name;
            listeners_.push_back(dispatcher->addCustomEventListener(
                text, [this, text](engine::EventCustom*) { names.push_back(text); }));
        }
    }
    ~EndEvents() {
        for (auto* listener : listeners_)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    std::vector<std::string> names;

private:
    std::vector<engine::EventListenerCustom*> listeners_;
};

class BoardEndOfLevelTest : public BoardFixture {
protected:
    // A level of `number` with no customers left to serve and `money` earned (the star goals are
    // 100, 200 and 300).
    void wonLevel(int number, int money, int moves = 20) {
        LevelOptions options;
        options.moves = moves;
        options.customers = 0;
        // The bottom row (the file's last) starts with three of food 0.
        std::vector<std::string> rows(7, "- - - - - - - -");
        rows.push_back("0 0 0 1 2 3 1 2");
        loadLevel(number, rows, options);
        buildBoard();
        startPlay();
        gm()->addMoney(money);
    }
    size_t tilesOnBoard() const { return map()->size(); }
};

TEST_F(BoardEndOfLevelTest, AWonBoardFallsAwayThenTheLevelIsComplete) {
    wonLevel(2, 150);
    EndEvents events;
    board->onStartClearCombos();
    EXPECT_FALSE(handling()->isEnabled());
    run(0.45f);
    EXPECT_EQ(tilesOnBoard(), 64u);
    run(0.1f);
    EXPECT_EQ(tilesOnBoard(), 0u);
    run(1.2f);
    EXPECT_TRUE(events.names.empty());
    run(0.2f);
    EXPECT_EQ(events.names, std::vector<std::string>{"levelComplete"});
    run(3.0f);
    EXPECT_EQ(events.names.size(), 1u);
}

TEST_F(BoardEndOfLevelTest, WithoutTheMoneyOfAStarTheLevelEndsWithoutTheFall) {
    wonLevel(2, 40);
    EndEvents events;
    board->onStartClearCombos();
    run(0.6f);
    EXPECT_EQ(events.names, std::vector<std::string>{"gameManagerEnd"});
    EXPECT_EQ(tilesOnBoard(), 64u);
}

TEST_F(BoardEndOfLevelTest, FromLevelFourWithMovesLeftTheFeverComesFirst) {
    wonLevel(5, 150, 12);
    EndEvents events;
    board->onStartClearCombos();
    run(0.6f);
    // The fever ends at once until its cycles are played; then the board falls away.
    EXPECT_EQ(tilesOnBoard(), 0u);
    run(1.4f);
    EXPECT_EQ(events.names, std::vector<std::string>{"levelComplete"});
}

TEST_F(BoardEndOfLevelTest, TheSequenceWaitsForTheLastMoveToComeToRest) {
    wonLevel(2, 150);
    EndEvents events;
    chain({0, 1, 2});
    ASSERT_EQ(recorder->moves.size(), 1u);
    board->onStartClearCombos();
    // Nothing falls while the move resolves.
    run(0.6f);
    EXPECT_EQ(tilesOnBoard(), 64u);
    ASSERT_TRUE(settle());
    run(0.6f + 1.4f);
    EXPECT_EQ(tilesOnBoard(), 0u);
    EXPECT_EQ(events.names, std::vector<std::string>{"levelComplete"});
}

TEST_F(BoardEndOfLevelTest, ABoardLeftInTheMiddleOfItsEndLeavesNothingBehind) {
    EndEvents events;
    // Left while the sequence waits (0.3 s) and while "levelComplete" is due (1.0 s).
    for (float leaveAt : {0.3f, 1.0f}) {
        gm()->resetGame();
        engine::AutoreleasePool::getInstance().clear();
        const auto live = engine::Ref::liveCount();
        wonLevel(2, 150);
        board->onStartClearCombos();
        run(leaveAt);
        destroyBoard();
        EXPECT_EQ(engine::Ref::liveCount(), live) << leaveAt;
    }
    run(2.0f);
    EXPECT_TRUE(events.names.empty());
}

}  // namespace
}  // namespace boardtest
