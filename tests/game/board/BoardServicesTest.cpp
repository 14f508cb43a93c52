// The board's services for the level: the special mix, which turns plain tiles into combos by the
// level's weights, and rotten food spreading on its clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/data/GameManager.h"

namespace boardtest {
namespace {

// The play log also holds sounds from earlier, so callers compare the count before and after an
// action.
size_t timesPlayed(const std::string& path) {
    const auto& log = engine::AudioEngine::getPlayLog();
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [&path](const auto& entry) { return entry.path == path; }));
}

// Every cell a food box but for the given ones, set by key.
std::vector<std::string> boxedRows(const std::map<int, std::string>& cells) {
    std::map<int, std::string> all;
    for (int key = 0; key < board::kCells; ++key)
        all[key] = cells.count(key) ? cells.at(key) : "b2";
    return apartRows(all);
}

// Fills the rest of the board with food boxes, so the cells a test names are the ones the mix has
// to choose from.
class SpecialMixTest : public BoardFixture {
protected:
    void play(const std::map<int, std::string>& cells) {
        loadLevel(3, boxedRows(cells));
        buildBoard();
        startPlay();
    }
};

TEST_F(SpecialMixTest, TurnsThePlainTilesIntoCombosAndLocksTheBoardForItsSpin) {
    // Two plain tiles; chocolate, the boxes and a combo stay as they are.
    play({{0, "0"}, {1, "1"}, {2, "18"}});
    // A combo placed beforehand; the same pointer must still be at key 3 after the mix.
    ComboTile* combo = placeCombo(3, board::kCoffeeMaker);
    std::map<int, int> before = snapshot();
    // Holds a reference to the old tile, so its sprite can still be examined after the map has
    // replaced it.
    engine::RefPtr<FoodTile> first(tileAt(0));
    const size_t sounds = timesPlayed("audio/booster_mix.mp3");
    ASSERT_TRUE(board->canapplyBoosterMix());

    board->applyBoosterMix();
    EXPECT_EQ(timesPlayed("audio/booster_mix.mp3"), sounds + 1);
    EXPECT_FALSE(handling()->isEnabled());
    // The board is locked for the spin, and a second mix must be refused meanwhile.
    EXPECT_FALSE(board->canapplyBoosterMix());
    for (int key : {0, 1}) {
        ASSERT_NE(tileAt(key), nullptr);
        EXPECT_TRUE(tileAt(key)->isCombo()) << key;
        EXPECT_GE(tileAt(key)->getID(), board::kCinnamonRoll) << key;
        EXPECT_LE(tileAt(key)->getID(), board::kCoffeeMaker) << key;
        before.erase(key);
    }
    EXPECT_EQ(tileAt(3), combo);
    // The two turned cells are taken out of both snapshots, so the comparison covers the cells the
    // mix had to leave alone.
    std::map<int, int> after = snapshot();
    after.erase(0);
    after.erase(1);
    EXPECT_EQ(after, before);

    // The flash 0.2 s later: the combos appear under the booster's effect.
    run(0.25f);
    auto* made = static_cast<ComboTile*>(tileAt(0));
    EXPECT_FALSE(made->getLastAppearName().empty());
    EXPECT_NE(board->getEffectsLayer()->getChildByName("_TR/_anims/boosters_vfx"), nullptr);
    // The old tile has spun out and gone back to its pool.
    run(0.6f);
    EXPECT_EQ(first->getSprite()->getParent(), nullptr);
    // Brings the time to 1.5 s, still locked; the next 0.1 s passes the end of the lock.
    run(0.65f);
    EXPECT_FALSE(handling()->isEnabled());
    run(0.1f);
    EXPECT_TRUE(handling()->isEnabled());
    // The effect outlasts the lock, so it gets two more seconds before its node must be gone.
    run(2.0f);
    EXPECT_EQ(board->getEffectsLayer()->getChildByName("_TR/_anims/boosters_vfx"), nullptr);
}

TEST_F(SpecialMixTest, TurnsAtMostThreeTiles) {
    // Five plain tiles are on offer, two more than the mix may turn.
    play({{0, "0"}, {1, "1"}, {9, "2"}, {20, "3"}, {40, "0"}});
    board->applyBoosterMix();
    int combos = 0;
    for (int key : {0, 1, 9, 20, 40})
        combos += tileAt(key)->isCombo() ? 1 : 0;
    EXPECT_EQ(combos, 3);
}

TEST_F(SpecialMixTest, WithoutPlainTilesItOnlyLocksTheBoard) {
    play({{5, "18"}});
    const std::map<int, int> before = snapshot();
    board->applyBoosterMix();
    EXPECT_EQ(snapshot(), before);
    // The lock keeps its length when nothing is turned: still on at 1.55 s, off at 1.65 s.
    run(1.55f);
    EXPECT_FALSE(handling()->isEnabled());
    run(0.1f);
    EXPECT_TRUE(handling()->isEnabled());
    EXPECT_EQ(snapshot(), before);
}

