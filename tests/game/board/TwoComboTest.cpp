// Chains with two combos of different kinds: a cinnamon roll with a coffee maker, with an ice cream,
// and an ice cream with a coffee maker.
#include <gtest/gtest.h>

#include "ComboFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BehaviourCinnamonCoffee.h"
#include "game/board/BehaviourCinnamonIceCream.h"
#include "game/board/BehaviourRainbowCoffee.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/SubBehaviourCoffee.h"
#include "game/board/TileCoffeeAnimation.h"
#include "game/data/GameManager.h"

namespace boardtest {
namespace {

managers::GameManager* gm() {
    return managers::GameManager::getInstance();
}

using TwoComboTest = ComboFixture;

TEST_F(TwoComboTest, RollAndCoffeeInTheCornerClearTheRowTheColumnAndOneDiagonal) {
    play({}, {{1, board::kCinnamonRoll}, {0, board::kCoffeeMaker}});
    fire({1, 0});
    const std::set<int> row = keys({2, 3, 4, 5, 6, 7});
    const std::set<int> column = keys({8, 16, 24, 32, 40, 48, 56});
    const std::set<int> diagonal = keys({9, 18, 27, 36, 45, 54, 63});
    EXPECT_EQ(cleared(), join({row, column, diagonal, keys({0, 1})}));
    auto* move = dynamic_cast<BehaviourCinnamonCoffee*>(board->getCurrentBehaviour());
    ASSERT_NE(move, nullptr);
    // Every count at once, in the frame of the chain.
    EXPECT_EQ(recorder->comboMoves, Reports{foodsOf(join({row, column, diagonal}))});
    // The roll flies onto the coffee maker, which then breaks with its eight beams.
    advance(1.0f);
    EXPECT_TRUE(move->getBeamAnimation()->isRunning());
    EXPECT_FALSE(move->getBeamAnimation()->isFourOnly());
    EXPECT_EQ(move->getBeamAnimation()->getBeams().size(), 8u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder->comboMoves.size(), 1u);
    EXPECT_TRUE(recorder->moves.empty());
    EXPECT_EQ(gm()->actualMoves(), 20);
}

TEST_F(TwoComboTest, RollAndCoffeeSetOffAnotherCoffeeMakerOnTheirDiagonalOnce) {
    play({}, {{1, board::kCinnamonRoll}, {0, board::kCoffeeMaker}, {18, board::kCoffeeMaker}});
    fire({1, 0});
    auto* move = dynamic_cast<BehaviourCinnamonCoffee*>(board->getCurrentBehaviour());
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->getBlasts().size(), 1u);
    auto* chained = dynamic_cast<SubBehaviourCoffee*>(move->getBlasts().front().get());
    ASSERT_NE(chained, nullptr);
    EXPECT_EQ(chained->getComboKey(), 18);
    EXPECT_FLOAT_EQ(chained->getDuration(), 0.8f + 0.8f);
    // Its own row and column go too; the pair's cells are not its to take twice.
    const std::set<int> pair =
        join({keys({2, 3, 4, 5, 6, 7}), keys({8, 16, 24, 32, 40, 48, 56}), keys({9, 27, 36, 45, 54, 63})});
    const std::set<int> own = keys({17, 19, 20, 21, 22, 23, 2, 10, 26, 34, 42, 50, 58});
    EXPECT_EQ(cleared(), join({pair, own, keys({0, 1, 18})}));
    EXPECT_EQ(recorder->comboMoves, Reports{foodsOf(join({pair, own}))});
    EXPECT_FLOAT_EQ(move->getDelayAccumulator(), 0.26f + 0.8f) << "the fall does not wait for it";
    // It breaks 0.8 s after the move with four beams.
    advance(0.75f);
    EXPECT_FALSE(chained->isActivated());
    advance(1.0f);
    EXPECT_TRUE(chained->isActivated());
    EXPECT_TRUE(chained->getBeamAnimation()->isFourOnly());
    ASSERT_TRUE(settle());
}

TEST_F(TwoComboTest, RollAndIceCreamClearTheFoodAndItsNeighboursOnce) {
    struct Case {
        const char* board;
        std::map<int, std::string> cells;
        std::set<int> targets;
        std::set<int> neighbours;
    };
    const Case cases[] = {
        {"no other tile of the food", {{1, "4"}}, {}, {}},
        // 7 and 15 on the right edge share 6 and 14; 36 in the middle takes its eight.
        {"tiles of the food on the edge and in the middle",
         {{1, "4"}, {7, "4"}, {15, "4"}, {36, "4"}},
         keys({7, 15, 36}),
         keys({6, 14, 22, 23, 27, 28, 29, 35, 37, 43, 44, 45})},
    };
    for (const Case& c : cases) {
        gm()->resetGame();
        play(c.cells, {{0, board::kIceCream}, {2, board::kCinnamonRoll}});
        fire({0, 1, 2});
        auto* move = dynamic_cast<BehaviourCinnamonIceCream*>(board->getCurrentBehaviour());
        ASSERT_NE(move, nullptr) << c.board;
        EXPECT_EQ(move->getFoodId(), 4) << c.board;
        EXPECT_EQ(cleared(), join({keys({0, 1, 2}), c.targets, c.neighbours})) << c.board;
        Counts counts = foodsOf(c.neighbours);
        counts[4] += 1 + static_cast<int>(c.targets.size());
        EXPECT_EQ(recorder->comboMoves, Reports{counts}) << c.board;
        EXPECT_FLOAT_EQ(move->getDelayAccumulator(), 0.26f + 1.7f) << c.board;
        ASSERT_TRUE(settle()) << c.board;
        EXPECT_EQ(map()->size(), 64u) << c.board;
    }
}

TEST_F(TwoComboTest, IceCreamAndCoffeeTurnEveryTileOfTheFoodIntoACoffeeMaker) {
    struct Case {
        const char* level;
        int number;
        std::string appear;
    };
    // Level 2 lists no combo: the coffee makers appear as they do everywhere else.
    const Case cases[] = {{"a level with combos", 3, "coffe"}, {"a level without combos", 2, "coffe"}};
    for (const Case& c : cases) {
        gm()->resetGame();
        // Food 5: a packed one in the chain, plain ones elsewhere and one in a tray, which stays.
        play({{1, "p5"}, {20, "5"}, {45, "5"}, {12, "t5"}}, {{0, board::kIceCream}, {2, board::kCoffeeMaker}},
             c.number);
        FoodTile* tray = tileAt(12);
        fire({0, 1, 2});
        auto* move = dynamic_cast<BehaviourRainbowCoffee*>(board->getCurrentBehaviour());
        ASSERT_NE(move, nullptr) << c.level;
        EXPECT_EQ(move->getAppearName(), c.appear) << c.level;
        // The packed tile was unpacked by the chain's step and changes like the others.
        EXPECT_EQ(recorder->comboMoves, (Reports{{{5, 3}}})) << c.level;
        for (int key : {1, 20, 45}) {
            FoodTile* tile = tileAt(key);
            ASSERT_NE(tile, nullptr) << c.level << " " << key;
            EXPECT_TRUE(tile->isCombo()) << c.level << " " << key;
            EXPECT_EQ(tile->getID(), board::kCoffeeMaker) << c.level << " " << key;
            EXPECT_EQ(tile->getComboMask(), board::kMaskCoffeeMaker) << c.level << " " << key;
            EXPECT_EQ(tile->getSprite()->getParent(), nullptr) << "it shows up at 0.7 s";
        }
        EXPECT_EQ(tileAt(12), tray) << c.level;
        EXPECT_FLOAT_EQ(move->getDelayAccumulator(), 0.26f + 1.2f) << c.level;
        advance(0.75f);
        for (int key : {1, 20, 45})
            EXPECT_EQ(tileAt(key)->getSprite()->getParent(), board->getTilesLayer()) << c.level << " " << key;
        ASSERT_TRUE(settle()) << c.level;
        EXPECT_EQ(board->checkCombos(), 3) << c.level;
    }
}

TEST_F(TwoComboTest, IceCreamAndCoffeeWithNoOtherTileOfTheFoodClearOnlyTheChainAndReport) {
    play({{1, "4"}}, {{0, board::kIceCream}, {2, board::kCoffeeMaker}});
    fire({0, 1, 2});
    EXPECT_EQ(cleared(), keys({0, 1, 2}));
    EXPECT_EQ(recorder->comboMoves, (Reports{{{4, 1}}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->checkCombos(), 0);
}

}  // namespace
}  // namespace boardtest
