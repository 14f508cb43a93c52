#pragma once

#include <cstddef>
#include <set>

class FoodTile;

// The tiles a board owns: one reference on each tile placed on the board, held from its placement
// until it goes back to a pool or is let go. A tile keeps its place here while it is off the map
// (falling into a blender, shrinking away), so a board destroyed mid-move lets go of those too.
class TileRegistry {
public:
    TileRegistry() = default;
    TileRegistry(const TileRegistry&) = delete;
    TileRegistry& operator=(const TileRegistry&) = delete;
    ~TileRegistry() { releaseAll(); }

    // Takes the caller's reference.
    void own(FoodTile* tile);
    // Hands the reference to the caller; false when the tile is not owned here.
    bool disown(FoodTile* tile);
    // Lets go of the reference.
    void release(FoodTile* tile);
    bool owns(FoodTile* tile) const { return tiles_.count(tile) > 0; }
    size_t size() const { return tiles_.size(); }
    void releaseAll();

private:
    std::set<FoodTile*> tiles_;
};
