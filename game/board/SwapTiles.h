#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"

// One pair of matching tiles found by the possible-move search.
struct MapProperties {
    BoardMap group;
    float distance = 0.0f;
    int foodId = -1;
};

// The possible-move guarantee: after every move (and once at the build), when no group of three and
// no combo that can fire is on the board, one tile next to a pair takes the pair's food (no animation).
// Without such a pair, the first matchable tile that has two matchable neighbours gives them its
// food. A board where no three matchable tiles touch is left as it is.
class SwapTiles : public engine::Ref {
public:
    static SwapTiles* create(BoardMap* map);

    // The pair farthest from `lastKey` recolours a neighbour (below, left, right, above first); ties
    // keep the order the pairs were found in.
    void checkToSwap(int lastKey);
    // True when a group of three or a combo that can fire exists; else the pairs are kept.
    bool canPerformMove();
    const std::vector<MapProperties>& getPairs() const { return pairs_; }

private:
    explicit SwapTiles(BoardMap* map) : map_(map) {}

    bool recolourNextToPair(int lastKey);
    bool recolourAroundFirstMatchable();
    FoodTile* tileAt(int row, int column) const;

    // The board's map (borrowed).
    BoardMap* map_;
    std::vector<MapProperties> pairs_;
};
