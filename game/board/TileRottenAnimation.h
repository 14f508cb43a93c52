#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/ParticleSystem.h"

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
    // Reads the turning's smoke and sound now: a level with rotten food calls it when it loads.
    static void preload();
    // Makes the rotten effects of up to `tiles` rotten tiles and a few smokes now, so that a turning
    // in play reuses them instead of making its own (a level with rotten food, when it loads).
    void prepare(std::size_t tiles);

    void startAppearTileAnimation(FoodTile* tile, float delay, engine::ActionManager* actionManager);
    // Each after `delay` seconds (at once for 0).
    void startIdleAnimation(FoodTile* tile, float delay, engine::ActionManager* actionManager);
    void startRemoveAnimation(FoodTile* tile, float delay, engine::ActionManager* actionManager);

private:
    explicit TileRottenAnimation(engine::Node* layer) : layer_(layer) {}
    // `step` at once for a delay of 0, else in a wait on the tile (no std::function: nothing to allocate).
    template <typename Step>
    static void afterDelay(FoodTile* tile, float delay, engine::ActionManager* actionManager, Step step);

    // A kept rotten effect no tile shows, else a new one (kept too).
    engine::Node* freeRottenFx();
    // A kept smoke that has finished and left the layer, else a new one (kept too).
    engine::ParticleSystem* freeSmoke();

    // The board's tiles layer (borrowed).
    engine::Node* layer_;
    // Every rotten effect and smoke made, in use or free (free: held by nothing else).
    std::vector<engine::RefPtr<engine::Node>> rottenFx_;
    std::vector<engine::RefPtr<engine::ParticleSystem>> smokes_;
};
