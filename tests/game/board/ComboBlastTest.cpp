// One kind of combo fired: a cinnamon roll's square, a coffee maker's row and column, an ice cream's
// food, the chain reactions between them, and what such a move reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "ComboFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BehaviourCombo.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardContent.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/SubBehaviour.h"
#include "game/board/SubBehaviourCoffee.h"
#include "game/board/TileCoffeeAnimation.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"

namespace boardtest {
namespace {

managers::GameManager* gm() {
    return managers::GameManager::getInstance();
}

// Counts the chain reactions the blasts send.
class ChainReactions {
public:
    ChainReactions() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {"cinnamonComboRun", "coffeeComboRun"}) {
            listeners_.push_back(dispatcher->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { ++sent[name]; }));
        }
    }
    ~ChainReactions() {
        for (auto* listener : listeners_)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    // A name gets an entry only once its event arrives, so comparing the whole map also proves
    // that the other event was not sent.
    std::map<std::string, int> sent;

private:
    std::vector<engine::EventListenerCustom*> listeners_;
};

using ComboBlastTest = ComboFixture;

// A key is row * 8 + column with row 0 at the bottom, so plain arithmetic on keys would wrap. For
// the roll at 24 (row 3, column 0), 24 - 1 = 23 is row 2, column 7, and must stay out of the
// square.
TEST_F(ComboBlastTest, ACinnamonRollClearsTheSquareAroundItWithoutWrappingTheEdges) {
    struct Case {
        const char* where;
        int roll;
        std::set<int> square;
    };
    const Case cases[] = {
        {"in the middle", 27, keys({18, 19, 20, 26, 28, 34, 35, 36})},
        {"in column 0", 24, keys({16, 17, 25, 32, 33})},
        {"in column 7", 31, keys({22, 23, 30, 38, 39})},
        {"in the bottom left corner", 0, keys({1, 8, 9})},
        {"in the top right corner", 63, keys({54, 55, 62})},
    };
    for (const Case& c : cases) {
        gm()->resetGame();
        play({}, {{c.roll, board::kCinnamonRoll}});
        fire({c.roll});
        std::set<int> expected = c.square;
        expected.insert(c.roll);
        EXPECT_EQ(cleared(), expected) << c.where;
        // The roll is cleared but is no food, so the counts come from the square without it. They
        // are taken before settle(), while the tiles still carry the foods they had when the roll
        // fired.
        const Counts counts = foodsOf(c.square);
        ASSERT_TRUE(settle()) << c.where;
        // The list holds exactly one report, so a second report would fail here as much as a wrong
        // count.
        EXPECT_EQ(recorder->comboMoves, Reports{counts}) << c.where;
        EXPECT_EQ(map()->size(), 64u) << c.where;
    }
}

TEST_F(ComboBlastTest, IceCreamAndChocolateBesideARollStay) {
    play({{26, "18"}}, {{27, board::kCinnamonRoll}, {28, board::kIceCream}});
    fire({27});
    EXPECT_EQ(cleared(), keys({18, 19, 20, 27, 34, 35, 36}));
    // The check looks for the same tile anywhere on the board, since a tile that survives the
    // blast may still fall to another key.
    EXPECT_TRUE(stays(26) && stays(28));
    EXPECT_EQ(board->getCurrentBehaviour()->getCounter().getCounters(),
              foodsOf(keys({18, 19, 20, 34, 35, 36})));
}

