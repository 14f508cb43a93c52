/*
 * Tells basket parts from other tiles, finds the combo a part holds and works out the keys a
 * basket covers. In these keys +1 is the next column and +8 the row above.
 */
#include "game/board/UtilsBoard.h"

#include "game/board/BoardDefs.h"
#include "game/board/ComboTile.h"
#include "game/board/ObstacleTile.h"

bool UtilsBoard::isBasketTile(FoodTile* tile) {
    if (!tile) return false;
    const int kind = tile->getObstacle();
    return kind == board::kBasketHorizontal || kind == board::kBasketVertical || kind == board::kBasketSquare;
}

FoodTile* UtilsBoard::getHelperComboTile(FoodTile* tile) {
    if (!isBasketTile(tile)) return tile;
    auto* part = static_cast<ObstacleTile*>(tile);
    return part->getBasketCombo() ? static_cast<FoodTile*>(part->getBasketCombo()) : tile;
}

std::vector<int> UtilsBoard::getBasketKeys(FoodTile* tile, int key) {
    // A null tile or one that is no obstacle gives a null part, and so just its own key.
    auto* part = dynamic_cast<ObstacleTile*>(tile);
    if (!part || part->getStartKind() < board::kBasketHorizontal ||
        part->getStartKind() > board::kBasketSquare) {
        return {key};
    }
    // Parts as the level file numbers them: horizontal 1 | 2; vertical 1 over 2; square 1 2 over 3 4.
    switch (part->getStartKind()) {
        case board::kBasketHorizontal: {
            const int first = part->getBasketID() == 2 ? key - 1 : key;
            return {first, first + 1};
        }
        case board::kBasketVertical: {
            const int first = part->getBasketID() == 2 ? key + 8 : key;
            return {first, first - 8};
        }
        default: {
            static constexpr int kOffsets[5] = {0, 0, 1, -8, -7};
            const int id = part->getBasketID();
            // Steps back from this part to part 1; an id outside 1 to 4 counts as part 1. Part 4
            // at key 20 gives 20 + 7 = 27, so the keys are 27, 28, 19 and 20.
            const int first = key - (id >= 1 && id <= 4 ? kOffsets[id] : 0);
            return {first, first + 1, first - 8, first - 7};
        }
    }
}
