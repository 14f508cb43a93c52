/*
 * Plays the end of a level on a running board and checks when the tiles go, which closing event
 * arrives and what is paid. wonLevel sets up the finished level, the listener classes store what
 * is announced, and onStartClearCombos starts the sequence, which the tests then step through in
 * sixtieths of a second. A step is timed by one check just before it is due and one just after.
 * The last test abandons boards halfway and compares live object counts.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/board/BehaviourKitchenFever.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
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
            // Each callback keeps its own copy of the name, as it runs long after the loop has
            // ended. It also holds this, so the object must stay in place until the destructor
            // removes the listeners.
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

// The voice captions the level scene is asked to show.
class VoiceCaptions {
public:
    VoiceCaptions() {
        listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            gm()->names.showVOTexts, [this](engine::EventCustom* event) {
                if (auto* text = static_cast<std::string*>(event->getUserData())) sounds.push_back(*text);
            });
    }
    ~VoiceCaptions() {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    }
    std::vector<std::string> sounds;

private:
    engine::EventListenerCustom* listener_;
};

class BoardEndOfLevelTest : public BoardFixture {
protected:
    // A level of `number` whose end has come with `money` earned (the star goals are 100, 200 and 300).
    void wonLevel(int number, int money, int moves = 20) {
        LevelOptions options;
        options.moves = moves;
        options.customers = 1;
        options.mustServe = 0;
        // The bottom row (the file's last) starts with three of food 0.
        std::vector<std::string> rows(7, "- - - - - - - -");
        rows.push_back("0 0 0 1 2 3 1 2");
        // loadLevel sets the number to serve from the level file, here 1, so the call that sets it
        // to 0 has to come after it.
        loadLevel(number, rows, options);
        // None is left to serve.
        gm()->setGameData(moves, 0);
        buildBoard();
        startPlay();
        gm()->addMoney(money);
    }
    // The map has no entry for a hole, so 64 means that all 8 x 8 cells are filled.
    size_t tilesOnBoard() const { return map()->size(); }
};

TEST_F(BoardEndOfLevelTest, AWonBoardFallsAwayThenTheLevelIsComplete) {
    wonLevel(2, 150);
    EndEvents events;
    board->onStartClearCombos();
    EXPECT_FALSE(handling()->isEnabled());
    // Counted from onStartClearCombos, the fall must come between 0.45 and 0.55 s and the event
    // between 1.75 and 1.95 s. The final 3 s show that it is not sent twice.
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

TEST_F(BoardEndOfLevelTest, AnIceCreamTurnsIntoARollThenEveryComboFiresAndPays) {
    wonLevel(3, 150, 10);
    placeCombo(27, board::kIceCream);
    // This reference keeps the old tile alive after it leaves the map, so the new tile cannot
    // reuse its address and its sprite can still be asked for a parent.
    engine::RefPtr<FoodTile> iceCream(tileAt(27));
    const int money = gm()->actualMoney();
    EndEvents events;
    VoiceCaptions captions;
    board->onStartClearCombos();
    run(1.0f / 60.0f);
    // The first combo that is not an ice cream takes its place; the ice cream disappears.
    ASSERT_NE(tileAt(27), nullptr);
    EXPECT_TRUE(tileAt(27)->isCombo());
    EXPECT_EQ(tileAt(27)->getID(), board::kCinnamonRoll);
    EXPECT_NE(tileAt(27), iceCream.get());
    // Every combo fires 0.8 s after the turn.
    float fired = -1.0f;
    // The check runs after the step but before t grows, hence the added sixtieth. If no firing is
    // seen within 2 s, fired stays at -1 and the check below fails.
    for (float t = 0.0f; t < 2.0f && fired < 0.0f; t += 1.0f / 60.0f) {
        run(1.0f / 60.0f);
        if (dynamic_cast<BehaviourKitchenFever*>(board->getCurrentBehaviour())) fired = t + 1.0f / 60.0f;
    }
    EXPECT_NEAR(fired, 0.8f, 2.0f / 60.0f);
    ASSERT_TRUE(settle());
    // No fever below level 4: the board falls away as the firing ends, and "levelComplete" comes 1.32 s
    // later.
    EXPECT_EQ(tilesOnBoard(), 0u);
    float complete = 0.0f;
    for (; complete < 4.0f && events.names.empty(); complete += 1.0f / 60.0f)
        run(1.0f / 60.0f);
    EXPECT_NEAR(complete, 1.32f, 1.5f / 60.0f);
    EXPECT_TRUE(captions.sounds.empty());
    EXPECT_EQ(iceCream->getSprite()->getParent(), nullptr);
    // The roll's square of eight plain tiles paid one money each; nothing was reported.
    EXPECT_EQ(gm()->actualMoney(), money + 8);
    EXPECT_EQ(recorder->comboMoves.size(), 0u);
    EXPECT_EQ(recorder->moves.size(), 0u);
    EXPECT_EQ(events.names, std::vector<std::string>{"levelComplete"});
}

TEST_F(BoardEndOfLevelTest, ALevelWithoutFeverGoesStraightToTheFall) {
    struct Case {
        const char* what;
        int level;
        int movesLeft;
    };
    for (const Case& c : {Case{"level 3 with moves left", 3, 10}, Case{"level 5 without moves", 5, 0}}) {
        gm()->resetGame();
        wonLevel(c.level, 150, 10);
        // wonLevel starts both cases with 10 moves, so the difference added is 0 for level 3 and
        // -10 for level 5.
        gm()->addMoves(c.movesLeft - gm()->actualMoves());
        EndEvents events;
        VoiceCaptions captions;
        board->onStartClearCombos();
        run(0.45f);
        EXPECT_EQ(tilesOnBoard(), 64u) << c.what;
        run(0.1f);
        EXPECT_EQ(tilesOnBoard(), 0u) << c.what;
        run(1.4f);
        EXPECT_EQ(events.names, std::vector<std::string>{"levelComplete"}) << c.what;
        EXPECT_TRUE(captions.sounds.empty()) << c.what;
        EXPECT_EQ(gm()->actualMoves(), c.movesLeft) << c.what;
    }
}

TEST_F(BoardEndOfLevelTest, TheSequenceWaitsForTheLastMoveToComeToRest) {
    wonLevel(2, 150);
    EndEvents events;
    chain({0, 1, 2});
    ASSERT_EQ(recorder->moves.size(), 1u);
    // Keys 0 to 2 are the three foods 0 of the bottom row. Without a move under way the tiles
    // would be gone by 0.55 s, so 64 tiles after 0.6 s prove the wait.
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
    struct Case {
        const char* when;
        int level;
        float leaveAt;
    };
    const Case cases[] = {
        {"while the sequence waits", 2, 0.3f},
        {"while levelComplete is due", 2, 1.0f},
        {"while the fever's stars fly", 5, 3.8f},
        {"while the fever's combos fire", 5, 6.5f},
    };
    for (const Case& c : cases) {
        gm()->resetGame();
        // Objects still pending in the pool would count in the baseline and be gone later, so they
        // are cleared first. The baseline precedes wonLevel, so whatever the board creates must be
        // gone after destroyBoard.
        engine::AutoreleasePool::getInstance().clear();
        const auto live = engine::Ref::liveCount();
        wonLevel(c.level, 150, 8);
        board->onStartClearCombos();
        run(c.leaveAt);
        destroyBoard();
        EXPECT_EQ(engine::Ref::liveCount(), live) << c.when;
    }
    // A callback that outlived its board would add a name during this time.
    run(2.0f);
    EXPECT_TRUE(events.names.empty());
}

}  // namespace
}  // namespace boardtest
