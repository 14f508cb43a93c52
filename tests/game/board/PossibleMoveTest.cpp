/*
 * Checks the search for groups of equal food and the recolouring that keeps a move on the board.
 * Short cell codes become tiles on an eight-column map, where a key grows by one to the right and
 * by eight upward, and fresh HintTiles and SwapTiles objects are then asked about that map.
 * Hand-written boards pin down single rules, while seeded random boards compare the searches with
 * plain recursive walks kept here as a reference. The last two tests work on bare keys and need no
 * tiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "game/board/Algorithms.h"
#include "game/board/BoardText.h"
#include "game/board/ColumnGroups.h"
#include "game/board/ComboTile.h"
#include "game/board/HintTiles.h"
#include "game/board/MatchableCells.h"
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
        // The old tiles have to be detached and released before clear(), because the map's
        // pointers are the way to reach them. This lets one test build many boards in a row.
        for (auto& [key, tile] : tiles) {
            tile->getSprite()->removeFromParent();
            tile->release();
        }
        tiles.clear();
        // A code for a hole makes makeTile return null, and such a key gets no entry in the map at
        // all. The searches therefore meet a hole as a missing key, not as a null tile.
        for (int key = 0; key < board::kCells; ++key) {
            if (FoodTile* tile = makeTile(cells.count(key) ? cells.at(key) : apartCode(key))) put(key, tile);
        }
    }
    // Turns one code into a tile, or null for a hole. The codes that exist only in these tests are
    // tried first, and the rest goes to the level-file parser.
    static FoodTile* makeTile(const std::string& code) {
        const std::map<std::string, int> combos = {
            {"CR", board::kCinnamonRoll}, {"IC", board::kIceCream}, {"CM", board::kCoffeeMaker}};
        // Two characters are enough to name a combo, so "CR" and "CR*" find the same entry. The
        // length then tells them apart: "CR*" has three characters, which is more than two, and is
        // marked spent.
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
        // The parser reports a hole as ingredient -100, so this has to be tested before the
        // obstacle: a hole must not become a plain food tile.
        if (ingredient == -100) return nullptr;
        if (obstacle == 0) return FoodTile::createWithID(ingredient);
        return ObstacleTile::createWithID(obstacle, ingredient, 0);
    }
    // Every cell's code, to compare boards before and after.
    std::map<int, std::string> codes() const {
        // Walks all keys instead of the map's entries, so that holes get a code too. That is why
        // changes() can call before.at(key) without a missing key, and why a tile appearing in a
        // hole would show up as a change.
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
    // The search hands its keys back in the order the fill reached them. They are sorted here so
    // that the cases can list a group in ascending order, whatever way the fill went.
    std::vector<int> firstGroup() {
        engine::RefPtr<HintTiles> hints(HintTiles::create(&tiles, nullptr, manager));
        BoardMap group;
        std::vector<int> keys;
        hints->getFirstPosibleMatch(group, keys);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// Each case checks three answers on one board: the group found, whether the hint sees a match, and
// whether a move exists. The last two differ for an unfired cinnamon roll, which is a move without
// being part of a group.
TEST_F(PossibleMoveTest, GroupsGrowOverEightNeighboursThroughFoodThatMatches) {
    struct Case {
        const char* name;
        std::map<int, std::string> cells;
        std::vector<int> group;
        bool move;
    };
    // Keys 0, 9 and 18 touch only at corners, each one row up and one column right of the last.
    // The wrap cases use keys that are close as numbers but not on the board: 7 ends row 0 and 8
    // starts row 1, so 7 and 15 form just a pair. Likewise 16 is 7 + 9, yet it lies at the
    // opposite edge.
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
        {"nor do diagonals", {{7, "5"}, {15, "5"}, {16, "5"}}, {}, false},
        {"an L of four", {{20, "6"}, {28, "6"}, {36, "6"}, {37, "6"}}, {20, 28, 36, 37}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.cells);
        EXPECT_EQ(firstGroup(), c.group);
        // A second HintTiles is made, as firstGroup() keeps its own to itself. A match here means
        // a group of three or more, so the expected value follows from the case's group being
        // non-empty.
        engine::RefPtr<HintTiles> hints(HintTiles::create(&tiles, nullptr, manager));
        EXPECT_EQ(hints->hasPosibleMatch(), !c.group.empty());
        engine::RefPtr<SwapTiles> swap(SwapTiles::create(&tiles));
        EXPECT_EQ(swap->canPerformMove(), c.move);
    }
}

// Each case gives a board, the key of the last move and the cells that may differ after
// checkToSwap(). Comparing all changed cells, not just the expected one, also catches a
// recolouring too many.
TEST_F(PossibleMoveTest, TheGuaranteeRecoloursNextToTheFarthestPairOrAroundTheFirstMatchableTile) {
    struct Case {
        const char* name;
        std::map<int, std::string> cells;
        int lastKey;
        // These codes are in the form BoardText writes, not the one the board is built from: food
        // 6 goes in as "6" and is read back as " 06".
        std::map<int, std::string> changed;
    };
    // A near pair of 5 at keys 9 and 10, a far one of 6 at 45 and 46 (last move at key 0).
    const std::map<int, std::string> pairs = {{9, "5"}, {10, "5"}, {45, "6"}, {46, "6"}};
    // insert() keeps an entry that is already there, so a case's own cell would win over a cell of
    // the pairs with the same key.
    auto with = [&pairs](std::map<int, std::string> more) {
        more.insert(pairs.begin(), pairs.end());
        return more;
    };
    // The eight keys are all the neighbours of 27, so the ice cream touches nothing but chocolate.
    // None of them is a cell of the two pairs, which stay as they are.
    std::map<int, std::string> hemmedIceCream = {{27, "IC"}};
    for (int key : {18, 19, 20, 26, 28, 34, 35, 36})
        hemmedIceCream[key] = "18";
    // Only a diagonal line of foods 0, 3, 0 among boxes: key 0 has one neighbour, key 9 two.
    std::map<int, std::string> diagonal;
    for (int key = 0; key < board::kCells; ++key)
        diagonal[key] = "b1";
    // Key 9 is the middle of the line and the one tile with two matchable neighbours. Giving 0 and
    // 18 its food, 3, makes a group of three, while starting from key 0 could reach only two
    // cells.
    diagonal[0] = "0";
    diagonal[9] = "3";
    diagonal[18] = "0";
    // In the first case 45 is the first cell of the pair farther from key 0, and 45 - 8 = 37 takes
    // its food. The order tried is below, left, above: 37, 44, 53, then the same for the second
    // cell, 46 - 8 = 38. For equal distances, 0 and 54 both lie three rows and three columns from
    // 27, and the pair at 0 wins. Nothing is below or left of key 0, so 8 changes.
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
        // The key of the last move decides between pairs: with the same board, key 0 leads to a
        // change at 37 and key 63 to one at 1.
        swap->checkToSwap(c.lastKey);
        EXPECT_EQ(changes(before), c.changed);
        EXPECT_TRUE(swap->canPerformMove()) << "a move exists afterwards";
        // Pairs are kept only for a board without a move, so the search that has just found one
        // must leave none behind from checkToSwap().
        EXPECT_TRUE(swap->getPairs().empty());
    }
}

// The foods at 0 and 1 touch, but the box at 2 cuts off key 3. No choice of colours can join three
// cells, so the guarantee has to give up without touching a tile, and the board is still without a
// move.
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

// The searches against plain walks written from their rules, over std containers, on boards drawn
// from mixes of foods, holes, obstacles and combos: the same cells, in the same order.
class BoardSearchTest : public PossibleMoveTest {
protected:
    // The flood fill as the rules say it: a tile of the food that matches, is no combo and is not spent
    // joins, and the fill goes on right, down-right, up-right, left, down-left, up-left, down, up.
    static int referenceFill(const BoardMap& map, int key, int foodId, std::set<int>& group,
                             std::vector<int>& keys) {
        // The range is checked here and not by the caller, so the walk below may pass keys such as
        // -8 or 71. The group doubles as the record of visited cells, which ends the recursion.
        if (key < 0 || key >= board::kCells || group.count(key) || !map.contains(key)) return 0;
        FoodTile* tile = map.at(key);
        if (tile->getID() != foodId || !tile->shouldMatch() || tile->isCombo() || tile->isSpent()) return 0;
        group.insert(key);
        keys.push_back(key);
        std::vector<int> next;
        // Column 7 has no neighbour to the right and column 0 none to the left. Without these
        // tests key 7 would go on to 8, at the other end of the next row.
        if (key % 8 != 7) next.insert(next.end(), {key + 1, key - 7, key + 9});
        if (key % 8 != 0) next.insert(next.end(), {key - 1, key - 9, key + 7});
        next.insert(next.end(), {key - 8, key + 8});
        // Counts only the cells this call adds. A caller that starts with cells already in the
        // group gets the number of new ones, not the size of the group.
        int added = 1;
        // Depth first: all that can be reached through one neighbour is added before the next is
        // tried. The order of `keys` depends on this, so a walk by rings would find the same cells
        // but fail the comparison.
        for (int neighbour : next)
            added += referenceFill(map, neighbour, foodId, group, keys);
        return added;
    }
    // Whether a move exists, and the pairs found on the way when none does (their keys ascending).
    static std::pair<bool, std::vector<std::vector<int>>> referencePossibleMove(const BoardMap& map) {
        std::set<int> visited;
        std::vector<std::vector<int>> pairs;
        bool combo = false;
        for (int key = 0; key < board::kCells; ++key) {
            if (!map.contains(key)) continue;
            FoodTile* tile = map.at(key);
            if (tile->getID() == board::kChocolate) continue;
            if (tile->isCombo()) {
                // A combo that can fire settles the answer but does not end the loop. Once one is
                // found, the others are no longer asked.
                combo = combo || Algorithms::canFireCombo(map, key);
                continue;
            }
            const int kind = tile->getObstacle();
            if (kind != board::kPlain && kind != board::kPackedFood && kind != board::kDice) continue;
            if (visited.count(key)) continue;
            std::set<int> group;
            std::vector<int> keys;
            referenceFill(map, key, tile->getID(), group, keys);
            // A group of three is a move, so the pairs collected up to here are dropped. The
            // caller gets pairs only together with a false answer.
            if (group.size() >= 3) return {true, {}};
            if (group.size() == 2) pairs.emplace_back(group.begin(), group.end());
            // Marks the whole group, so that a pair is reported once, from its lower key.
            // Otherwise 45 and 46 would come up again when the loop reaches 46.
            visited.insert(group.begin(), group.end());
        }
        if (combo) return {true, {}};
        return {false, pairs};
    }
    // The hint's first group of three or more, in the fill's order.
    static std::vector<int> referenceFirstGroup(const BoardMap& map) {
        std::set<int> visited;
        for (int key = 0; key < board::kCells; ++key) {
            if (!map.contains(key) || visited.count(key)) continue;
            FoodTile* tile = map.at(key);
            // Obstacles need no test of their own here: for a tile that does not match, the fill
            // returns with no keys, and the loop moves on.
            if (tile->isCombo() || tile->getID() == board::kChocolate) continue;
            std::set<int> group;
            std::vector<int> keys;
            referenceFill(map, key, tile->getID(), group, keys);
            if (keys.size() >= 3) return keys;
            visited.insert(group.begin(), group.end());
        }
        return {};
    }
    // Gives the keys in the map's own order. The tests compare them with ascending keys, so they
    // also hold BoardMap to iterating in that order.
    static std::vector<int> keysOf(const BoardMap& group) {
        std::vector<int> keys;
        for (const auto& entry : group)
            keys.push_back(entry.first);
        return keys;
    }

    // Each mix: the codes a cell is drawn from, equally likely.
    struct Mix {
        const char* name;
        std::vector<std::string> codes;
    };
    // A code listed more than once is drawn more often: with "0", "1", "0", "1", "x" a cell is a
    // hole one time in five. Few foods make equal neighbours likely, so that groups of many sizes
    // and shapes come up.
    const std::vector<Mix> mixes = {
        {"two foods", {"0", "1"}},
        {"two foods with holes", {"0", "1", "0", "1", "x"}},
        {"three foods among obstacles",
         {"0", "1", "2", "0", "1", "2", "b0", "t1", "p2", "d0", "h1", "k-", "e", "o", "18", "x"}},
        {"foods, combos and holes", {"0", "1", "0", "1", "CR", "IC", "CM", "CR*", "18", "x"}},
    };
    // A board of the mix, drawn with `seed`.
    void draw(const Mix& mix, unsigned seed) {
        // The seed alone decides the board, so the mix and number in a failure's trace are enough
        // to draw it again with the same standard library. Another library's distribution may map
        // the same random numbers to other cells.
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, mix.codes.size() - 1);
        std::map<int, std::string> cells;
        for (int key = 0; key < board::kCells; ++key)
            cells[key] = mix.codes[pick(random)];
        build(cells);
    }
    static constexpr unsigned kBoardsPerMix = 25;
};

// Compares three forms of the fill with the reference: the one that fills a BoardMap and a key
// list, the bit mask of MatchableCells, and the one that continues a group already begun.
TEST_F(BoardSearchTest, TheFloodFillAddsTheCellsOfTheRulesInTheirOrder) {
    for (const Mix& mix : mixes) {
        for (unsigned seed = 0; seed < kBoardsPerMix; ++seed) {
            SCOPED_TRACE(std::string(mix.name) + ", board " + std::to_string(seed));
            draw(mix, seed);
            const MatchableCells cells(tiles);
            for (int key = 0; key < board::kCells; ++key) {
                // Each key is tried with foods its tile does not have as well. The fill must then
                // return 0 and leave both the group and the key list empty.
                for (int foodId : {0, 1, 2, board::kChocolate}) {
                    std::set<int> expectedGroup;
                    std::vector<int> expectedKeys;
                    const int expected = referenceFill(tiles, key, foodId, expectedGroup, expectedKeys);
                    BoardMap group;
                    std::vector<int> keys;
                    EXPECT_EQ(Algorithms::getAdyacentSimilarCells(&tiles, key, foodId, group,
                                                                  std::bitset<board::kCells>(), &keys),
                              expected);
                    EXPECT_EQ(keys, expectedKeys) << "from " << key << ", food " << foodId;
                    EXPECT_EQ(keysOf(group), std::vector<int>(expectedGroup.begin(), expectedGroup.end()));
                    std::uint64_t mask = 0;
                    // The 64-bit one matters: keys go up to 63, and shifting a plain int that far
                    // is undefined.
                    for (int found : expectedGroup)
                        mask |= std::uint64_t{1} << found;
                    EXPECT_EQ(cells.groupOf(key, foodId), mask) << "from " << key << ", food " << foodId;
                }
                // The automatic player's form: the group already holds the start, and the fill goes on
                // from a neighbour.
                FoodTile* start = tiles.tileAt(key);
                if (!start) continue;
                for (int neighbour : Algorithms::getNeighboursInFillOrder(key)) {
                    // The start is put in by hand on both sides, so neither fill may add it again,
                    // though it is a neighbour of the cell the fill begins at.
                    std::set<int> expectedGroup{key};
                    std::vector<int> expectedKeys{key};
                    referenceFill(tiles, neighbour, start->getID(), expectedGroup, expectedKeys);
                    BoardMap group{{key, start}};
                    std::vector<int> keys{key};
                    Algorithms::getAdyacentSimilarCells(&tiles, neighbour, start->getID(), group,
                                                        std::set<int>{key}, &keys);
                    EXPECT_EQ(keys, expectedKeys) << "from " << key << " on to " << neighbour;
                }
            }
        }
    }
}

// Holds both searches to the reference on the same random boards. For the pairs the order counts
// as well, since the guarantee prefers the pair found first when distances are equal.
TEST_F(BoardSearchTest, ThePossibleMoveAndTheHintFindWhatTheRulesFind) {
    for (const Mix& mix : mixes) {
        for (unsigned seed = 0; seed < kBoardsPerMix; ++seed) {
            SCOPED_TRACE(std::string(mix.name) + ", board " + std::to_string(seed));
            draw(mix, seed);
            const auto [move, pairs] = referencePossibleMove(tiles);
            engine::RefPtr<SwapTiles> swap(SwapTiles::create(&tiles));
            EXPECT_EQ(swap->canPerformMove(), move);
            std::vector<std::vector<int>> found;
            for (const MapProperties& pair : swap->getPairs())
                found.push_back(keysOf(pair.group));
            EXPECT_EQ(found, pairs);
            // The pairs must point at the board's own tiles, as a recolouring through a copy would
            // not reach the board.
            for (const MapProperties& pair : swap->getPairs()) {
                for (const auto& [key, tile] : pair.group)
                    EXPECT_EQ(tile, tiles.tileAt(key));
            }

            engine::RefPtr<HintTiles> hints(HintTiles::create(&tiles, nullptr, manager));
            const std::vector<int> expected = referenceFirstGroup(tiles);
            BoardMap group;
            // The stale 99 shows that the search empties the list it is given, even when it finds
            // no group.
            std::vector<int> keys = {99};
            EXPECT_EQ(hints->getFirstPosibleMatch(group, keys), static_cast<int>(expected.size()));
            EXPECT_EQ(keys, expected);
            std::vector<int> sorted = expected;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(keysOf(group), sorted);
            EXPECT_EQ(hints->hasPosibleMatch(), !expected.empty());
        }
    }
}

TEST_F(BoardSearchTest, OrthogonalNeighboursAreTheRulesOnesAscendingWithoutTheKeysThemselves) {
    std::mt19937 random(7);
    // The range runs from -2 to 65, two keys past each end of the board, so off-board keys turn up
    // in the input and must add no neighbours.
    std::uniform_int_distribution<int> pick(-2, board::kCells + 1);
    for (int round = 0; round < 200; ++round) {
        // The lists have 0 to 8 keys, beginning with an empty one, and may hold the same key
        // twice.
        std::vector<int> keys(static_cast<std::size_t>(round % 9));
        for (int& key : keys)
            key = pick(random);
        std::set<int> expected;
        for (int key : keys) {
            if (key < 0 || key >= board::kCells) continue;
            for (int neighbour : {key - 8, key + 8})
                if (neighbour >= 0 && neighbour < board::kCells) expected.insert(neighbour);
            if (key % 8 != 0) expected.insert(key - 1);
            if (key % 8 != 7) expected.insert(key + 1);
        }
        // Done only after all neighbours are in, because keys can be neighbours of each other. For
        // 9 and 10 the set holds both until here, and 1, 2, 8, 11, 17 and 18 remain.
        for (int key : keys)
            expected.erase(key);
        // The leading -5 shows that getAdyacents() appends to the list and keeps what was there,
        // unlike the hint search, which clears it.
        std::vector<int> out = {-5};
        Algorithms::getAdyacents(keys, out);
        std::vector<int> want = {-5};
        want.insert(want.end(), expected.begin(), expected.end());
        EXPECT_EQ(out, want) << "round " << round;
    }
}

TEST(ColumnGroupsTest, KeysGoByColumnThenRowEachOnceAndOnlyOnTheBoard) {
    using Walk = std::vector<std::pair<int, std::vector<std::pair<int, int>>>>;
    struct Case {
        const char* name;
        std::vector<int> keys;
        Walk walk;
    };
    // Each inner pair is a row and its key. Key 9 is column 1, row 1, so it comes after key 1 in
    // that column, and key 20 is column 4, row 2.
    const Case cases[] = {
        {"none", {}, {}},
        {"two columns, given in any order", {9, 0, 8, 1}, {{0, {{0, 0}, {1, 8}}}, {1, {{0, 1}, {1, 9}}}}},
        {"a key given twice comes once", {20, 20, 4}, {{4, {{0, 4}, {2, 20}}}}},
        {"the corners, and keys off the board left out",
         {63, -1, 64, 7, 56, 0},
         {{0, {{0, 0}, {7, 56}}}, {7, {{0, 7}, {7, 63}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk walk;
        for (const auto& [column, rows] : ColumnGroups(c.keys)) {
            walk.emplace_back(column, std::vector<std::pair<int, int>>(rows.begin(), rows.end()));
            // size() must agree with the number of rows the iteration really gives, also where a
            // repeated key was dropped.
            EXPECT_EQ(rows.size(), walk.back().second.size());
        }
        EXPECT_EQ(walk, c.walk);
    }
}

}  // namespace
}  // namespace boardtest
