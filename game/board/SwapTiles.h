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

// The possible-move guarantee: after every move, when no group of three and no unfired combo is on
// the board, one tile next to a pair takes the pair's food (no animation).
class SwapTiles : public engine::Ref {
public:
    static SwapTiles* create(BoardMap* map);

    // The pair farthest from `lastKey` recolours a neighbour (below, left, right, above first).
    void checkToSwap(int lastKey);
    // True when a group of three or an unfired combo exists; else the pairs are kept.
    bool canPerformMove();
    const std::vector<MapProperties>& getPairs() const { return pairs_; }

private:
    explicit SwapTiles(BoardMap* map) : map_(map) {}

    // The board's map (borrowed).
    BoardMap* map_;
    std::vector<MapProperties> pairs_;
};
