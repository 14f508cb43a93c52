#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"

namespace engine {
class ActionManager;
}
class FoodTile;

// Drops tiles one row (straight or diagonally into a sheltered hole) and chocolate into a blender.
// The caller's map changes at once; the sprite follows. When the last pending fall has landed,
// "onEndAllAnimationFall" is dispatched with that tile.
class TileFallAnimation : public engine::Ref {
public:
    static constexpr float kFallTime = 0.15f;

    static TileFallAnimation* create();

    static float getCoordPositionX(int column) { return static_cast<float>(column) * board::kCellWidth; }
    static float getCoordPositionY(int row) { return static_cast<float>(row) * board::kCellHeight; }

    // Moves the tile at (row, column) one row down: straight into a hole, else down-right, else
    // down-left into a hole listed in `holes` (bit k for key k). False when the tile cannot move.
    bool moveTileDown(int column, int row, float delay, BoardMap* map, std::uint64_t holes,
                      engine::ActionManager* actionManager);
    // Where a tile at `key` would move given the present keys and the listed holes (bit k for key k),
    // in moveTileDown's order; -1 when the key is empty, in row 0 or has nothing to move into.
    static int fallTarget(int key, std::uint64_t present, std::uint64_t holes) {
        if (key < board::kColumns || key >= board::kCells || (present >> key & 1) == 0) return -1;
        const int column = board::columnOf(key);
        auto isHole = [&](int k) { return (present >> k & 1) == 0; };
        auto isListed = [&](int k) { return (holes >> k & 1) != 0; };
        if (isHole(key - 8)) return key - 8;
        if (column < 7 && isHole(key - 7) && isListed(key - 7)) return key - 7;
        if (column > 0 && isHole(key - 9) && isListed(key - 9)) return key - 9;
        return -1;
    }
    // Bit k: fallTarget(k, present, holes) is a key.
    static std::uint64_t fallCandidates(std::uint64_t present, std::uint64_t holes) {
        constexpr std::uint64_t kFirstColumn = 0x0101010101010101;
        constexpr std::uint64_t kLastColumn = kFirstColumn << (board::kColumns - 1);
        const std::uint64_t open = ~present;
        const std::uint64_t below = open << board::kColumns;
        const std::uint64_t belowRight = ((open & holes) << (board::kColumns - 1)) & ~kLastColumn;
        const std::uint64_t belowLeft = ((open & holes) << (board::kColumns + 1)) & ~kFirstColumn;
        return present & (below | belowRight | belowLeft);
    }
    void onEndAnimationFall(FoodTile* tile, engine::ActionManager* actionManager);
    // The chocolate hops, slides down to `toRow` and fades; `callback` runs when it has faded.
    bool moveTileIngredient(FoodTile* tile, int fromRow, int toRow, float delay, BoardMap* map,
                            engine::ActionManager* actionManager, std::function<void()> callback);
    int getPending() const { return pending_; }

private:
    TileFallAnimation() = default;

    int pending_ = 0;
};
