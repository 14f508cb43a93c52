/*
 * Checks which tiles may start, join and complete a chain, and what the player sees and hears
 * while drawing it. The first fixture calls the chain handler directly with press, drag and
 * release, mostly from tables of cases, and reads the verdict from the recorded onMatchTiles and
 * onMatchWrong events. The second sends screen touches through the view, so locking, coordinate
 * conversion and gestures cut short by a lock are covered as well. Where only the verdict matters,
 * the board is taken off onMatchTiles before the release, so that it does not resolve the move.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/ObstacleTile.h"
#include "game/ui/LayoutParts.h"

namespace boardtest {
namespace {

// Keys: row 7 is 56..63, row 4 is 32..39, row 0 is 0..7.
const std::vector<std::string> kRows = {
    "0 0 0 0 0 0 0 0",        // row 7
    "0 0 0 1 1 1 1 1",        // row 6
    "0 0 0 2 2 2 2 2",        // row 5
    "b2 b- p0 t0 18 e h0 0",  // row 4: box, box, packed, tray, chocolate, empty, basket 38-39
    "1 1 1 1 1 1 1 1",        // row 3
    "2 2 2 2 2 2 2 2",        // row 2
    "3 3 3 3 3 3 3 3",        // row 1
    "d0 1 2 3 1 2 3 1",       // row 0: dice at 0
};

// Short names keep the case tables below readable; each stands for a combo id passed to
// placeCombo.
constexpr int CR = board::kCinnamonRoll;
constexpr int IC = board::kIceCream;
constexpr int CM = board::kCoffeeMaker;

// One drawn chain and its expected outcome. The trailing fields have defaults, so a row gives a
// mask or rotten keys only when it needs them.
struct ChainCase {
    const char* name;
    std::vector<std::pair<int, int>> combos;  // key, combo id
    std::vector<int> path;                    // the first is pressed, the rest dragged over
    size_t length;                            // the chain before the release
    bool dispatched;
    int mask = 0;
    std::vector<int> rotten = {};  // keys turned rotten first
};

class ChainRulesTest : public BoardFixture {
protected:
    // The level is loaded once per test; play builds a new board from it for each case, so changes
    // made by one case do not reach the next.
    void SetUp() override {
        BoardFixture::SetUp();
        loadLevel(5, kRows);
    }
    // Sets the tiles up first, then draws the path and lets go. The length is read before the
    // release and the verdict after it.
    void play(const ChainCase& c) {
        buildBoard();
        for (const auto& [key, id] : c.combos)
            placeCombo(key, id);
        for (int key : c.rotten)
            tileAt(key)->setRotten(true);
        // Drops events recorded by earlier cases and by building the board, so the counts below
        // belong to this chain alone.
        recorder->names.clear();
        press(c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i)
            drag(c.path[i]);
        EXPECT_EQ(handling()->getChain().size(), c.length) << c.name;
        // The board would resolve the move; only the verdict matters here.
        engine::NotificationCenter::getInstance()->removeObserver(board, "onMatchTiles");
        release();
        // A release gives exactly one of the two events. That holds for a refused first press too:
        // its chain has length 0 and still ends as a wrong match.
        EXPECT_EQ(recorder->count("onMatchTiles"), c.dispatched ? 1u : 0u) << c.name;
        EXPECT_EQ(recorder->count("onMatchWrong"), c.dispatched ? 0u : 1u) << c.name;
        // The mask is compared for accepted chains only; a refused one promises nothing about it.
        if (c.dispatched) {
            EXPECT_EQ(handling()->getComboMask(), c.mask) << c.name;
        }
        EXPECT_FALSE(handling()->isSelecting()) << c.name;
    }
};

TEST_F(ChainRulesTest, WhoMayStartAChain) {
    // Each path is a single press, so a length of 1 means the tile was accepted as a start and 0
    // that it was refused. Starting is not the same as matching: plain food starts but is too
    // short alone, while a roll or a coffee maker is a full move by itself.
    const ChainCase cases[] = {
        {"plain food", {}, {56}, 1, false},
        {"a food box never starts", {}, {32}, 0, false},
        {"an enigma tray never starts", {}, {35}, 0, false},
        {"chocolate is not selectable", {}, {36}, 0, false},
        {"an empty cell never starts", {}, {37}, 0, false},
        {"packed food starts", {}, {34}, 1, false},
        {"dice start", {}, {0}, 1, false},
        {"a basket part starts", {}, {38}, 1, false},
        {"a cinnamon roll alone fires", {{56, CR}}, {56}, 1, true, board::kMaskCinnamonRoll},
        {"a coffee maker alone fires", {{56, CM}}, {56}, 1, true, board::kMaskCoffeeMaker},
        {"an ice cream alone does not", {{56, IC}}, {56}, 1, false},
    };
    for (const ChainCase& c : cases)
        play(c);
}

TEST_F(ChainRulesTest, WhoMayJoinAChain) {
    // A refused tile leaves the chain as it was, so the length shows who was turned away. In 58,
    // 59, 51 the last is food 1 beside food 0, and the chain stays at 2. In 56, 57, 58, 59 with
    // three combos the coffee maker at 59 is refused, yet the first three still match.
    const ChainCase cases[] = {
        {"three of a food", {}, {56, 57, 58}, 3, true},
        {"two are not enough", {}, {56, 57}, 2, false},
        {"another food stays out", {}, {58, 59, 51}, 2, false},
        {"packed food of the chain's food joins", {}, {40, 41, 42, 34}, 4, true},
        {"rotten food of the chain's food joins", {}, {40, 41, 42}, 3, true, 0, {41}},
        {"rotten food starts a chain", {}, {41, 40, 48}, 3, true, 0, {41}},
        {"a box does not join food", {}, {40, 41, 33}, 2, false},
        {"chocolate never joins", {}, {43, 44, 36}, 2, false},
        {"an empty cell never joins", {}, {45, 37}, 1, false},
        {"an ice cream takes food", {{56, IC}}, {56, 57}, 2, true, board::kMaskIceCream},
        {"an ice cream and a roll need food", {{56, IC}, {57, CR}}, {56, 57}, 2, false},
        {"a roll and a coffee maker fire together",
         {{56, CR}, {57, CM}},
         {56, 57},
         2,
         true,
         board::kMaskCinnamonRoll | board::kMaskCoffeeMaker},
        {"two rolls never join", {{56, CR}, {57, CR}}, {56, 57}, 1, true, board::kMaskCinnamonRoll},
        {"food takes no roll", {{59, CR}}, {57, 58, 59}, 2, false},
        {"food takes an ice cream", {{59, IC}}, {57, 58, 59}, 3, true, board::kMaskIceCream},
        {"ice cream, food and a roll",
         {{56, IC}, {58, CR}},
         {56, 57, 58},
         3,
         true,
         board::kMaskIceCream | board::kMaskCinnamonRoll},
        {"no third combo",
         {{56, IC}, {58, CR}, {59, CM}},
         {56, 57, 58, 59},
         3,
         true,
         board::kMaskIceCream | board::kMaskCinnamonRoll},
        {"boxes join a lone ice cream", {{40, IC}}, {40, 32, 33}, 3, true, board::kMaskIceCream},
        {"no food after a box", {{40, IC}}, {40, 32, 33, 42}, 3, true, board::kMaskIceCream},
        {"no box after food in an ice-cream chain",
         {{48, IC}},
         {48, 40, 41, 33},
         3,
         true,
         board::kMaskIceCream},
    };
    for (const ChainCase& c : cases)
        play(c);
}

TEST_F(ChainRulesTest, ReturningToTheChainCutsItBackAndAJumpReAnchors) {
    // Dragging back over a chain tile keeps the chain up to that tile: 58 is third in its path, so
    // six tiles become three. A cell that touches no chain tile, such as 59 after 56 and 57,
    // changes nothing.
    const ChainCase cases[] = {
        {"back to the third of six", {}, {56, 57, 58, 59, 60, 61, 58}, 3, true},
        {"back to the first", {}, {56, 57, 58, 56}, 1, false},
        // From the fifth tile (42) to 48, whose cell touches only the first two: the chain keeps
        // its first two and takes 48.
        {"re-anchored after the second", {}, {56, 57, 58, 50, 42, 48}, 3, true},
        {"a jump next to nothing", {}, {56, 57, 59}, 2, false},
    };
    for (const ChainCase& c : cases)
        play(c);
    // The table checks lengths only, so the re-anchoring path is drawn again to see which tiles
    // are in the chain.
    buildBoard();
    press(56);
    for (int key : {57, 58, 50, 42, 48})
        drag(key);
    const Chain& chain = handling()->getChain();
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1].key(), 57);
    EXPECT_EQ(chain[2].key(), 48);
    // The tiles cut away must lose their selection, or they would still look chosen though they
    // are no longer in the chain.
    EXPECT_FALSE(tileAt(58)->isSelected());
    EXPECT_TRUE(tileAt(48)->isSelected());
}

// Why a cell or a release is refused, as the chain handler answers before it acts; the verdicts
// above come from the same answers.
TEST_F(ChainRulesTest, SaysWhyACellOrAReleaseIsRefused) {
    using Refusal = HandlingChain::Refusal;
    // Row 7 holds a hole (60) and a void cell (61) beside food.
    loadLevel(5, {"0 0 0 0 x o 1 1", "0 0 0 1 1 1 1 1", "0 0 0 2 2 2 2 2", "b2 b- p0 t0 18 e h0 0"});
    // START and JOIN ask about a cell, RELEASE about the chain as it stands; key is -1 there
    // because it is not used.
    enum Ask { START, JOIN, RELEASE };
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> combos;
        std::vector<int> path;  // played first
        Ask ask;
        int key;  // the cell asked about (START, JOIN)
        Refusal why;
        // The index in the chain of the tile the new cell would follow. Joining 48 to 56, 57, 58
        // gives 1: key 57 is the latest tile that 48 touches, and 58 would be dropped.
        size_t anchor = 0;               // JOIN without a refusal
        std::vector<int> tutorial = {};  // ordered keys
    };
    // Some rows also show which reason wins when several apply. Key 61 lies two columns from 59,
    // so it is no neighbour either, yet the answer is UNSELECTABLE.
    const Case cases[] = {
        {"food starts", {}, {}, START, 56, Refusal::NONE},
        {"packed food starts", {}, {}, START, 34, Refusal::NONE},
        {"a hole", {}, {}, START, 60, Refusal::HOLE},
        {"a void cell", {}, {}, START, 61, Refusal::UNSELECTABLE},
        {"an empty cell", {}, {}, START, 37, Refusal::UNSELECTABLE},
        {"an enigma tray", {}, {}, START, 35, Refusal::UNSELECTABLE},
        {"chocolate", {}, {}, START, 36, Refusal::UNSELECTABLE},
        {"a food box only joins", {}, {}, START, 32, Refusal::CANNOT_START},
        {"out of the tutorial's order", {}, {}, START, 57, Refusal::NOT_ALLOWED, 0, {56, 57, 58}},
        {"the next cell beside the last", {}, {56, 57}, JOIN, 58, Refusal::NONE, 1},
        {"beside an earlier cell only", {}, {56, 57, 58}, JOIN, 48, Refusal::NONE, 1},
        {"next to none of the chain", {}, {56, 57}, JOIN, 59, Refusal::NOT_NEIGHBOUR},
        {"another food", {}, {48, 49, 50}, JOIN, 51, Refusal::OTHER_FOOD},
        {"a box after food", {}, {40, 41}, JOIN, 33, Refusal::MIXING},
        {"food after a roll", {{56, CR}}, {56}, JOIN, 57, Refusal::MIXING},
        {"chocolate beside food", {}, {43, 44}, JOIN, 36, Refusal::UNSELECTABLE},
        {"a void cell beside food", {}, {58, 59}, JOIN, 61, Refusal::UNSELECTABLE},
        {"three of a food", {}, {56, 57, 58}, RELEASE, -1, Refusal::NONE},
        {"two of a food", {}, {56, 57}, RELEASE, -1, Refusal::TOO_SHORT},
        {"a lone ice cream", {{56, IC}}, {56}, RELEASE, -1, Refusal::NEEDS_FOOD},
        {"an ice cream and a roll", {{56, IC}, {57, CR}}, {56, 57}, RELEASE, -1, Refusal::NEEDS_FOOD},
        {"a lone roll", {{56, CR}}, {56}, RELEASE, -1, Refusal::NONE},
        {"a tutorial's chain half done", {}, {56, 57}, RELEASE, -1, Refusal::INCOMPLETE, 0, {56, 57, 58}},
    };
    for (const Case& c : cases) {
        buildBoard();
        for (const auto& [key, id] : c.combos)
            placeCombo(key, id);
        // The order has to be set before the first press, since it restricts the start of a chain
        // as well as what follows.
        if (!c.tutorial.empty()) handling()->setIndexesCanMatch(c.tutorial, true);
        if (!c.path.empty()) press(c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i)
            drag(c.path[i]);
        // The whole path must have been accepted, or the question below would be put to a
        // different chain than the row describes.
        ASSERT_EQ(handling()->getChain().size(), c.path.size()) << c.name;
        // No chain here is that long, so an anchor that was not written cannot pass for a right
        // one.
        size_t anchor = 99;
        switch (c.ask) {
            case START:
                EXPECT_EQ(handling()->startRefusal(c.key), c.why) << c.name;
                break;
            case JOIN:
                EXPECT_EQ(handling()->joinRefusal(c.key, &anchor), c.why) << c.name;
                if (c.why == Refusal::NONE) {
                    EXPECT_EQ(anchor, c.anchor) << c.name;
                }
                break;
            case RELEASE:
                EXPECT_EQ(handling()->releaseRefusal(), c.why) << c.name;
                break;
        }
        // The question has been answered by now; the release only ends the gesture, and the board
        // must not start a move from it.
        engine::NotificationCenter::getInstance()->removeObserver(board, "onMatchTiles");
        if (!c.path.empty()) release();
        // An empty list lifts the restriction, so it cannot affect the next case.
        handling()->setIndexesCanMatch({}, false);
    }
}

TEST_F(ChainRulesTest, TheTutorialsKeysRestrictTheCells) {
    buildBoard();
    // With true the keys must be drawn in the order given and all of them, as the next two
    // gestures show: 57 may not come first, and 56, 57 is no match.
    handling()->setIndexesCanMatch({56, 57, 58}, true);
    press(57);
    EXPECT_TRUE(handling()->getChain().empty()) << "out of order";
    release();
    press(56);
    drag(57);
    release();
    EXPECT_EQ(recorder->count("onMatchTiles"), 0u) << "two of three keys";
    engine::NotificationCenter::getInstance()->removeObserver(board, "onMatchTiles");
    press(56);
    drag(57);
    drag(58);
    release();
    EXPECT_EQ(recorder->count("onMatchTiles"), 1u);

    // With false the keys are a set of allowed cells: 58 is refused, but 57 may come before 56.
    handling()->setIndexesCanMatch({56, 57}, false);
    press(58);
    EXPECT_TRUE(handling()->getChain().empty());
    release();
    press(57);
    drag(56);
    // Key 48 holds the chain's food and touches 56, so nothing but the restriction keeps it out
    // and the chain stays at 2.
    drag(48);
    EXPECT_EQ(handling()->getChain().size(), 2u);
    release();
    handling()->setIndexesCanMatch({}, false);
    press(58);
    EXPECT_EQ(handling()->getChain().size(), 1u);
}

TEST_F(ChainRulesTest, ASecondTouchCancelsAndTouchesOffATileDoNothing) {
    buildBoard();
    press(56);
    drag(57);
    // A press while a chain is being drawn counts as a second touch: the chain ends as a wrong
    // match, its tiles are deselected and 58 does not start a new one.
    press(58);
    EXPECT_EQ(recorder->count("onMatchWrong"), 1u);
    EXPECT_FALSE(handling()->isSelecting());
    EXPECT_FALSE(tileAt(56)->isSelected());
    // 30 from the centre hits, 30.1 does not.
    const float x = board::kHalfCellWidth;
    // The centre of key 56, in row 7 and column 0; the touches below are measured from it.
    const float y = 7 * board::kCellHeight + board::kHalfCellHeight;
    handling()->onBeganSelecting(x + 30.1f, y);
    EXPECT_TRUE(handling()->getChain().empty());
    release();
    handling()->onBeganSelecting(x + 30.0f, y);
    EXPECT_EQ(handling()->getChain().size(), 1u);
    release();
    // Left of the board there is no tile to hit, but the gesture begins all the same, and the drag
    // that follows can supply the first tile.
    handling()->onBeganSelecting(-1.0f, y);
    EXPECT_TRUE(handling()->getChain().empty());
    EXPECT_TRUE(handling()->isSelecting()) << "a drag may still start a chain";
    drag(56);
    EXPECT_EQ(handling()->getChain().size(), 1u);
}

// The chain holds 40 and 42 as plain food, 41 rotten and 34 packed: its size is 4, but the bubble
// shows 2.
TEST_F(ChainRulesTest, TheBubbleCountsTheChainWithoutPackedOrRottenFood) {
    buildBoard();
    tileAt(41)->setRotten(true);
    press(40);
    EXPECT_TRUE(handling()->getBubble()->isVisible());
    drag(41);
    drag(42);
    drag(34);
    EXPECT_EQ(handling()->getChain().size(), 4u);
    EXPECT_EQ(LayoutParts::getText(handling()->getBubbleLabel()), "2");
    release();
    EXPECT_FALSE(handling()->getBubble()->isVisible());
}

TEST_F(ChainRulesTest, EveryTileAddedRaisesTheConnectSound) {
    loadLevel(5, {"0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0"});
    buildBoard();
    // Clears what has been played so far, so the log holds the sounds of this chain.
    engine::AudioEngine::clearLog();
    // A snake of 15 through rows 7 and 6.
    std::vector<int> path;
    for (int key = 56; key < 64; ++key)
        path.push_back(key);
    // Key 55 lies directly below 63, where the first row ends, so the path turns there and runs
    // back to 49: eight tiles and then seven.
    for (int key = 55; key >= 49; --key)
        path.push_back(key);
    chain(path);
    std::vector<std::string> sounds;
    for (const auto& entry : engine::AudioEngine::getPlayLog()) {
        if (entry.path.find("tiles_connect") != std::string::npos) sounds.emplace_back(entry.path);
    }
    ASSERT_EQ(sounds.size(), 15u);
    EXPECT_EQ(sounds[0], "audio/tiles_connect01.mp3");
    EXPECT_EQ(sounds[1], "audio/tiles_connect02.mp3");
    EXPECT_EQ(sounds[10], "audio/tiles_connect11.mp3");
    // The file number is the tile's place in the chain up to 12: the twelfth tile plays the last
    // file, and the three after it repeat it.
    for (size_t i = 11; i < 15; ++i)
        EXPECT_EQ(sounds[i], "audio/tiles_connect12.mp3");
}

TEST_F(ChainRulesTest, AConnectorPointsFromEachTileToTheNext) {
    buildBoard();
    press(56);
    drag(57);  // to the right
    drag(49);  // down-left
    EXPECT_EQ(tileAt(56)->getConnector()->getOpacity(), 255);
    EXPECT_NEAR(tileAt(56)->getConnector()->getRotation(), 180.0f, 0.01f);
    EXPECT_EQ(tileAt(57)->getConnector()->getOpacity(), 255);
    // Dragging back to the first tile leaves it without a successor, so its connector has nothing
    // to point at and must be hidden.
    drag(56);
    EXPECT_EQ(tileAt(56)->getConnector()->getOpacity(), 0) << "cut back to the first";
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// Sends touches through the view as a finger would, so a locked board can keep them from the chain
// handler.
class ChainTouchTest : public BoardFixture {
protected:
    // The screen point of a cell's centre.
    engine::Vec2 screenOf(int key) const {
        // The centre is local to the tiles layer, so it goes through world space before the view
        // turns it into a screen point.
        const engine::Vec2 world = board->getTilesLayer()->convertToWorldSpace(board::cellCenter(key));
        return view()->convertToScreen(world);
    }
    // Begins on the first key, moves over the rest and ends at the last point, under one touch id.
    // The list must not be empty; a single key makes a tap.
    void touch(const std::vector<int>& keys) {
        engine::Vec2 point = screenOf(keys.front());
        view()->handleTouchBegin(1, point.x, point.y);
        for (size_t i = 1; i < keys.size(); ++i) {
            point = screenOf(keys[i]);
            view()->handleTouchMove(1, point.x, point.y);
        }
        view()->handleTouchEnd(1, point.x, point.y);
    }
    // A board whose horizontal basket at keys 56 and 57 has had its part at 56 hit by a chain, at rest.
    void hitHalfABasket() {
        loadLevel(5, {"h0 1 1 1 - - - -", "0 0 2 2 - - - -", "- - - - 3 3 3 -"});
        buildBoard();
        startPlay();
        // The chain 56, 48, 49 joins the basket part with two tiles of its food. Its onMatchTiles
        // is the first of those the callers count.
        touch({56, 48, 49});
        ASSERT_TRUE(settle());
        ASSERT_TRUE(tileAt(56)->isSpent());
    }
};

TEST_F(ChainTouchTest, FingersTraceChainsOnlyWhileTheBoardIsUnlocked) {
    loadLevel(2, {"0 0 0 0 - - - -"});
    buildBoard();
    // startPlay has not run yet, so the board is still locked and the gesture must leave no event.
    touch({56, 57, 58});
    EXPECT_EQ(recorder->count("onMatchTiles"), 0u) << "locked during the sweep";
    startPlay();
    engine::Vec2 point = screenOf(57);
    view()->handleTouchBegin(1, point.x, point.y);
    // The bubble stands over the first tile: the tiles layer's x plus the tile's, less 30.8; the
    // board node's y, the layer's and the tile's, plus 15.
    EXPECT_NEAR(handling()->getBubble()->getPositionX(), 52.0f + 77.0f - 30.8f, 0.01f);
    EXPECT_NEAR(handling()->getBubble()->getPositionY(), 100.0f + 7 * 76.0f + 15.0f, 0.01f);
    // Lifting the finger after one tile is the first wrong match and the first onTouchTile, which
    // the counts below include.
    view()->handleTouchEnd(1, point.x, point.y);
    // The second gesture that reaches the board: an accepted chain, which locks it until the move
    // settles.
    touch({56, 57, 58});
    EXPECT_EQ(recorder->count("onMatchTiles"), 1u);
    EXPECT_FALSE(handling()->isEnabled());
    touch({59, 60, 61});
    // The count stays at 2, one for each gesture that began on an unlocked board; the touch at 59
    // adds nothing.
    EXPECT_EQ(recorder->count("onTouchTile"), 2u) << "no touch reaches a locked board";
    ASSERT_TRUE(settle());
    // Two tiles are too short a chain, so this brings the second wrong match after the tap on 57.
    touch({59, 51});
    EXPECT_EQ(recorder->count("onMatchWrong"), 2u);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// A power-up tap that completes a basket locks the board under the finger, so the tap's release
// never arrives; the player's next chain must still be heard.
TEST_F(ChainTouchTest, AfterAPowerUpCompletesABasketTheNextChainIsHeard) {
    // A failed ASSERT in the helper returns from the helper alone; this macro ends the test as
    // well if the set-up did not work.
    ASSERT_NO_FATAL_FAILURE(hitHalfABasket());
    handling()->setPowerUp(board::kCinnamonRoll);
    touch({57});
    // One match came from the set-up and the second from the power-up tap on the remaining part.
    ASSERT_EQ(recorder->count("onMatchTiles"), 2u) << "the basket completed";
    ASSERT_TRUE(settle());
    // Read after settling, so the next check measures what the tap at 20 adds.
    const size_t wrong = recorder->count("onMatchWrong");
    touch({20});  // ends the tap's gesture
    EXPECT_EQ(recorder->count("onMatchWrong"), wrong + 1);
    // Three tiles of food 3 from the level's third row, untouched so far; a gesture left open by
    // the tap would swallow this chain.
    touch({44, 45, 46});
    EXPECT_EQ(recorder->count("onMatchTiles"), 3u);
    EXPECT_FALSE(handling()->isSelecting());
}

// The release clears the chain's selection off the chain's clock, which also runs a completed
// basket's removal: that removal still happens when a chain is let go before it.
TEST_F(ChainTouchTest, AReleaseDuringABasketsRemovalLeavesTheRemoval) {
    ASSERT_NO_FATAL_FAILURE(hitHalfABasket());
    // Keeps the part alive after the board has let it go, so its basket sprite can be examined at
    // the end.
    engine::RefPtr<FoodTile> part(tileAt(56));
    handling()->setPowerUp(board::kCinnamonRoll);
    touch({57});
    // The removal must still be pending here, or the test would not show that a release leaves it
    // running.
    ASSERT_NE(part->getSpriteBasket()->getParent(), nullptr);
    // Unlocked at once (as no move does): the tap's gesture ends, then a chain is traced and let go.
    while (!handling()->isEnabled())
        handling()->unlock();
    touch({20});
    touch({44, 45, 46});
    // The release has already reset the selection: the tile is back at its normal size.
    EXPECT_EQ(tileAt(44)->getTileAndCircle()->getScale(), 1.0f);
    // Gives the pending removal time to run; had the release cancelled it, the basket sprite would
    // still have a parent.
    run(0.5f);
    EXPECT_EQ(part->getSpriteBasket()->getParent(), nullptr) << "the basket left";
}

}  // namespace
}  // namespace boardtest
