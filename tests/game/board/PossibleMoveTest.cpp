#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "game/board/BoardText.h"
#include "game/board/ComboTile.h"
#include "game/board/HintTiles.h"
#include "game/board/ObstacleTile.h"
#include "game/board/SwapTiles.h"

namespace boardtest {
namespace {

// The group search and the possible-move guarantee over maps of the test's own. A board starts with
// no two equal foods touching (`apartCode`), and cases put their own cells on it by key: level-file codes
// ("5", "p5", "b5", "t5", "d5", "x" for a hole), "CR", "IC", "CM" for combos, "CR*" for a roll that has fired
// and "k-" for a basket part that was hit.
class PossibleMoveTest : public AnimatorFixture {
protected:
    // A new board of the pattern with `cells` put in.
    void build(const std::map<int, std::string>& cells) {
        for (auto& [key, tile] : tiles) {
            tile->getSprite()->removeFromParent();
            tile->release();
        }
        tiles.clear();
        for (int key = 0; key < board::kCells; ++key) {
            if (FoodTile* tile = makeTile(cells.count(key) ? cells.at(key) : apartCode(key))) put(key, tile);
        }
    }
    static FoodTile* makeTile(const std::string& code) {
        const std::map<std::string, int> combos = {
            {"CR", board::kCinnamonRoll}, {"IC", board::kIceCream}, {"CM", board::kCoffeeMaker}};
        const std::string name = code.substr(0, 2);
        if (combos.count(name)) {
            ComboTile* combo = ComboTile::createWithID(combos.at(name));
            combo->setSpent(code.size() > 2);
            return combo;
        }
        if (code == "k-") {
            // A part of a basket that was hit.
            ObstacleTile* part = ObstacleTile::createWithID(board::kBasketHorizontal, 1, 2);
            part->setSpent(true);
            return part;
        }
        int ingredient = 0;
        int obstacle = 0;
        parseCellCode(code, ingredient, obstacle);
        if (ingredient == -100) return nullptr;
        if (obstacle == 0) return FoodTile::createWithID(ingredient);
        return ObstacleTile::createWithID(obstacle, ingredient, 0);
    }
    // Every cell's code, to compare boards before and after.
    std::map<int, std::string> codes() const {
        std::map<int, std::string> out;
        for (int key = 0; key < board::kCells; ++key)
            out[key] = BoardText::cellCode(tiles, key);
        return out;
    }
    // The cells that differ from `before`, with their codes now.
    std::map<int, std::string> changes(const std::map<int, std::string>& before) const {
        std::map<int, std::string> out;
        for (const auto& [key, code] : codes()) {
            if (before.at(key) != code) out[key] = code;
        }
        return out;
    }
    std::vector<int> firstGroup() {
        engine::RefPtr<HintTiles> hints(HintTiles::create(&tiles, nullptr, manager));
        BoardMap group;
        std::vector<int> keys;
        hints->getFirstPosibleMatch(group, keys);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(PossibleMoveTest, GroupsGrowOverEightNeighboursThroughFoodThatMatches) {
    struct Case {
        const char* name;
        std::map<int, std::string> cells;
        std::vector<int> group;
        bool move;
    };
    const Case cases[] = {
        {"no two equal foods touch", {}, {}, false},
        {"a diagonal-only triple", {{0, "5"}, {9, "5"}, {18, "5"}}, {0, 9, 18}, true},
        {"packed food joins", {{0, "5"}, {9, "p5"}, {18, "5"}}, {0, 9, 18}, true},
        {"a dice joins", {{0, "5"}, {9, "d5"}, {18, "5"}}, {0, 9, 18}, true},
        {"a box does not", {{0, "5"}, {9, "b5"}, {18, "5"}}, {}, false},
        {"a tray does not", {{0, "5"}, {9, "t5"}, {18, "5"}}, {}, false},
        {"a combo does not, but is a move while unfired", {{0, "5"}, {9, "CR"}, {18, "5"}}, {}, true},
        {"a fired combo is none", {{0, "5"}, {9, "CR*"}, {18, "5"}}, {}, false},
        {"rows do not wrap", {{7, "5"}, {8, "5"}, {15, "5"}}, {}, false},
        {"an L of four", {{20, "6"}, {28, "6"}, {36, "6"}, {37, "6"}}, {20, 28, 36, 37}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.cells);
        EXPECT_EQ(firstGroup(), c.group);
        engine::RefPtr<SwapTiles> swap(SwapTiles::create(&tiles));
        EXPECT_EQ(swap->canPerformMove(), c.move);
    }
}

TEST_F(PossibleMoveTest, TheGuaranteeRecoloursNextToTheFarthestPairOrAroundTheFirstMatchableTile) {
    struct Case {
        const char* name;
        std::map<int, std::string> cells;
        int lastKey;
        std::map<int, std::string> changed;
    };
    // A near pair of 5 at keys 9 and 10, a far one of 6 at 45 and 46 (last move at key 0).
    const std::map<int, std::string> pairs = {{9, "5"}, {10, "5"}, {45, "6"}, {46, "6"}};
    auto with = [&pairs](std::map<int, std::string> more) {
        more.insert(pairs.begin(), pairs.end());
        return more;
    };
    std::map<int, std::string> hemmedIceCream = {{27, "IC"}};
    for (int key : {18, 19, 20, 26, 28, 34, 35, 36})
        hemmedIceCream[key] = "18";
    // Only a diagonal line of foods 0, 3, 0 among boxes: key 0 has one neighbour, key 9 two.
    std::map<int, std::string> diagonal;
    for (int key = 0; key < board::kCells; ++key)
        diagonal[key] = "b1";
    diagonal[0] = "0";
    diagonal[9] = "3";
    diagonal[18] = "0";
    const Case cases[] = {
        {"the farthest pair's first cell, below", pairs, 0, {{37, " 06"}}},
        {"left when below is a hole", with({{37, "x"}}), 0, {{44, " 06"}}},
        {"left when below is a basket part that was hit", with({{37, "k-"}}), 0, {{44, " 06"}}},
        {"above when below and left cannot take food", with({{37, "x"}, {44, "b1"}}), 0, {{53, " 06"}}},
        {"its second cell when the first has no neighbour",
         with({{37, "x"}, {44, "t1"}, {53, "x"}}),
         0,
         {{38, " 06"}}},
        {"the near pair when the move was far", pairs, 63, {{1, " 05"}}},
        {"equal distances: the pair found first",
         {{0, "5"}, {1, "5"}, {54, "6"}, {55, "6"}},
         27,
         {{8, " 05"}}},
        {"a group of three: unchanged", with({{11, "5"}}), 0, {}},
        {"an unfired cinnamon roll: unchanged", with({{27, "CR"}}), 0, {}},
        {"a fired roll does not count", with({{27, "CR*"}}), 0, {{37, " 06"}}},
        {"an ice cream beside food: unchanged", with({{27, "IC"}}), 0, {}},
        {"an ice cream among chocolate cannot fire", with(hemmedIceCream), 0, {{37, " 06"}}},
        {"no pair: the first matchable tile's right and above neighbours", {}, 0, {{1, " 00"}, {8, " 00"}}},
        {"no pair: the corners when the sides cannot take food", diagonal, 0, {{0, " 03"}, {18, " 03"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.cells);
        const auto before = codes();
        engine::RefPtr<SwapTiles> swap(SwapTiles::create(&tiles));
        swap->checkToSwap(c.lastKey);
        EXPECT_EQ(changes(before), c.changed);
        EXPECT_TRUE(swap->canPerformMove()) << "a move exists afterwards";
        EXPECT_TRUE(swap->getPairs().empty());
    }
}

TEST_F(PossibleMoveTest, ABoardWhereNoThreeMatchableTilesTouchIsLeftAsItIs) {
    // Boxes everywhere but for two foods side by side and one apart.
    std::map<int, std::string> cells;
    for (int key = 0; key < board::kCells; ++key)
        cells[key] = "b1";
    cells[0] = "1";
    cells[1] = "2";
    cells[3] = "2";
    build(cells);
    const auto before = codes();
    engine::RefPtr<SwapTiles> swap(SwapTiles::create(&tiles));
    swap->checkToSwap(0);
    EXPECT_EQ(changes(before), (std::map<int, std::string>{}));
    EXPECT_FALSE(swap->canPerformMove());
    EXPECT_EQ(firstGroup(), std::vector<int>{});
}

}  // namespace
}  // namespace boardtest
