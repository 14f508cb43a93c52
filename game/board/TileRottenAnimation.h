#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine
class FoodTile;

// Rotten food: the turning (shake, hop, tint, smoke and the rotten effect), the idle pulse of a
// rotten tile and the cure.
class TileRottenAnimation : public engine::Ref {
public:
    // How long the smoke of a turning emits.
    static constexpr float kSmokeTime = 0.3f;

    // `layer` takes the smoke (the tiles layer).
    static TileRottenAnimation* create(engine::Node* layer);

    void startAppearTileAnimation(FoodTile* tile, float delay, engine::ActionManager* actionManager);
    // Each after `delay` seconds (at once for 0).
    void startIdleAnimation(FoodTile* tile, float delay, engine::ActionManager* actionManager);
    void startRemoveAnimation(FoodTile* tile, float delay, engine::ActionManager* actionManager);

private:
    explicit TileRottenAnimation(engine::Node* layer) : layer_(layer) {}
    static void afterDelay(FoodTile* tile, float delay, engine::ActionManager* actionManager,
                           const std::function<void()>& step);

    // The board's tiles layer (borrowed).
    engine::Node* layer_;
};
