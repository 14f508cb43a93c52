#pragma once

#include <map>
#include <vector>

#include "engine/base/Ref.h"

class FoodTile;
class ObstacleTile;

// Pools of ready tiles, so that a move's removal and refill reuse tiles instead of building them:
// one stack of food tiles and one per pooled obstacle kind. A pooled tile has no parent and is in
// no board map; each pool holds one reference per tile.
class FactoryTile : public engine::Ref {
public:
    // Fills the food pool with `foodCapacity` tiles and a pool of `perKindCapacity` tiles for each
    // obstacle kind listed (only the kinds that can be dealt, 1 to 4, are pooled).
    static FactoryTile* create(int foodCapacity, const std::vector<int>& obstacleKinds, int perKindCapacity);
    ~FactoryTile() override;

    // New tiles, retained for the caller.
    FoodTile* newFoodTile();
    ObstacleTile* newObstacleTile(int kind, int food, int part);
    // A tile out of the pool (the caller takes the pool's reference), or a new one.
    FoodTile* getTilePool();
    ObstacleTile* getObstaclePool(int kind, int food, int part);
    // Takes the caller's reference: the tile is reset and pooled, or released when its pool is full
    // or missing. Combo tiles are neither pooled nor released; a tile already pooled is refused.
    void addTilePool(FoodTile* tile);
    void addObstaclePool(ObstacleTile* tile);
    // Releases every pooled tile.
    void purge();

    size_t getFoodPoolSize() const { return foodPool_.size(); }
    size_t getObstaclePoolSize(int kind) const;

private:
    FactoryTile() = default;
    bool init(int foodCapacity, const std::vector<int>& obstacleKinds, int perKindCapacity);
    void push(std::vector<FoodTile*>& pool, FoodTile* tile, size_t capacity);

    // Pooled tiles, one reference each.
    std::vector<FoodTile*> foodPool_;
    int foodCapacity_ = 0;
    std::map<int, std::vector<FoodTile*>> obstaclePools_;
    int perKindCapacity_ = 0;
};