TEST_F(ComboBlastTest, TwoCoffeeMakersInARowFireOnceEachOverTheirRowsAndColumns) {
    play({}, {{24, board::kCoffeeMaker}, {29, board::kCoffeeMaker}});
    ChainReactions reactions;
    fire({24});
    // The first maker's row beam reaches key 29 and sets it off. The second maker's beam crosses
    // key 24 in turn, but sends nothing back to a maker that has already fired.
    EXPECT_EQ(reactions.sent, (std::map<std::string, int>{{"coffeeComboRun", 1}}));
    const std::set<int> row = keys({25, 26, 27, 28, 30, 31});
    // Keys 24 and 29 lie in row 3, columns 0 and 5. Each column is listed without its maker, which
    // leaves 14 tiles here and 6 in the shared row.
    const std::set<int> columns = keys({0, 8, 16, 32, 40, 48, 56, 5, 13, 21, 37, 45, 53, 61});
    EXPECT_EQ(cleared(), join({row, columns, keys({24, 29})}));
    auto* move = dynamic_cast<BehaviourCombo*>(board->getCurrentBehaviour());
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->getBlasts().size(), 2u);
    // Both blasts feed one counter, and the shared row counts once: 6 + 14 = 20 foods, with
    // neither maker among them.
    EXPECT_EQ(move->getCounter().getCounters(), foodsOf(join({row, columns})));
    // Each breaks in its own time and shoots its four beams.
    advance(2.0f);
    for (const auto& blast : move->getBlasts()) {
        auto* coffee = dynamic_cast<SubBehaviourCoffee*>(blast.get());
        ASSERT_NE(coffee, nullptr);
        EXPECT_TRUE(coffee->isActivated());
        EXPECT_TRUE(coffee->getBeamAnimation()->isFourOnly());
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder->comboMoves.size(), 1u);
}

TEST_F(ComboBlastTest, AnIceCreamTakesItsChainThenEveryOtherTileOfThatFood) {
    // Food 4 in the chain (a packed one last), elsewhere plain, packed and in a tray.
    play({{1, "4"}, {2, "4"}, {3, "p4"}, {40, "4"}, {45, "4"}, {50, "p4"}, {20, "t4"}},
         {{0, board::kIceCream}});
    fire({0, 1, 2, 3});
    // The chain's packed tile is unpacked by the pull, then cleared by the blast; the other one is
    // only unpacked, and the tray stays shut.
    EXPECT_EQ(cleared(), keys({0, 1, 2, 3, 40, 45}));
    EXPECT_EQ(before[50]->getObstacle(), board::kPlain);
    EXPECT_EQ(before[20]->getObstacle(), board::kEnigmaTray);
    // The five are keys 1, 2 and 3 from the chain and 40 and 45 from the blast. The unpacked tile
    // at 50 stays on the board and is not counted.
    EXPECT_EQ(board->getCurrentBehaviour()->getCounter().getCounters(), (Counts{{4, 5}}));
    // The counter is complete right after the chain, but the money is read only once the pull and
    // the blast have had time to play.
    advance(3.0f);
    EXPECT_EQ(gm()->actualMoney(), 5) << "two pulled, three blasted";
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder->comboMoves, (Reports{{{4, 5}}}));
}

TEST_F(ComboBlastTest, AnIceCreamWithAFoodBoxTakesItWholeAndOpensTheOtherBoxes) {
    play({{1, "b-"}, {30, "b-"}, {44, "b-"}}, {{0, board::kIceCream}});
    fire({0, 1});
    // Boxes leave the map at once; only the chain's is counted, and none of them pays.
    EXPECT_EQ(cleared(), keys({0, 1, 30, 44}));
    EXPECT_EQ(board->getCurrentBehaviour()->getCounter().getCounters(), (Counts{{board::kBoxFood, 1}}));
    advance(3.0f);
    EXPECT_EQ(gm()->actualMoney(), 0);
}

TEST_F(ComboBlastTest, ATrayInACoffeeMakersRowOpensWhenTheBeamsClearTheRow) {
    play({{27, "t4"}}, {{24, board::kCoffeeMaker}});
    // The pointer is taken before the chain, so that the later comparison shows the very same tile
    // is still in the cell and not a new one.
    FoodTile* tray = tileAt(27);
    engine::Node* food = tray->getTile();
    ASSERT_NE(food, nullptr);
    fire({24});
    EXPECT_EQ(tileAt(27), tray) << "a tray is opened, not cleared";
    EXPECT_FALSE(food->isVisible());
    // The two steps bracket the opening at about 0.8 s: still shut after 45 frames, open after 51.
    // The second step is short enough to catch the food while it is still growing.
    advance(0.75f);
    EXPECT_FALSE(food->isVisible()) << "still shut while the beams fly";
    advance(0.1f);
    EXPECT_TRUE(food->isVisible());
    EXPECT_LT(food->getScaleX(), 1.0f) << "it grows out of the tray";
    ASSERT_TRUE(settle());
}

