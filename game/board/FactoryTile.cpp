/*
 * Keeps stacks of ready tiles and hands them out again, building a new tile when a stack is empty.
 * One reference travels with a tile: the get methods pass it to the caller and the add methods
 * take it back, except from combos and tiles already pooled. Food tiles share one stack, while
 * obstacles are sorted by the kind they started as. Capacities limit what is kept, not how many
 * tiles can be in use.
 */
#include "game/board/FactoryTile.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardDefs.h"
#include "game/board/FoodTile.h"
#include "game/board/ObstacleTile.h"

FactoryTile* FactoryTile::create(int foodCapacity, const std::vector<int>& obstacleKinds,
                                 int perKindCapacity) {
    auto* factory = new FactoryTile();
    factory->init(foodCapacity, obstacleKinds, perKindCapacity);
    factory->autorelease();
    return factory;
}

FactoryTile::~FactoryTile() {
    purge();
}

bool FactoryTile::init(int foodCapacity, const std::vector<int>& obstacleKinds, int perKindCapacity) {
    foodCapacity_ = foodCapacity;
    perKindCapacity_ = perKindCapacity;
    for (int i = 0; i < foodCapacity; ++i)
        push(foodPool_, newFoodTile(), static_cast<size_t>(foodCapacity));
    for (int kind : obstacleKinds) {
        if (kind < board::kFoodBox || kind > board::kDice) {
            engine::log("FactoryTile: obstacle kind %d is never dealt; no pool", kind);
            continue;
        }
        auto& pool = obstaclePools_[kind];
        for (int i = 0; i < perKindCapacity; ++i) {
            // A kind listed twice does no harm: on the second pass the pool is full, so push
            // releases each extra tile at once.
            push(pool, newObstacleTile(kind, 1, 0), static_cast<size_t>(perKindCapacity));
        }
    }
    return true;
}

FoodTile* FactoryTile::newFoodTile() {
    FoodTile* tile = FoodTile::createWithID(1);
    tile->retain();
    return tile;
}

ObstacleTile* FactoryTile::newObstacleTile(int kind, int food, int part) {
    ObstacleTile* tile = ObstacleTile::createWithID(kind, food, part);
    tile->retain();
    return tile;
}

void FactoryTile::push(std::vector<FoodTile*>& pool, FoodTile* tile, size_t capacity) {
    if (pool.size() >= capacity) {
        // The caller's reference is used up on both paths, so a caller must not touch the tile
        // after this unless it holds another.
        tile->release();
        return;
    }
    if (tile->getSprite() && tile->getSprite()->getParent()) tile->getSprite()->removeFromParent();
    // Resetting on the way in means a tile taken out carries no rotation, opacity or the like from
    // its last use; the caller still has to set its food id.
    tile->reset();
    tile->setInPool(true);
    pool.push_back(tile);
}

FoodTile* FactoryTile::getTilePool() {
    if (foodPool_.empty()) return newFoodTile();
    FoodTile* tile = foodPool_.back();
    foodPool_.pop_back();
    tile->setInPool(false);
    return tile;
}

ObstacleTile* FactoryTile::getObstaclePool(int kind, int food, int part) {
    auto it = obstaclePools_.find(kind);
    if (it == obstaclePools_.end() || it->second.empty()) return newObstacleTile(kind, food, part);
    auto* tile = static_cast<ObstacleTile*>(it->second.back());
    it->second.pop_back();
    tile->setInPool(false);
    // A pooled tile is rebuilt for the wanted food. The part is used just for new tiles, which
    // suits the pooled kinds, as baskets have no pool.
    tile->buildRecyclable(kind, food);
    return tile;
}

void FactoryTile::addTilePool(FoodTile* tile) {
    if (!tile || tile->isCombo()) return;
    // Pooling a tile twice would later hand the same tile to two cells and release it once too
    // often.
    if (tile->isInPool()) {
        engine::log("FactoryTile::addTilePool: the tile is pooled already");
        return;
    }
    if (tile->isClassObstacle()) {
        addObstaclePool(static_cast<ObstacleTile*>(tile));
        return;
    }
    push(foodPool_, tile, static_cast<size_t>(foodCapacity_));
}

void FactoryTile::addObstaclePool(ObstacleTile* tile) {
    if (!tile) return;
    if (tile->isInPool()) {
        engine::log("FactoryTile::addObstaclePool: the tile is pooled already");
        return;
    }
    // The starting kind is used, so a tile goes back to the pool of the kind it was built as, even
    // if its obstacle has been opened since.
    auto it = obstaclePools_.find(tile->getStartKind());
    if (it == obstaclePools_.end()) {
        tile->release();
        return;
    }
    push(it->second, tile, static_cast<size_t>(perKindCapacity_));
}

size_t FactoryTile::getObstaclePoolSize(int kind) const {
    auto it = obstaclePools_.find(kind);
    return it == obstaclePools_.end() ? 0 : it->second.size();
}

void FactoryTile::purge() {
    for (FoodTile* tile : foodPool_)
        tile->release();
    foodPool_.clear();
    for (auto& [kind, pool] : obstaclePools_) {
        for (FoodTile* tile : pool)
            tile->release();
        // The emptied pools stay in the map, so obstacles can still be returned after a purge, and
        // a second purge releases nothing twice.
        pool.clear();
    }
}
