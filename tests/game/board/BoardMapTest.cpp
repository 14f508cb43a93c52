/*
 * Runs the same operations on a BoardMap and a std::map and requires equal answers, so the
 * standard container defines the right order, return values and iterator steps. A random run mixes
 * all kinds of change, a scripted walk changes the map while iterating over it, and a last test
 * takes keys outside 0 to kCells - 1, where BoardMap throws on insertion although a std::map would
 * accept them. Both maps must receive identical calls in step, or the comparisons that follow mean
 * nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/board/BoardDefs.h"

namespace {

// Distinct tile pointers that are never followed: the map only keeps them.
class Tiles {
public:
    // The index must lie in 0 to 79, the size of marks_, since operator[] checks no range. Equal
    // indexes give equal pointers, so tiles can be compared by address.
    FoodTile* operator()(int i) { return reinterpret_cast<FoodTile*>(&marks_[static_cast<size_t>(i)]); }

private:
    std::array<int, 80> marks_{};
};

using Walk = std::vector<std::pair<int, FoodTile*>>;

Walk walkOf(const BoardMap& map) {
    Walk walk;
    for (const auto& [key, tile] : map)
        walk.emplace_back(key, tile);
    return walk;
}

Walk walkOf(const std::map<int, FoodTile*>& map) {
    return {map.begin(), map.end()};
}

// The board map against a std::map doing the same: every walk, size and look-up alike.
TEST(BoardMapTest, AnswersAsAStdMapThroughAnyRunOfChanges) {
    Tiles tiles;
    BoardMap map;
    std::map<int, FoodTile*> model;
    // With a fixed seed the standard engine repeats one sequence of rolls, so a failure can be
    // reproduced from the round number it prints.
    std::mt19937 random(7);
    auto roll = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int round = 0; round < 3000; ++round) {
        const int key = roll(board::kCells);
        FoodTile* tile = roll(10) == 0 ? nullptr : tiles(roll(80));
        switch (roll(6)) {
            case 0:
                map[key] = tile;
                model[key] = tile;
                break;
            case 1: {
                const auto [at, added] = map.emplace(key, tile);
                const auto [modelAt, modelAdded] = model.emplace(key, tile);
                // If the key is already present, both must report false and keep the old tile;
                // hence the stored value is compared as well as the flag.
                ASSERT_EQ(added, modelAdded);
                ASSERT_EQ(at->second, modelAt->second);
                break;
            }
            case 2:
                ASSERT_EQ(map.erase(key), model.erase(key));
                break;
            case 3:
                if (auto it = map.find(key); it != map.end()) {
                    // Erasing by iterator must return the following entry, or end() when the
                    // highest key went.
                    auto next = map.erase(it);
                    auto modelNext = model.erase(model.find(key));
                    ASSERT_EQ(next == map.end(), modelNext == model.end());
                    if (next != map.end()) {
                        ASSERT_EQ(next->first, modelNext->first);
                    }
                }
                break;
            case 4:
                if (roll(40) == 0) {
                    map.clear();
                    model.clear();
                }
                break;
            default: {
                // A copy is its own map.
                BoardMap copy = map;
                // Writes to the copy after it is taken; if the two shared their cells, the walk
                // compared below could show a tile the model lacks.
                copy[roll(board::kCells)] = tiles(0);
                BoardMap assigned;
                assigned = map;
                ASSERT_TRUE(assigned == map);
                break;
            }
        }
        ASSERT_EQ(walkOf(map), walkOf(model)) << "after round " << round;
        ASSERT_EQ(map.size(), model.size());
        ASSERT_EQ(map.empty(), model.empty());
        // Starts two keys below the board and stops two above it, so absence off the board is
        // checked too.
        for (int probe = -2; probe < board::kCells + 2; ++probe) {
            ASSERT_EQ(map.count(probe), model.count(probe)) << probe;
            ASSERT_EQ(map.find(probe) == map.end(), model.find(probe) == model.end()) << probe;
        }
        // The lowest key holding a tile, never an emptied cell that still remembers it.
        FoodTile* sought = roll(10) == 0 ? nullptr : tiles(roll(80));
        auto holder = std::find_if(model.begin(), model.end(),
                                   [&](const auto& entry) { return entry.second == sought; });
        // With a null sought, the holder must be an entry that stores null; a cell without an
        // entry does not count, and the answer is -1.
        ASSERT_EQ(map.keyOf(sought), holder == model.end() ? -1 : holder->first) << "after round " << round;
    }
}

TEST(BoardMapTest, AWalkSeesKeysAddedAheadAndNotThoseBehindAsAStdMapDoes) {
    Tiles tiles;
    BoardMap map{{3, tiles(3)}, {10, tiles(10)}, {20, tiles(20)}};
    std::map<int, FoodTile*> model{{3, tiles(3)}, {10, tiles(10)}, {20, tiles(20)}};
    std::vector<int> seen;
    std::vector<int> modelSeen;
    for (auto it = map.begin(); it != map.end();) {
        seen.push_back(it->first);
        // While the walk stands on 3, one key is added ahead and one behind: 40 must still be
        // visited and 1 must not, though both stay in the map.
        if (it->first == 3) {
            map[40] = tiles(40);
            map[1] = tiles(1);
        }
        // At 10 the walk goes on from what erase returns, because an erased std::map iterator may
        // not be advanced.
        it = it->first == 10 ? map.erase(it) : std::next(it);
    }
    for (auto it = model.begin(); it != model.end();) {
        modelSeen.push_back(it->first);
        if (it->first == 3) {
            model[40] = tiles(40);
            model[1] = tiles(1);
        }
        it = it->first == 10 ? model.erase(it) : std::next(it);
    }
    EXPECT_EQ(seen, modelSeen);
    EXPECT_EQ(seen, (std::vector<int>{3, 10, 20, 40}));
    EXPECT_EQ(walkOf(map), walkOf(model));
}

TEST(BoardMapTest, KeysOffTheBoardAreNeverPresentAndCannotBeAdded) {
    Tiles tiles;
    BoardMap map;
    for (int key : {-9, -1, board::kCells, board::kCells + 8}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(map.count(key), 0u);
        EXPECT_EQ(map.erase(key), 0u);
        EXPECT_THROW(map[key], std::out_of_range);
        EXPECT_THROW(map.emplace(key, tiles(0)), std::out_of_range);
        EXPECT_THROW(static_cast<void>(map.at(key)), std::out_of_range);
    }
    // The insertions that threw must not have left an entry behind.
    EXPECT_TRUE(map.empty());
    // A key that is on the board but holds no tile is absent for at(), as with a std::map.
    EXPECT_THROW(static_cast<void>(map.at(5)), std::out_of_range);
    map[5] = nullptr;
    EXPECT_EQ(map.count(5), 1u) << "an entry without a tile is still an entry";
    EXPECT_EQ(map.at(5), nullptr);
}

}  // namespace
