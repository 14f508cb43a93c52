#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

class FoodTile;

// The tiles a board owns: one reference on each tile placed on the board, held from its placement
// until it goes back to a pool or is let go. A tile keeps its place here while it is off the map
// (falling into a blender, shrinking away), so a board destroyed mid-move lets go of those too.
class TileRegistry {
public:
    TileRegistry();
    TileRegistry(const TileRegistry&) = delete;
    TileRegistry& operator=(const TileRegistry&) = delete;
    ~TileRegistry() { releaseAll(); }

    // Takes the caller's reference.
    void own(FoodTile* tile);
    // Hands the reference to the caller; false when the tile is not owned here.
    bool disown(FoodTile* tile);
    // Lets go of the reference.
    void release(FoodTile* tile);
    bool owns(FoodTile* tile) const {
        return std::binary_search(tiles_.begin(), tiles_.end(), tile, std::less<FoodTile*>());
    }
    size_t size() const { return tiles_.size(); }
    void releaseAll();

private:
    // Sorted: a board's few dozen tiles are found by halving, and placing one allocates nothing.
    std::vector<FoodTile*> tiles_;
};
