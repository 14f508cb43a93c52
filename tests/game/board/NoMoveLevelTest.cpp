// A level whose board can no longer offer a move ends as if its moves had run out.
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/board/BoardDefs.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/data/GameManager.h"
#include "game/level/InGameScene.h"
#include "game/level/popups/OutOfMovesPopUp.h"
#include "support/LevelHost.h"
#include "support/LogCapture.h"

namespace {

using moxiban::desktop::LevelRun;

class NoMoveLevelTest : public moxiban::testing::LevelHostTest {
protected:
    static managers::GameManager* game() { return managers::GameManager::getInstance(); }
    bool offerShown() const {
        OutOfMovesPopUp* offer = run->scene()->getOutOfMovesPopUp();
        return offer && offer->isShown();
    }
};

TEST_F(NoMoveLevelTest, ABoardWithoutAMoveEndsTheLevelThroughTheOutOfMovesOffer) {
    open(1);
    ASSERT_TRUE(untilPlayable());
    ASSERT_GT(game()->actualMoves(), 0);
    // Only two tiles that match are left: the others turn to chocolate, which never does.
    for (const auto& [key, tile] : *run->scene()->getBoard()->getMap()) {
        if (key < 2) continue;
        tile->setID(board::kChocolate);
        tile->setIsSelectionable(false);
    }
    moxiban::testing::LogCapture logs;
    engine::NotificationCenter::getInstance()->postNotification(game()->names.activateBoard);
    EXPECT_TRUE(logs.contains("::::: No more moves ::::"));
    EXPECT_EQ(game()->actualMoves(), 0);
    EXPECT_TRUE(game()->isGameEnd());
    runFor(1.4f);
    EXPECT_FALSE(offerShown());
    runFor(0.2f);
    ASSERT_TRUE(offerShown()) << transcript.str();

    // Moves bought for it change nothing on the board: once the offer has gone, it comes again.
    runFor(1.0f);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(game()->names.addMoreMoves);
    EXPECT_EQ(game()->actualMoves(), InGameScene::kMoreMoves);
    runFor(1.0f);
    EXPECT_EQ(game()->actualMoves(), 0);
    runFor(2.0f);
    EXPECT_TRUE(offerShown()) << transcript.str();

    // The automatic player ends the match: the level is lost.
    run->setAutoplay(true);
    EXPECT_EQ(run->runToEnd(60 * 20, kFrame), LevelRun::Outcome::LOST) << transcript.str();
}

}  // namespace
