#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/base/Ref.h"
#include "game/board/FoodTile.h"

namespace boardtest {

// Food counts, and the counts of each report in arrival order.
using Counts = std::map<int, int>;
using Reports = std::vector<Counts>;

// A board for firing combos: no two equal foods touch (`apartRows`) but for three 7s in the top left
// corner (56, 57, 58, so the possible-move guarantee leaves the board alone), with the given cells
// and combos. It remembers the tiles before a chain to tell which left the board.
class ComboFixture : public BoardFixture {
protected:
    // Level 3 deals every combo; level 2 has no combo records.
    void play(const std::map<int, std::string>& cells, const std::map<int, int>& combos, int level = 3);
    // The chain through the chain handler; remembers the board first.
    void fire(const std::vector<int>& keys);
    // The keys whose tile before the chain is no longer on the board.
    std::set<int> cleared() const;
    // The foods of those keys as they were before the chain: what a move clearing them counts (ask
    // before the cleared tiles come back in the refill).
    std::map<int, int> foodsOf(const std::set<int>& keys) const;
    // Whether the tile that stood in `key` before the chain is still on the board (maybe fallen).
    bool stays(int key) const;
    // Seconds since the chain, each frame's time summed.
    void advance(float seconds);
    // When each remembered tile in `keys` began to leave (its sprite first scaled), -1 for never.
    std::map<int, float> clearTimes() const { return started_; }
    void track(const std::set<int>& keys);

    float elapsed = 0.0f;
    std::map<int, engine::RefPtr<FoodTile>> before;

private:
    std::set<int> tracked_;
    std::map<int, float> started_;
};

// Sets of keys, written out or joined.
std::set<int> keys(std::initializer_list<int> list);
std::set<int> join(std::initializer_list<std::set<int>> sets);

}  // namespace boardtest