TEST(SpecialMixRolls, TheWeightsPickTheComboAndARollAboveTheirTotalTakesTheLast) {
    // Builds a record with just the id and the weight that matter for the pick.
    auto record = [](int id, int percent) {
        combo made;
        made.id = id;
        made.boosterMixPercent = percent;
        return made;
    };
    const std::vector<combo> even = {record(1000, 40), record(1001, 30), record(1002, 30)};
    const std::vector<combo> short_ = {record(1000, 20), record(1002, 20)};
    struct Case {
        const std::vector<combo>* list;
        int roll;
        int id;
    };
    // The weights are summed until the sum exceeds the roll: with 40, 30 and 30, rolls 0 to 39
    // give 1000, 40 to 69 give 1001 and 70 to 99 give 1002. The short list totals 40, so rolls 40
    // and 99 run past its end and take its last record.
    const Case cases[] = {{&even, 0, 1000},    {&even, 39, 1000},  {&even, 40, 1001},   {&even, 69, 1001},
                          {&even, 70, 1002},   {&even, 99, 1002},  {&short_, 19, 1000}, {&short_, 39, 1002},
                          {&short_, 40, 1002}, {&short_, 99, 1002}};
    for (const Case& c : cases) {
        const combo* picked = FoodBoard::comboForRoll(*c.list, c.roll);
        ASSERT_NE(picked, nullptr) << c.roll;
        EXPECT_EQ(picked->id, c.id) << "roll " << c.roll << " of " << c.list->size();
    }
    // An empty list has no last record to fall back on, so the answer is null.
    EXPECT_EQ(FoodBoard::comboForRoll({}, 10), nullptr);
}

class RotSpreadTest : public BoardFixture {
protected:
    // The default period of one second is what the waits of 0.9 s and 1.1 s in these tests are
    // measured against.
    void play(const std::vector<std::string>& rows, bool apply = true, float period = 1.0f) {
        LevelOptions options;
        options.rottenApply = apply;
        options.rottenTime = period;
        loadLevel(5, rows, options);
        buildBoard();
        startPlay();
    }
    std::vector<int> rottenKeys() const {
        std::vector<int> keys;
        for (const auto& [key, tile] : *map()) {
            if (tile->isRotten()) keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(RotSpreadTest, NeverSpreadsOntoWhatCannotRot) {
    // The rotten tile in the corner has two neighbours (keys 1 and 8), both of one kind.
    struct Case {
        const char* kind;
        std::string code;
        bool spreads;
    };
    const Case cases[] = {
        {"plain food", "1", true},    {"chocolate", "18", false},      {"a food box", "b1", false},
        {"packed food", "p1", false}, {"an enigma tray", "t1", false}, {"a dice", "d1", false},
        {"a void cell", "o", false},  {"an empty cell", "e", false},   {"a combo", "combo", false},
    };
    for (const Case& c : cases) {
        // Several boards are played in one test, so the game data is reset before each.
        managers::GameManager::getInstance()->resetGame();
        const bool combo = c.code == "combo";
        // A combo has no level code here: the two cells start as plain food and are replaced once
        // the board stands.
        play(apartRows({{1, combo ? "1" : c.code}, {8, combo ? "1" : c.code}}));
        if (combo) {
            placeCombo(1, board::kCinnamonRoll);
            placeCombo(8, board::kCoffeeMaker);
        }
        tileAt(0)->setRotten(true);
        // At 0.9 s the period has not run out, so even food that can rot must be unchanged; the
        // next 0.2 s crosses it.
        run(0.9f);
        EXPECT_EQ(rottenKeys(), std::vector<int>{0}) << c.kind;
        run(0.2f);
        const std::vector<int> rotten = rottenKeys();
        // One spread turns one tile: two are rotten afterwards, and either neighbour may be the
        // new one.
        if (c.spreads) {
            EXPECT_EQ(rotten.size(), 2u) << c.kind;
            EXPECT_TRUE(std::find(rotten.begin(), rotten.end(), 1) != rotten.end() ||
                        std::find(rotten.begin(), rotten.end(), 8) != rotten.end())
                << c.kind;
        } else {
            EXPECT_EQ(rotten, std::vector<int>{0}) << c.kind;
        }
    }
}

TEST_F(RotSpreadTest, WithoutARottenTileAnyTileThatCanRotTurnsAndWithNoneNothingDoes) {
    // Every cell a box but one: that one turns.
    play(boxedRows({{44, "2"}}));
    // One period passes with no rotten tile to spread from, so the sole tile that can rot is the
    // one that turns.
    run(1.1f);
    EXPECT_EQ(rottenKeys(), std::vector<int>{44});
    // Nothing left that can rot: the clock runs on and nothing turns.
    run(3.0f);
    EXPECT_EQ(rottenKeys(), std::vector<int>{44});
}

TEST_F(RotSpreadTest, ALevelWithSpreadingOffNeverRots) {
    struct Case {
        const char* what;
        bool apply;
        float period;
    };
    for (const Case& c : {Case{"rot not applied", false, 1.0f}, Case{"no time between spreads", true, 0.0f},
                          Case{"a negative time", true, -2.0f}}) {
        managers::GameManager::getInstance()->resetGame();
        play(apartRows(), c.apply, c.period);
        // Five default periods pass; a period of zero or less must mean no spreading, not a spread
        // on each frame.
        run(5.0f);
        EXPECT_TRUE(rottenKeys().empty()) << c.what;
    }
}

TEST_F(RotSpreadTest, TheClockStopsWhileAChainIsDrawn) {
    play(apartRows());
    tileAt(0)->setRotten(true);
    // A chain of one tile is enough to hold the clock, here for twice the period.
    press(27);
    run(2.0f);
    EXPECT_EQ(rottenKeys(), std::vector<int>{0});
    release();
    // The time spent drawing is not made up on release: one period later exactly one more tile is
    // rotten.
    run(1.1f);
    EXPECT_EQ(rottenKeys().size(), 2u);
}

}  // namespace
}  // namespace boardtest
