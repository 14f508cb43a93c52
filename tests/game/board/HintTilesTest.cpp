#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "game/board/Cell.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "support/LogCapture.h"

namespace boardtest {
namespace {

// A board where no two equal foods touch but for one group of food 5: keys 0 and 8 in column 0, key
// 1 in column 1. Frames of 0.25 s add up to exactly 4 s.
class HintTilesTest : public BoardFixture {
protected:
    static constexpr float kQuarter = 0.25f;

    void SetUp() override {
        BoardFixture::SetUp();
        loadLevel(3, apartRows({{0, "5"}, {1, "5"}, {8, "5"}}));
        buildBoard();
        startPlay();
        hints = board->getHints();
    }
    void showHint() {
        step(17, kQuarter);
        ASSERT_EQ(hints->getState(), HintTiles::kShown);
    }
    float hop(int key) const { return tileAt(key)->getTileContainer()->getPositionY(); }
    engine::Sprite* highlight(int key) const {
        return static_cast<Cell*>(board->getCellsLayer()->getChildByTag(key))->getSpriteYellow();
    }
    std::vector<int> shown() const {
        std::vector<int> keys = hints->getGroupKeys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    void expectAtRest() const {
        for (int key : {0, 1, 8}) {
            EXPECT_EQ(tileAt(key)->getTileContainer()->getPosition(), engine::Vec2::ZERO) << key;
            EXPECT_FLOAT_EQ(tileAt(key)->getTileContainer()->getScaleX(), 1.0f) << key;
            EXPECT_FALSE(highlight(key)->isVisible()) << key;
        }
    }

    HintTiles* hints = nullptr;
};

TEST_F(HintTilesTest, TheHintComesAfterMoreThanFourIdleSecondsColumnByColumn) {
    step(16, kQuarter);
    EXPECT_EQ(hints->getState(), HintTiles::kCounting) << "exactly 4 s: not yet";
    EXPECT_TRUE(shown().empty());
    step(1, kQuarter);
    ASSERT_EQ(hints->getState(), HintTiles::kShown);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 8}));
    for (int key : {0, 1, 8}) {
        EXPECT_GE(tileAt(key)->getSprite()->getLocalZOrder(), 1400) << "drawn above the others";
        EXPECT_TRUE(highlight(key)->isVisible());
    }
    // Column 0 bottom up (0 s, 0.08 s), then column 1 after a further 0.09 s (0.25 s).
    step(1, 0.01f);
    EXPECT_GT(hop(0), 0.0f);
    EXPECT_FLOAT_EQ(hop(8), 0.0f);
    step(8, 0.01f);
    EXPECT_GT(hop(8), 0.0f);
    EXPECT_FLOAT_EQ(hop(1), 0.0f);
    step(15, 0.01f);
    EXPECT_FLOAT_EQ(hop(1), 0.0f) << "0.24 s";
    EXPECT_EQ(highlight(1)->getOpacity(), 0) << "its cell waits 0.05 s more";
    step(3, 0.01f);
    EXPECT_GT(hop(1), 0.0f) << "0.27 s";
    step(5, 0.01f);
    EXPECT_GT(highlight(1)->getOpacity(), 0);
    // It goes on until something stops it.
    step(40, kQuarter);
    EXPECT_EQ(hints->getState(), HintTiles::kShown);
}

TEST_F(HintTilesTest, AChainAMoveAndATutorialStopTheHint) {
    // A finger on a tile stops it; a chain let go without a match counts again from 0.
    showHint();
    press(20);
    EXPECT_EQ(hints->getState(), HintTiles::kStopped);
    expectAtRest();
    release();
    EXPECT_EQ(hints->getState(), HintTiles::kCounting);
    step(16, kQuarter);
    EXPECT_EQ(hints->getState(), HintTiles::kCounting);

    // A move keeps it stopped until the board is unlocked again.
    step(1, kQuarter);
    ASSERT_EQ(hints->getState(), HintTiles::kShown);
    chain({0, 8, 1});
    ASSERT_EQ(recorder->count("onMatchTiles"), 1u);
    EXPECT_EQ(hints->getState(), HintTiles::kStopped);
    ASSERT_TRUE(settle());
    EXPECT_EQ(hints->getState(), HintTiles::kCounting);

    // A tutorial step switches it off: unlocking the board does not bring it back.
    hints->setEnabled(false);
    hints->stop();
    engine::NotificationCenter::getInstance()->postNotification("activateBoard");
    engine::NotificationCenter::getInstance()->postNotification("onMatchWrong");
    step(60, kQuarter);
    EXPECT_EQ(hints->getState(), HintTiles::kStopped);
    hints->setEnabled(true);
    hints->restart();
    EXPECT_EQ(hints->getState(), HintTiles::kCounting);
}

TEST_F(HintTilesTest, AHintedTileTurningRottenRestartsTheTimer) {
    showHint();
    // Rot elsewhere changes nothing.
    tileAt(30)->setRotten(true);
    hints->revalidate();
    EXPECT_EQ(hints->getState(), HintTiles::kShown);
    tileAt(8)->setRotten(true);
    hints->revalidate();
    EXPECT_EQ(hints->getState(), HintTiles::kCounting);
    EXPECT_TRUE(shown().empty());
    expectAtRest();
    step(16, kQuarter);
    EXPECT_EQ(hints->getState(), HintTiles::kCounting);
    step(1, kQuarter);
    EXPECT_EQ(hints->getState(), HintTiles::kShown) << "rotten food still matches";
}

TEST_F(HintTilesTest, ABoardWithAMoveDoesNotReportNone) {
    moxiban::testing::LogCapture logs;
    engine::NotificationCenter::getInstance()->postNotification("activateBoard");
    EXPECT_EQ(recorder->count("noMoreMoves"), 0u);
    EXPECT_FALSE(logs.contains("::::: No more moves ::::"));
}

// Boxes everywhere but for two foods: no three matchable tiles touch, so no move can be made.
class NoMoveBoardTest : public BoardFixture {};

TEST_F(NoMoveBoardTest, ABoardThatCannotHoldAGroupSaysSoOnceAtRest) {
    std::vector<std::string> rows(board::kRows, "b1 b1 b1 b1 b1 b1 b1 b1");
    rows[7] = "1 2 b1 b1 b1 b1 b1 b1";
    loadLevel(3, rows);
    buildBoard();
    EXPECT_EQ(tileAt(0)->getID(), 1) << "the guarantee could not recolour";
    EXPECT_EQ(tileAt(1)->getID(), 2);
    moxiban::testing::LogCapture logs;
    startPlay();
    EXPECT_TRUE(logs.contains("::::: No more moves ::::"));
    EXPECT_EQ(recorder->count("noMoreMoves"), 1u) << "at the ready-go's unlock";
}

}  // namespace
}  // namespace boardtest