TEST_F(ComboBlastTest, ARottenTileCaughtInABlastIsCountedWithoutMoney) {
    struct Case {
        const char* blast;
        std::map<int, int> combos;
        std::map<int, std::string> cells;
        std::vector<int> chain;
        // The key of the rotten tile, which lies within reach of the blast but outside the chain,
        // so that the blast is what clears it.
        int rotten;
    };
    const Case cases[] = {
        {"cinnamon roll", {{27, board::kCinnamonRoll}}, {}, {27}, 28},
        {"coffee maker", {{24, board::kCoffeeMaker}}, {}, {24}, 27},
        {"ice cream", {{0, board::kIceCream}}, {{1, "4"}, {40, "4"}}, {0, 1}, 40},
    };
    for (const Case& c : cases) {
        gm()->resetGame();
        play(c.cells, c.combos);
        tileAt(c.rotten)->setRotten(true);
        // The food is noted before firing, because the tile may come back in the refill as another
        // one.
        const int food = tileAt(c.rotten)->getID();
        fire(c.chain);
        EXPECT_TRUE(cleared().count(c.rotten)) << c.blast;
        const Counts counts = board->getCurrentBehaviour()->getCounter().getCounters();
        int counted = 0;
        for (const auto& [id, n] : counts)
            counted += n;
        EXPECT_GE(counts.count(food), 1u) << c.blast;
        advance(3.0f);
        // Each counted tile pays 1 except the rotten one. The roll's square holds 8 foods, so 8
        // are counted and 7 are paid.
        EXPECT_EQ(gm()->actualMoney(), counted - 1) << c.blast;
    }
}

TEST_F(ComboBlastTest, ACoffeeMakerSetsOffARollInItsRowWhichClearsHalfASecondLater) {
    // The coffee maker in row 3, column 0; the roll in the same row, column 5.
    play({}, {{24, board::kCoffeeMaker}, {29, board::kCinnamonRoll}});
    // The roll leaves the map as soon as the chain fires, so its pointer has to be fetched first.
    ComboTile* roll = static_cast<ComboTile*>(tileAt(29));
    ChainReactions reactions;
    // Keys 28 and 30 lie in the coffee maker's row as well, but they belong to the roll's square
    // and leave with it.
    const std::set<int> square = keys({20, 21, 22, 28, 30, 36, 37, 38});
    const std::set<int> beams = keys({25, 26, 27, 31, 0, 8, 16, 32, 40, 48, 56});
    fire({24});
    EXPECT_EQ(reactions.sent, (std::map<std::string, int>{{"cinnamonComboRun", 1}}));
    // The roll takes its square (its row neighbours too) first; the coffee maker the rest.
    EXPECT_EQ(cleared(), join({square, beams, keys({24, 29})}));
    const Counts counts = foodsOf(join({square, beams}));
    // Tracking starts before any time passes, so that the first frame in which a sprite is scaled
    // is not missed.
    track(join({square, beams}));
    advance(0.75f);
    EXPECT_NE(boardcontent::currentMovement(roll->getTile()), "cinamonRoll_disappear");
    advance(0.1f);
    EXPECT_EQ(boardcontent::currentMovement(roll->getTile()), "cinamonRoll_disappear");
    advance(1.0f);
    const float frame = 1.0f / 60.0f;
    for (const auto& [key, time] : clearTimes()) {
        // The beams clear their tiles at 0.8 s and set off the roll, whose square follows 0.5 s
        // later, at 1.3 s. The tolerance is 2.5 frames, about 0.04 s. A tile that never began to
        // leave has -1 and fails.
        EXPECT_NEAR(time, square.count(key) ? 1.3f : 0.8f, 2.5f * frame) << "key " << key;
    }
    EXPECT_GT(board->getCurrentBehaviour()->getDelayAccumulator(), 1.3f) << "the fall waits for the roll";
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder->comboMoves, Reports{counts});
}

