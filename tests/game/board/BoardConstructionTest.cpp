#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/Blender.h"
#include "game/board/BoardText.h"
#include "game/board/Cell.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/board/ObstacleTile.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "support/LogCapture.h"

namespace boardtest {
namespace {

using BoardConstructionTest = BoardFixture;

// Fixed cells of every kind, in file rows (y 0 at the top).
const std::vector<std::string> kMixedRows = {
    "0 1 2 3 0 1 2 3",       // row 7
    "b2 b- p1 t3 d2 - - -",  // row 6
    "e e e - h1 - s2 -",     // row 5
    "- x - - - - - -",       // row 4
    "v0 - - - - - - -",      // row 3
    "- - - - - - - -",       // row 2
    "- - - - - - - -",       // row 1
    "o o o o o o o o",       // row 0
};

TEST_F(BoardConstructionTest, TheSameLevelAndSeedBuildTheSameBoard) {
    loadBundledLevel(13);
    buildBoard();
    const auto first = snapshot();
    const std::string text = BoardText::toText(*map());
    buildBoard();
    EXPECT_EQ(snapshot(), first);
    EXPECT_EQ(BoardText::toText(*map()), text);
}

TEST_F(BoardConstructionTest, TheBoardFollowsItsLevelFile) {
    LevelOptions milkshake;
    milkshake.gameMode = 1;
    loadLevel(5, kMixedRows, milkshake);
    buildBoard();
    // Fixed foods of the top row, left to right.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(tileAt(56 + column)->getID(), column);
    // Row 6: a box with its own food, a box with the hidden food, packed food, tray, dice.
    EXPECT_EQ(tileAt(48)->getObstacle(), board::kFoodBox);
    EXPECT_EQ(tileAt(48)->getID(), 2);
    EXPECT_EQ(tileAt(49)->getID(), board::kBoxFood);
    EXPECT_EQ(tileAt(50)->getObstacle(), board::kPackedFood);
    EXPECT_EQ(tileAt(50)->getID(), 1);
    EXPECT_EQ(tileAt(51)->getObstacle(), board::kEnigmaTray);
    EXPECT_FALSE(tileAt(51)->getTile()->isVisible());
    EXPECT_EQ(tileAt(52)->getObstacle(), board::kDice);
    // Row 5: three empty cells side by side, a horizontal and a 2 x 2 basket.
    for (int key : {40, 41, 42})
        EXPECT_EQ(tileAt(key)->getObstacle(), board::kEmptyCell);
    EXPECT_EQ(tileAt(44)->getObstacle(), board::kBasketHorizontal);
    EXPECT_EQ(static_cast<ObstacleTile*>(tileAt(44))->getBasketID(), 1);
    EXPECT_EQ(static_cast<ObstacleTile*>(tileAt(45))->getBasketID(), 2);
    EXPECT_EQ(static_cast<ObstacleTile*>(tileAt(46))->getBasketID(), 1);
    EXPECT_EQ(static_cast<ObstacleTile*>(tileAt(47))->getBasketID(), 2);
    EXPECT_EQ(static_cast<ObstacleTile*>(tileAt(38))->getBasketID(), 3);
    EXPECT_EQ(static_cast<ObstacleTile*>(tileAt(39))->getBasketID(), 4);
    // A hole stays a hole; a vertical basket reaches one row down.
    EXPECT_EQ(tileAt(33), nullptr);
    EXPECT_EQ(tileAt(24)->getObstacle(), board::kBasketVertical);
    EXPECT_EQ(static_cast<ObstacleTile*>(tileAt(16))->getBasketID(), 2);
    // Void cells under every column, and a blender under each at y -35.
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(tileAt(column)->getObstacle(), board::kVoidCell);
    ASSERT_EQ(board->getBlenders().size(), 8u);
    EXPECT_EQ(board->getBlenders()[3]->getNode()->getPosition(), engine::Vec2(231.0f, -35.0f));
    // Empty and void cells sit in their own layer; the basket's visuals in the tiles layer.
    EXPECT_EQ(tileAt(40)->getSprite()->getParent(), board->getEmptyCellsLayer());
    EXPECT_EQ(tileAt(44)->getSpriteBasketFront()->getParent(), board->getTilesLayer());
    EXPECT_EQ(tileAt(44)->getSpriteBasketFront()->getLocalZOrder(), 1300);
    EXPECT_EQ(tileAt(44)->getSpriteBasket()->getLocalZOrder(), 10);
    EXPECT_EQ(BoardText::cellCode(*map(), 33), " ..");
    EXPECT_EQ(BoardText::cellCode(*map(), 48), "b02");
    EXPECT_EQ(BoardText::cellCode(*map(), 44),
              "k" + std::string(tileAt(44)->getID() < 10 ? "0" : "") + std::to_string(tileAt(44)->getID()));
}

TEST_F(BoardConstructionTest, EmptyCellsTakeTheFrameOfTheirEmptyNeighbours) {
    // A plus of empty cells around key 35 (row 4, column 3), and a lone one at key 7.
    loadLevel(
        5, {"- - - - - - - e", "- - - - - - - -", "- - - e - - - -", "- - e e e - - -", "- - - e - - - -"});
    buildBoard();
    auto frame = [this](int key) {
        return static_cast<engine::Sprite*>(tileAt(key)->getTile())->getSpriteFrameName();
    };
    EXPECT_EQ(frame(35), "et_16.png");  // 1 + left 1 + above 2 + right 4 + below 8
    EXPECT_EQ(frame(34), "et_05.png");  // right only
    EXPECT_EQ(frame(43), "et_09.png");  // below only
    EXPECT_EQ(frame(63), "et_01.png");
}

TEST_F(BoardConstructionTest, CellsSitUnderEveryPositionAndChocolateIsCountedAndFixed) {
    LevelOptions chocolateFirst;
    chocolateFirst.products = "18,0,1,2";
    loadLevel(5, {"18 - - - - - - -"}, chocolateFirst);
    buildBoard();
    auto* cell = dynamic_cast<Cell*>(board->getCellsLayer()->getChildByTag(27));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getSprite()->getPosition(), engine::Vec2(3 * 77.0f, 3 * 76.0f));
    EXPECT_EQ(managers::GameManager::getInstance()->chocolateCreated, 1);
    EXPECT_FALSE(tileAt(56)->isSelectionable());
    // Random food never deals the chocolate listed first.
    for (const auto& [key, tile] : *map()) {
        if (key != 56) {
            EXPECT_NE(tile->getID(), board::kChocolate);
        }
    }
}

TEST_F(BoardConstructionTest, LevelEightStartsWithACinnamonRollAndACoffeeMaker) {
    loadLevel(8, {});
    buildBoard();
    ASSERT_TRUE(tileAt(34)->isCombo());
    EXPECT_EQ(tileAt(34)->getID(), board::kCinnamonRoll);
    EXPECT_EQ(tileAt(34)->getComboMask(), board::kMaskCinnamonRoll);
    EXPECT_EQ(tileAt(35)->getID(), board::kCoffeeMaker);
    EXPECT_EQ(static_cast<ComboTile*>(tileAt(35))->getLastAppearName(), "coffe");
    EXPECT_EQ(tileAt(35)->getSprite()->getParent(), board->getTilesLayer());
}

// The lock of the Overview: "disableBoard" locks once each; "activateBoard" unlocks once, only
// after a "disableBoard"; the first after the build only says the board is ready.
TEST_F(BoardConstructionTest, TheLockCounterFollowsTheBoardNotifications) {
    loadLevel(5, {});
    buildBoard();
    auto* centre = engine::NotificationCenter::getInstance();
    EXPECT_EQ(handling()->getLockCounter(), 1);  // the start sweep
    EXPECT_FALSE(handling()->isEnabled());
    run(2.5f);
    EXPECT_EQ(recorder->count("levelReadyGo"), 1u);
    EXPECT_FALSE(handling()->isEnabled()) << "the first activation never unlocks";
    centre->postNotification("activateBoard");
    EXPECT_TRUE(handling()->isEnabled());
    EXPECT_EQ(handling()->getLockCounter(), 0);

    struct Step {
        const char* post;
        int counter;
        bool enabled;
    };
    const Step steps[] = {
        {"activateBoard", 0, true},  // nothing to unlock
        {"disableBoard", 1, false},  {"disableBoard", 2, false},
        {"activateBoard", 1, false},  // one unlock for any number of locks
        {"activateBoard", 1, false},  // no "disableBoard" since
        {"disableBoard", 2, false},  {"activateBoard", 1, false},
    };
    for (const Step& step : steps) {
        centre->postNotification(step.post);
        EXPECT_EQ(handling()->getLockCounter(), step.counter) << step.post;
        EXPECT_EQ(handling()->isEnabled(), step.enabled) << step.post;
    }
    handling()->unlock();
    EXPECT_EQ(handling()->getLockCounter(), 0);
    EXPECT_TRUE(handling()->isEnabled());
    EXPECT_TRUE(board->canapplyBoosterMix());
}

TEST_F(BoardConstructionTest, TheSweepSpinsTheTilesInDiagonalByDiagonal) {
    loadLevel(5, {"e - - - - - - -"});
    buildBoard();
    EXPECT_EQ(tileAt(57)->getSprite()->getScale(), 0.0f);
    run(0.05f);
    // Diagonal 0 is the top-left cell, an empty cell; diagonal 1 starts after 0.1 s.
    EXPECT_EQ(tileAt(57)->getSprite()->getScale(), 0.0f);
    run(0.2f);
    EXPECT_GT(tileAt(57)->getSprite()->getScale(), 0.0f);
    EXPECT_EQ(tileAt(7)->getSprite()->getScale(), 0.0f);  // the last diagonal
    run(2.3f);
    EXPECT_FLOAT_EQ(tileAt(7)->getSprite()->getScale(), 1.0f);
    EXPECT_EQ(recorder->count("activateBoard"), 1u);
    EXPECT_EQ(recorder->count("levelReadyGo"), 1u);
}

TEST_F(BoardConstructionTest, ABoardWithNothingToSweepIsStillReady) {
    // The level reader refuses a board without a tile; built all the same, the board still gets ready.
    std::vector<std::string> rows(8, "e e e e e e e e");
    paths.write("levels/level_5.xml", levelXml(rows));
    LevelXMLReader::getInstance()->level = -1;
    LevelXMLReader::getInstance()->load(5);
    EXPECT_FALSE(LevelXMLReader::getInstance()->isPlayable());
    buildBoard();
    run(0.1f);
    EXPECT_EQ(recorder->count("levelReadyGo"), 1u);
}

}  // namespace
}  // namespace boardtest
