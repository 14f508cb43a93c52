/*
 * Keeps the board's tile pointers in a vector sorted by address, so lookup, insertion and removal
 * share one kind of binary search. A reference comes in through own() and leaves through disown(),
 * which hands it over, or release(), which drops it.
 */
#include "game/board/TileRegistry.h"

#include "engine/base/Log.h"
#include "game/board/FoodTile.h"

TileRegistry::TileRegistry() {
    // Room for a full board and the tiles leaving it.
    tiles_.reserve(128);
}

void TileRegistry::own(FoodTile* tile) {
    if (!tile) return;
    auto at = std::lower_bound(tiles_.begin(), tiles_.end(), tile, std::less<FoodTile*>());
    if (at != tiles_.end() && *at == tile) {
        engine::log("TileRegistry: a tile was placed twice; the extra reference goes");
        tile->release();
        return;
    }
    tiles_.insert(at, tile);
}

bool TileRegistry::disown(FoodTile* tile) {
    auto at = std::lower_bound(tiles_.begin(), tiles_.end(), tile, std::less<FoodTile*>());
    if (at == tiles_.end() || *at != tile) return false;
    tiles_.erase(at);
    return true;
}

void TileRegistry::release(FoodTile* tile) {
    if (disown(tile)) tile->release();
}

void TileRegistry::releaseAll() {
    std::vector<FoodTile*> tiles;
    // The list is emptied before the first release, so a call back into the registry meanwhile
    // finds no tile that is already going.
    tiles.swap(tiles_);
    for (FoodTile* tile : tiles)
        tile->release();
}