TEST_F(ComboBlastTest, ALoneComboSpendsNoMoveTakesNoLifeAndReportsOnceItsBlastsAreDone) {
    struct Case {
        const char* combo;
        int id;
        std::vector<int> chain;
        // Seconds from the chain to the report. The test looks 0.05 s before and 0.05 s after it,
        // so for the roll at 1.45 s and 1.55 s.
        float reportsAt;
    };
    const Case cases[] = {
        {"cinnamon roll", board::kCinnamonRoll, {27}, 1.5f},
        {"coffee maker", board::kCoffeeMaker, {27}, 0.8f},
        {"ice cream", board::kIceCream, {27, 28}, 0.8f},
    };
    UserData* me = managers::DataManager::getInstance()->getMe();
    for (const Case& c : cases) {
        gm()->resetGame();
        play({}, {{27, c.id}});
        const int lives = me->getLives();
        fire(c.chain);
        advance(c.reportsAt - 0.05f);
        EXPECT_TRUE(recorder->comboMoves.empty()) << c.combo;
        advance(0.1f);
        EXPECT_EQ(recorder->comboMoves.size(), 1u) << c.combo;
        ASSERT_TRUE(settle()) << c.combo;
        // The extra wait comes after the board is at rest, to catch a second report that arrives
        // late.
        advance(2.0f);
        EXPECT_EQ(recorder->comboMoves.size(), 1u) << c.combo << ": once";
        EXPECT_TRUE(recorder->moves.empty()) << c.combo;
        EXPECT_EQ(gm()->actualMoves(), 20) << c.combo;
        EXPECT_FALSE(gm()->lifeTaken) << c.combo;
        EXPECT_EQ(me->getLives(), lives) << c.combo;
    }
}

TEST_F(ComboBlastTest, AMoveReplacedWhileItsBlastsStillPlayIsLetGoOnceTheyHavePlayedOut) {
    // Two coffee makers in the top row over columns of empty cells: the move is soon at rest while
    // the second one, set off by the first, still breaks and shoots.
    std::map<int, std::string> cells;
    for (int row = 0; row < 7; ++row) {
        cells[board::keyOf(row, 4)] = "e";
        cells[board::keyOf(row, 6)] = "e";
    }
    play(cells, {{60, board::kCoffeeMaker}, {62, board::kCoffeeMaker}, {27, board::kCinnamonRoll}});
    fire({60});
    // Holding the move keeps it alive after the board lets go of it, so its state and its
    // reference count can still be read at the end.
    engine::RefPtr<BehaviourMain> first(board->getCurrentBehaviour());
    auto* move = dynamic_cast<BehaviourCombo*>(first.get());
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->getBlasts().size(), 2u);
    // The chained maker's blast stands first in the list, ahead of the blast of the maker that set
    // it off.
    ComboTile* chained = move->getBlasts().front()->getCombo();
    ASSERT_NE(chained, nullptr);
    engine::RefPtr<engine::Node> sprite(chained->getSprite());
    ASSERT_TRUE(settle());
    // Being at rest and being played out are separate states: the board already takes the next
    // chain while this move's blasts still run. The test needs that gap, so it stops here if the
    // gap is not there.
    ASSERT_FALSE(first->isPlayedOut());
    fire({27});
    EXPECT_NE(board->getCurrentBehaviour(), first.get());
    // The replaced move is kept as retired instead of being dropped, which lets its blasts finish
    // beside the new move.
    EXPECT_EQ(board->getRetiredBehaviours(), 1u);
    EXPECT_EQ(sprite->getParent(), board->getTilesLayer()) << "the chained coffee maker still breaks";
    advance(1.5f);
    EXPECT_EQ(board->getRetiredBehaviours(), 0u);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1u) << "only this test holds it";
    ASSERT_TRUE(settle());
}

TEST_F(ComboBlastTest, ABoardLetGoInTheMiddleOfABlastLeavesNothingBehind) {
    // The same chain reaction twice: played out (which fills the content caches), then cut short.
    std::int64_t afterWhole = -1;
    // The order matters: the whole run comes first and sets the count of live objects with the
    // caches filled. Run the other way round, the cached content would look like a leak.
    for (bool whole : {true, false}) {
        gm()->resetGame();
        play({}, {{24, board::kCoffeeMaker}, {29, board::kCinnamonRoll}, {31, board::kCoffeeMaker}});
        fire({24});
        if (whole) {
            ASSERT_TRUE(settle());
            advance(3.0f);
        } else {
            advance(1.0f);
            // One second in, the chain reaction must still be playing, or the second pass would
            // only repeat the first.
            ASSERT_FALSE(board->getCurrentBehaviour()->isPlayedOut());
        }
        destroyBoard();
        if (whole) {
            afterWhole = engine::Ref::liveCount();
        } else {
            EXPECT_EQ(engine::Ref::liveCount(), afterWhole);
        }
    }
}

}  // namespace
}  // namespace boardtest
