#include "game/board/TileRegistry.h"

#include "engine/base/Log.h"
#include "game/board/FoodTile.h"

void TileRegistry::own(FoodTile* tile) {
    if (!tile) return;
    if (!tiles_.insert(tile).second) {
        engine::log("TileRegistry: a tile was placed twice; the extra reference goes");
        tile->release();
    }
}

bool TileRegistry::disown(FoodTile* tile) {
    return tiles_.erase(tile) > 0;
}

void TileRegistry::release(FoodTile* tile) {
    if (disown(tile)) tile->release();
}

void TileRegistry::releaseAll() {
    std::set<FoodTile*> tiles;
    tiles.swap(tiles_);
    for (FoodTile* tile : tiles)
        tile->release();
}
