/*
 * Plays moves on small written boards and checks what they do to the map, the lock, the counts and
 * the reported events. A test loads a level, builds the board and starts play, in that order, then
 * sends a chain or a power-up tap. The map changes within that call, so many checks come straight
 * after it; settle() then runs the animations until the board is at rest. The recorder keeps event
 * names and the tiles counted per move, while money and moves left sit in the GameManager
 * singleton. The last test builds no board and asks for refill choices with fixed rolls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BehaviourMain.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/ObstacleTile.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"

namespace boardtest {
namespace {

managers::GameManager* gm() {
    return managers::GameManager::getInstance();
}

// A snake through rows 7 and 6: 56..63, then 55 back to 48.
std::vector<int> snake(size_t length) {
    std::vector<int> keys;
    for (int key = 56; key < 64; ++key)
        keys.push_back(key);
    for (int key = 55; key >= 48; --key)
        keys.push_back(key);
    // Nine keys give 56 to 63 and then 55, right below 63, so the chain stays connected at the
    // turn. The length must not exceed 16: a longer one would be padded with key 0.
    keys.resize(length);
    return keys;
}

// A milkshake level that deals chocolate.
LevelOptions milkshakeLevel() {
    LevelOptions options;
    options.gameMode = 1;
    // 18 is the chocolate's ID, written the same way in the board rows.
    options.products = "0,1,2,3,18";
    return options;
}

// Rows are written from the top: the first string holds keys 56 to 63, the second 48 to 55. A key
// is row * 8 + column.
const std::vector<std::string> kTwoRowsOfZero = {"0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0"};

using MovePipelineTest = BoardFixture;

TEST_F(MovePipelineTest, AChainOfPlainTilesIsRemovedCountedAndTheBoardRefills) {
    for (size_t n : {3u, 5u}) {
        // Money and moves of the chain of three would otherwise carry over into the chain of five.
        gm()->resetGame();
        loadLevel(2, kTwoRowsOfZero);
        buildBoard();
        startPlay();
        recorder->names.clear();
        recorder->moves.clear();
        // Tiles are compared by pointer because the refill may deal another tile 0 into the same
        // cell.
        std::vector<FoodTile*> chained;
        for (int key : snake(n))
            chained.push_back(tileAt(key));
        chain(snake(n));
        // The map changes at once: the chain's tiles are off it, the top row already refilled.
        for (const auto& [key, tile] : *map()) {
            EXPECT_EQ(std::find(chained.begin(), chained.end(), tile), chained.end()) << n << " " << key;
        }
        // The move holds one lock until the board is at rest; back at 0 below, locks and unlocks
        // balance.
        EXPECT_EQ(handling()->getLockCounter(), 1) << n;
        ASSERT_EQ(recorder->moves.size(), 1u) << n;
        // Maps a tile's ID to how many were removed: a chain of five gives {0: 5}.
        EXPECT_EQ(recorder->moves[0], (std::map<int, int>{{0, static_cast<int>(n)}})) << n;
        EXPECT_EQ(gm()->actualMoney(), 0) << "money arrives with its texts";
        ASSERT_TRUE(settle()) << n;
        EXPECT_EQ(map()->size(), 64u) << n;
        EXPECT_EQ(recorder->count("activateBoard"), 1u) << n;
        EXPECT_EQ(handling()->getLockCounter(), 0) << n;
        EXPECT_TRUE(handling()->isEnabled()) << n;
        // The board can be at rest before the money texts have landed, so they get one more
        // second.
        run(1.0f);
        EXPECT_EQ(gm()->actualMoney(), static_cast<int>(n)) << n;
        // A chain costs one move whatever its length: 19 are left after three tiles and after
        // five.
        EXPECT_EQ(gm()->actualMoves(), 19) << n;
        EXPECT_EQ(recorder->moves.size(), 1u) << "reported once";
    }
}

TEST_F(MovePipelineTest, LongChainsCreateTheComboOfTheirLengthAtTheLastCell) {
    struct Case {
        size_t length;
        int level;
        int combo;              // -1: none
        const char* last = "";  // what the last tile is
    };
    // On level 5 a combo starts at six tiles, changes at eight and again at ten, and a length in
    // between keeps the lower one. A rotten or packed last tile survives the chain, so its cell is
    // not free for a combo.
    const Case cases[] = {
        {5, 5, -1},
        {6, 5, board::kCinnamonRoll},
        {7, 5, board::kCinnamonRoll},
        {8, 5, board::kIceCream},
        {9, 5, board::kIceCream},
        {10, 5, board::kCoffeeMaker},
        {12, 5, board::kCoffeeMaker},
        {6, 2, -1},  // the level's combo list has none yet
        {6, 5, -1, "rotten"},
        {6, 5, -1, "packed"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = kTwoRowsOfZero;
        const std::vector<int> keys = snake(c.length);
        const int last = keys.back();
        if (std::string(c.last) == "packed") {
            // The sixth of the snake is key 61, row 7 column 5.
            rows[0] = "0 0 0 0 0 p0 0 0";
        }
        loadLevel(c.level, rows);
        buildBoard();
        startPlay();
        // Rot is set on the built tile, whereas packing is part of the level's rows and has to be
        // there before the board is built.
        if (std::string(c.last) == "rotten") tileAt(last)->setRotten(true);
        chain(keys);
        FoodTile* tile = tileAt(last);
        const std::string label =
            std::to_string(c.length) + " " + c.last + " level " + std::to_string(c.level);
        if (c.combo == -1) {
            EXPECT_TRUE(!tile || !tile->isCombo()) << label;
        } else {
            ASSERT_NE(tile, nullptr) << label;
            ASSERT_TRUE(tile->isCombo()) << label;
            EXPECT_EQ(tile->getID(), c.combo) << label;
            EXPECT_EQ(tile->getComboMask(), board::comboMaskOf(c.combo)) << label;
            // No frame has run yet: the combo appears in its cell and does not fall into it.
            EXPECT_EQ(tile->getSprite()->getPosition(), board::cellCenter(last)) << label;
        }
        ASSERT_TRUE(settle()) << label;
        EXPECT_EQ(map()->size(), 64u) << label;
    }
}

TEST_F(MovePipelineTest, RottenAndPackedFoodInAChainStayAndAreNotCounted) {
    loadLevel(2, {"0 0 p0 0 0 0 0 0"});
    buildBoard();
    startPlay();
    tileAt(57)->setRotten(true);
    FoodTile* first = tileAt(56);
    FoodTile* last = tileAt(59);
    chain({56, 57, 58, 59});
    // Four tiles are chained but only 56 and 59 leave: the rotten 57 and the packed 58 lose their
    // state instead and keep their cells.
    EXPECT_EQ(recorder->moves.at(0), (std::map<int, int>{{0, 2}}));
    ASSERT_NE(tileAt(57), nullptr);
    EXPECT_FALSE(tileAt(57)->isRotten()) << "cured";
    ASSERT_NE(tileAt(58), nullptr);
    EXPECT_EQ(tileAt(58)->getObstacle(), board::kPlain) << "unpacked";
    EXPECT_EQ(tileAt(58)->getID(), 0);
    // The top row refills at once: the map changes first, the animations follow.
    EXPECT_NE(tileAt(56), first);
    EXPECT_NE(tileAt(59), last);
    ASSERT_TRUE(settle());
    EXPECT_EQ(map()->size(), 64u);
}

TEST_F(MovePipelineTest, TraysNextToTheChainOpenAndRotNextToItIsCured) {
    // The rotten 1 (key 49) and the tray (key 50) lie right below 57 and 58. They are not in the
    // chain and change only as its neighbours.
    loadLevel(2, {"0 0 0 - - - - -", "- 1 t2 - - - - -"});
    buildBoard();
    startPlay();
    tileAt(49)->setRotten(true);
    chain({56, 57, 58});
    EXPECT_EQ(tileAt(50)->getObstacle(), board::kPlain);
    EXPECT_TRUE(tileAt(50)->getTile()->isVisible());
    EXPECT_FALSE(tileAt(49)->isRotten());
    EXPECT_GE(board->getCurrentBehaviour()->getDelayAccumulator(), 0.8f);
    ASSERT_TRUE(settle());
}

TEST_F(MovePipelineTest, TheDiceRollAndTheBoardWaitsForThem) {
    // The dice are keys 0 and 1 in the bottom row, far from the chain: being on the board during a
    // move is enough to make them roll.
    loadLevel(2, {"0 0 0 - - - - -", "", "", "", "", "", "", "d1 d1 - - - - - -"});
    buildBoard();
    startPlay();
    // Cleared here so that the sound counted at the end belongs to this move.
    engine::AudioEngine::clearLog();
    recorder->names.clear();
    chain({56, 57, 58});
    run(0.9f);
    EXPECT_EQ(recorder->count("activateBoard"), 0u) << "the falls are done but the dice still roll";
    ASSERT_TRUE(settle());
    const std::vector<int> products = {0, 1, 2, 3};
    for (int key : {0, 1}) {
        EXPECT_EQ(tileAt(key)->getObstacle(), board::kDice);
        EXPECT_NE(std::find(products.begin(), products.end(), tileAt(key)->getID()), products.end());
    }
    const auto& log = engine::AudioEngine::getPlayLog();
    // Two dice roll, yet their sound plays once for the move.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const auto& entry) { return entry.path == "audio/obstacle_chameleon.mp3"; }),
              1);
}

TEST_F(MovePipelineTest, AHoleUnderATrayIsFilledFromItsUpperLeft) {
    // Row 3: 2 t 3 at columns 2 to 4; row 2, column 3 (key 19) is a hole.
    loadLevel(2, {"0 0 0 - - - - -", "", "", "", "- - 2 t1 3 - - -", "- - - x - - - -"});
    buildBoard();
    startPlay();
    // A hole in the level stays open until the first move; the chain in the top row serves only to
    // start one.
    EXPECT_EQ(tileAt(19), nullptr);
    FoodTile* upperLeft = tileAt(26);
    chain({56, 57, 58});
    // The tray at key 27 stays above the hole, so a neighbour has to slide in diagonally: key 26
    // is taken before key 28.
    EXPECT_EQ(tileAt(19), upperLeft);
    ASSERT_TRUE(settle());
    EXPECT_EQ(map()->size(), 64u);
}

TEST_F(MovePipelineTest, ChocolateAboveAVoidDropsIntoThatColumnsBlender) {
    const LevelOptions milkshake = milkshakeLevel();
    loadLevel(2, {"0 0 0 - - - - -", "", "", "", "", "", "- - - 18 - - - -", "o o o o o o o o"}, milkshake);
    buildBoard();
    startPlay();
    // Counts the chocolate on the board: 1 once it is built, 0 after the blender has consumed it.
    EXPECT_EQ(gm()->chocolateCreated, 1);
    FoodTile* chocolate = tileAt(11);
    chain({56, 57, 58});
    // Only the map is ahead here; the blender's events are checked once the drop has played out.
    EXPECT_NE(tileAt(11), chocolate) << "the chocolate left the map at once";
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder->count("activeBlender"), 1u);
    EXPECT_EQ(recorder->count("consumeIngredient"), 1u);
    EXPECT_EQ(gm()->chocolateCreated, 0);
    ASSERT_NE(tileAt(11), nullptr);
    EXPECT_NE(tileAt(11)->getID(), board::kChocolate);
}

TEST_F(MovePipelineTest, ADiceShowingChocolateAboveAVoidStaysAndTheMoveEnds) {
    const LevelOptions milkshake = milkshakeLevel();
    loadLevel(2, {"0 0 0 - - - - -", "", "", "", "", "", "d18 - - - - - - -", "o o o o o o o o"}, milkshake);
    buildBoard();
    startPlay();
    // The d18 is key 8, straight above a void: by its ID alone it would qualify for the drop.
    ObstacleTile* dice = static_cast<ObstacleTile*>(tileAt(8));
    ASSERT_EQ(dice->getObstacle(), board::kDice);
    chain({56, 57, 58});
    // The dice rolls in this move; had it dropped in the middle of its roll, the move would never end.
    ASSERT_TRUE(settle());
    // Same object, same cell. Its ID is not checked, since the roll may have changed it.
    EXPECT_EQ(tileAt(8), dice);
    EXPECT_EQ(recorder->count("activeBlender"), 0u);
    EXPECT_TRUE(handling()->isEnabled());
}

TEST_F(MovePipelineTest, ACycleWithOnlyChocolateGoesOnOnTheNextFrame) {
    const LevelOptions milkshake = milkshakeLevel();
    // Column 0 from the bottom: void, chocolate, tray; column 1: void, empty, empty. Nothing can
    // fall into the chocolate's cell, so its drop is the cycle's only move.
    loadLevel(2,
              {"1 2 3 0 0 0 - -", "", "", "", "", "t1 e - - - - - -", "18 e - - - - - -", "o o o o o o o o"},
              milkshake);
    buildBoard();
    startPlay();
    // Rotten tiles are cured and not removed, so the chain itself opens no hole and starts no
    // fall.
    for (int key : {59, 60, 61})
        tileAt(key)->setRotten(true);
    chain({59, 60, 61});
    ASSERT_TRUE(settle(5.0f)) << "the move must not wait for falls that never come";
    EXPECT_EQ(recorder->count("consumeIngredient"), 1u);
    EXPECT_EQ(tileAt(8), nullptr) << "nothing could fill the chocolate's cell";
}

TEST_F(MovePipelineTest, AMoveWithNothingToDoUnlocksBeforeItIsReported) {
    loadLevel(2, kTwoRowsOfZero);
    buildBoard();
    startPlay();
    recorder->names.clear();
    for (int key : {56, 57, 58})
        tileAt(key)->setRotten(true);
    chain({56, 57, 58});
    // The order of the recorded names is the order of the events. An event that was not sent gives
    // end(), and then one of the comparisons below fails.
    const auto& names = recorder->names;
    const auto disable = std::find(names.begin(), names.end(), "disableBoard");
    const auto activate = std::find(names.begin(), names.end(), "activateBoard");
    const auto moved = std::find(names.begin(), names.end(), "gameManagerSetMoves");
    ASSERT_NE(moved, names.end());
    EXPECT_LT(disable, activate);
    EXPECT_LT(activate, moved);
    // The move is still reported, with nothing counted.
    EXPECT_EQ(recorder->moves.at(0), (std::map<int, int>{}));
    // Checked without settle(): with nothing to animate, lock and unlock both happen inside the
    // chain call.
    EXPECT_EQ(handling()->getLockCounter(), 0);
}

TEST_F(MovePipelineTest, ABasketEmptiesWhenEveryPartWasHitAndCountsEachPartOnce) {
    // The basket covers keys 56 and 57, so this chain hits both parts. They count as one tile 0
    // each, which makes three with key 58.
    loadLevel(2, {"h0 0 0 - - - - -"});
    buildBoard();
    startPlay();
    // Taken with the basket in place. Later the map is again full with 64 tiles but the layer has
    // two children fewer, those the basket had added.
    const size_t layerChildren = board->getTilesLayer()->getChildrenCount();
    FoodTile* first = tileAt(56);
    FoodTile* second = tileAt(57);
    chain({56, 57, 58});
    EXPECT_EQ(recorder->moves.at(0), (std::map<int, int>{{0, 3}}));
    EXPECT_NE(tileAt(56), first);
    EXPECT_NE(tileAt(57), second);
    ASSERT_TRUE(settle());
    // Gives the basket's own animation time to end before its sprites are counted.
    run(2.0f);
    EXPECT_EQ(map()->size(), 64u);
    EXPECT_FALSE(tileAt(56)->isClassObstacle());
    EXPECT_EQ(board->getTilesLayer()->getChildrenCount(), layerChildren - 2)
        << "the basket's sprites are gone";
}

TEST_F(MovePipelineTest, AHalfHitBasketStaysSpentUntilItsLastPartIsHit) {
    // Keys 48, 40 and 41 are all 0, which leaves a second chain that runs through the lower part.
    // The spent upper part stays at the top of column 0, so nothing falls there in between.
    loadLevel(2, {"v0 0 0 1 - - - -", "0 1 1 1 - - - -", "0 0 1 - - - - -"});
    buildBoard();
    startPlay();
    // The vertical basket's parts are 56 and 48; the chain takes 56 only.
    chain({56, 57, 58});
    ASSERT_TRUE(settle());
    ASSERT_NE(tileAt(56), nullptr);
    EXPECT_TRUE(tileAt(56)->isSpent());
    EXPECT_FALSE(tileAt(56)->isSelectionable());
    EXPECT_EQ(tileAt(48)->getObstacle(), board::kBasketVertical);
    EXPECT_FALSE(tileAt(48)->isSpent());
    FoodTile* first = tileAt(56);
    FoodTile* second = tileAt(48);
    // Key 56 is not in this chain: hitting the last part clears both cells.
    chain({48, 40, 41});
    EXPECT_NE(tileAt(56), first);
    EXPECT_NE(tileAt(48), second);
    ASSERT_TRUE(settle());
    EXPECT_EQ(map()->size(), 64u);
}

TEST_F(MovePipelineTest, APowerUpThatCompletesABasketLocksTheBoardLikeAMove) {
    loadLevel(5, {"h0 1 1 1 - - - -", "0 0 2 2 - - - -"});
    buildBoard();
    startPlay();
    // Takes the basket's left part only; the right one, key 57, is left for the power-up.
    chain({56, 48, 49});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(tileAt(56)->isSpent());
    FoodTile* first = tileAt(56);
    // Only the names are cleared. The reported moves stay, so the count at the end still includes
    // the first chain and would show a second report.
    recorder->names.clear();
    handling()->setPowerUp(board::kCinnamonRoll);
    // The tap does two things at once: it puts the combo on 57 and, as a hit on the last part,
    // empties the basket. The freed cell 56 needs a refill, which is why the board locks.
    press(57);
    release();
    EXPECT_EQ(recorder->count("endActivePowerUp"), 1u);
    EXPECT_EQ(recorder->count("onMatchTiles"), 1u);
    EXPECT_EQ(recorder->count("disableBoard"), 1u);
    ASSERT_TRUE(tileAt(57)->isCombo());
    EXPECT_NE(tileAt(56), first) << "the basket left; the top row refilled";
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder->count("activateBoard"), 1u);
    EXPECT_EQ(handling()->getLockCounter(), 0);
    EXPECT_EQ(map()->size(), 64u);
    EXPECT_EQ(recorder->moves.size(), 1u) << "only the first chain spent a move";
    // The tap's gesture ends with the next touch, which starts nothing.
    press(58);
    EXPECT_TRUE(handling()->getChain().empty());
    EXPECT_EQ(recorder->count("onMatchWrong"), 1u);
}

TEST_F(MovePipelineTest, APowerUpOnAPlainTileReplacesIt) {
    // Keys 56 and 57, a tray and a chocolate, both refuse a power-up; key 58 is plain food and
    // takes it.
    loadLevel(5, {"t1 18 2 2 - - - -"});
    buildBoard();
    startPlay();
    UserData* me = managers::DataManager::getInstance()->getMe();
    // A stock of two: after two refused taps and one placement, one is left, so a refusal costs
    // nothing.
    me->setPowerUp(board::kCoffeeMaker, 2, true, false);
    handling()->setPowerUp(board::kCoffeeMaker);
    for (int refused : {56, 57}) {
        press(refused);
        release();
        EXPECT_FALSE(tileAt(refused)->isCombo());
        EXPECT_EQ(handling()->getPowerUp(), board::kCoffeeMaker) << "still armed";
    }
    FoodTile* old = tileAt(58);
    press(58);
    release();
    ASSERT_TRUE(tileAt(58)->isCombo());
    EXPECT_EQ(tileAt(58)->getID(), board::kCoffeeMaker);
    EXPECT_NE(tileAt(58), old);
    // -1 means that no power-up is armed.
    EXPECT_EQ(handling()->getPowerUp(), -1);
    EXPECT_EQ(old->getSprite()->getParent(), nullptr) << "back in its pool";
    EXPECT_EQ(me->getPowerUp(board::kCoffeeMaker), 1) << "only the placement spends one";
}

TEST_F(MovePipelineTest, AChainArrivingWhileAMoveResolvesIsIgnored) {
    loadLevel(2, {"0 0 0 1 1 1 - -"});
    buildBoard();
    startPlay();
    chain({56, 57, 58});
    BehaviourMain* first = board->getCurrentBehaviour();
    // These tiles would make a valid chain on a free board. The first move still holds the lock,
    // so neither a new behaviour nor a second report comes of it.
    chain({59, 60, 61});
    EXPECT_EQ(board->getCurrentBehaviour(), first);
    EXPECT_EQ(recorder->moves.size(), 1u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(map()->size(), 64u);
}

TEST_F(MovePipelineTest, TheRefillDealsObstaclesThatFallThenChocolateByTheirThresholds) {
    LevelOptions options;
    // Pairs of obstacle kind and percent that add up to thresholds 10, 20 and 25; the chocolate's
    // 5 percent end at 30. Each threshold belongs to its own range: roll 20 is still a food box,
    // 21 is a dice.
    options.obstacles = "3:10,1:10,4:5";
    options.chocolatePercent = 5;
    options.chocolateLimit = 2;
    loadLevel(2, {}, options);
    // The reader is a singleton that loadLevel fills, so this reference shows the thresholds of
    // whichever level was loaded last.
    const LevelXMLReader& level = *LevelXMLReader::getInstance();
    struct Case {
        int roll;
        // Chocolates dealt so far. With a limit of 2, roll 30 still gives one after the first,
        // while roll 26 gives food after the second.
        int dealt;
        int kind;
    };
    const Case cases[] = {
        {0, 0, board::kPlain},  // a tray's rolls deal food: a tray never falls from the top row
        {10, 0, board::kPlain},
        {11, 0, board::kFoodBox},
        {20, 0, board::kFoodBox},
        {21, 0, board::kDice},
        {25, 0, board::kDice},
        {26, 0, BehaviourMain::kRefillChocolate},
        {30, 1, BehaviourMain::kRefillChocolate},
        {31, 0, board::kPlain},
        {26, 2, board::kPlain},  // the limit is reached
        {99, 0, board::kPlain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BehaviourMain::refillChoice(level, c.roll, c.dealt), c.kind) << c.roll;
    // Without obstacles the chocolate's threshold counts from roll 0.
    LevelOptions chocolateOnly;
    chocolateOnly.chocolatePercent = 5;
    chocolateOnly.chocolateLimit = 2;
    loadLevel(2, {}, chocolateOnly);
    EXPECT_EQ(BehaviourMain::refillChoice(level, 0, 0), BehaviourMain::kRefillChocolate);
    EXPECT_EQ(BehaviourMain::refillChoice(level, 5, 0), BehaviourMain::kRefillChocolate);
    EXPECT_EQ(BehaviourMain::refillChoice(level, 6, 0), board::kPlain);
    LevelOptions noChocolate;
    noChocolate.chocolateLimit = 2;
    loadLevel(2, {}, noChocolate);
    // Since a threshold includes its own roll, roll 0 would meet a threshold of 0; a chocolate
    // share of 0 percent must therefore be ruled out before the roll is compared.
    EXPECT_EQ(BehaviourMain::refillChoice(level, 0, 0), board::kPlain) << "no chocolate at 0 percent";
}

}  // namespace
}  // namespace boardtest
