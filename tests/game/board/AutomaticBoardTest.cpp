#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/board/AutomaticBoard.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"

namespace boardtest {
namespace {

// Foods 2 and 3 in stripes no chain of food 1 can use; the bottom row (the file's last) is given.
std::vector<std::string> rowsWithBottom(const std::string& bottom,
                                        const std::string& second = "2 2 3 3 2 2 3 3") {
    return {"3 3 2 2 3 3 2 2",
            "2 2 3 3 2 2 3 3",
            "3 3 2 2 3 3 2 2",
            "2 2 3 3 2 2 3 3",
            "3 3 2 2 3 3 2 2",
            "2 2 3 3 2 2 3 3",
            second,
            bottom};
}

class AutomaticBoardTest : public BoardFixture {
protected:
    // Frames of 1/60 s with the player updated after each, as the runner does.
    void play(AutomaticBoard& player, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            step(1, 1.0f / 60.0f);
            player.update(1.0f / 60.0f);
        }
    }
};

TEST_F(AutomaticBoardTest, SecurePathFromACellTakesTheLongestNeighbourGroup) {
    // Row 0: food 1 at columns 0 to 2; food 1 also above key 0 (key 8) in the second row.
    loadLevel(3, rowsWithBottom("1 1 1 2 3 0 2 3", "1 2 3 3 2 2 3 3"));
    buildBoard();
    struct Case {
        int key;
        int id;
        int answer;
        std::vector<int> path;
    };
    const Case cases[] = {
        // From the corner the right neighbour's group runs on to key 2, then back up to key 8 (the
        // fill's order, which a finger cannot always follow).
        {0, 1, 1, {0, 1, 2, 8}},
        {2, 1, 1, {2, 1, 0, 8}},
        // From the middle, left (0, 8) and up-left (8, 0) are as long; the lower neighbour key wins.
        {1, 1, 0, {1, 0, 8}},
        // A food with no partner beside it.
        {5, 0, -1, {5}},
    };
    for (const Case& c : cases) {
        std::vector<int> path;
        const int answer = AutomaticBoard::getSecureFirstIndex(*map(), c.key, c.id, path);
        EXPECT_EQ(answer, c.answer) << c.key;
        EXPECT_EQ(path, c.path) << c.key;
    }
}

TEST_F(AutomaticBoardTest, PlaysTheFirstGroupAfterItsStartDelay) {
    loadLevel(3, rowsWithBottom("1 1 1 2 3 0 2 3"));
    buildBoard();
    startPlay();
    AutomaticBoard player(board);
    player.start();
    play(player, AutomaticBoard::kStartDelay - 0.1f);
    EXPECT_EQ(player.getChainsStarted(), 0);
    play(player, 0.2f);
    EXPECT_EQ(player.getChainsStarted(), 1);
    EXPECT_EQ(player.getPath(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(handling()->isSelecting());
    // A cell a second, 0.3 s each after the first, then the release.
    play(player, AutomaticBoard::kPressDelay + 2 * AutomaticBoard::kDragDelay + 0.1f);
    ASSERT_EQ(recorder->moves.size(), 1u);
    EXPECT_EQ(recorder->moves[0], (std::map<int, int>{{1, 3}}));
}

TEST_F(AutomaticBoardTest, APathThatLeavesTheNeighbourhoodEndsTheChainThere) {
    // The group 0, 1, 2 and 8: the flood fill reaches 8 from 1 after 2, and 8 is not beside 2.
    loadLevel(3, rowsWithBottom("1 1 1 2 3 0 2 3", "1 2 3 3 2 2 3 3"));
    buildBoard();
    startPlay();
    AutomaticBoard player(board);
    player.start();
    play(player,
         AutomaticBoard::kStartDelay + AutomaticBoard::kPressDelay + 3 * AutomaticBoard::kDragDelay + 0.2f);
    ASSERT_EQ(recorder->moves.size(), 1u);
    EXPECT_EQ(recorder->moves[0], (std::map<int, int>{{1, 3}}));
}

TEST_F(AutomaticBoardTest, WaitsWhileTheBoardIsLocked) {
    loadLevel(3, rowsWithBottom("1 1 1 2 3 0 2 3"));
    buildBoard();
    startPlay();
    AutomaticBoard player(board);
    player.start();
    handling()->lock();
    play(player, AutomaticBoard::kStartDelay + 0.5f);
    EXPECT_EQ(player.getChainsStarted(), 0);
    handling()->unlock();
    // The next look comes a search delay later.
    play(player, AutomaticBoard::kSearchDelay);
    EXPECT_EQ(player.getChainsStarted(), 1);
}

TEST_F(AutomaticBoardTest, ABoardLockedUnderTheFingerGetsNoRelease) {
    loadLevel(3, rowsWithBottom("1 1 1 2 3 0 2 3"));
    buildBoard();
    startPlay();
    AutomaticBoard player(board);
    player.start();
    play(player, AutomaticBoard::kStartDelay + 0.1f);
    ASSERT_EQ(player.getChainsStarted(), 1);
    handling()->lock();  // as the level's end locks it
    play(player, AutomaticBoard::kPressDelay + 3 * AutomaticBoard::kDragDelay + 0.2f);
    EXPECT_TRUE(recorder->moves.empty());

    handling()->unlock();
    // The first look drops the open chain, the next plays the group.
    play(player, 2 * AutomaticBoard::kSearchDelay + AutomaticBoard::kPressDelay +
                     2 * AutomaticBoard::kDragDelay + 0.2f);
    ASSERT_EQ(recorder->moves.size(), 1u);
    EXPECT_EQ(recorder->moves[0], (std::map<int, int>{{1, 3}}));
}

TEST_F(AutomaticBoardTest, WithoutAGroupItFiresACombo) {
    struct Case {
        const char* name;
        int combo;
        bool fired;
        std::map<int, std::string> cells;
        std::vector<int> path;
    };
    const Case cases[] = {
        {"a cinnamon roll alone", board::kCinnamonRoll, false, {}, {27}},
        {"a coffee maker alone", board::kCoffeeMaker, false, {}, {27}},
        {"an ice cream with the food beside it", board::kIceCream, false, {}, {27, 28}},
        {"an ice cream with a box beside it", board::kIceCream, false, {{28, "b1"}}, {27, 28}},
        {"an ice cream beside chocolate: the next neighbour round",
         board::kIceCream,
         false,
         {{28, "18"}},
         {27, 20}},
        {"a fired combo: nothing to play", board::kCinnamonRoll, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->names.clear();
        loadLevel(3, apartRows(c.cells));
        buildBoard();
        // The build found no move and recoloured; the combo is the move here.
        for (const auto& [key, tile] : *map()) {
            if (!c.cells.count(key) && tile->getObstacle() == board::kPlain)
                tile->setID(std::stoi(apartCode(key)));
        }
        startPlay();
        placeCombo(27, c.combo)->setSpent(c.fired);
        AutomaticBoard player(board);
        player.start();
        play(player, AutomaticBoard::kStartDelay + 0.1f);
        EXPECT_EQ(player.getPath(), c.path);
        play(player, AutomaticBoard::kPressDelay + AutomaticBoard::kDragDelay + 0.1f);
        EXPECT_EQ(recorder->count("onMatchTiles"), c.path.empty() ? 0u : 1u);
        ASSERT_TRUE(settle());
        destroyBoard();
    }
}

}  // namespace
}  // namespace boardtest
