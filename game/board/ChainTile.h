#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"
#include "game/board/FoodTile.h"

// One element of a traced chain. Chains are kept by value, each element holding a reference on its
// tile, so a chain handed on outlives the handler's own copy.
struct ChainTile {
    int row = 0;
    int col = 0;
    engine::RefPtr<FoodTile> tile;

    int key() const { return board::keyOf(row, col); }
};

using Chain = std::vector<ChainTile>;
