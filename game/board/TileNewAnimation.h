#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine

// Refilled tiles drop in; at the level start every tile spins in. When the last pending animation
// has ended, "onEndAnimationCreateTiles" is dispatched, and after the start sweep "activateBoard"
// is posted too.
class TileNewAnimation : public engine::Ref {
public:
    static constexpr float T = 0.15f;

    // `layer` takes the start sweep's effects (the tiles layer).
    static TileNewAnimation* create(engine::Node* layer);

    void startNewTileAnimation(engine::Node* sprite, const std::vector<engine::Node*>& assets, float delay,
                               engine::ActionManager* actionManager);
    void startAppearTileAnimation(engine::Node* sprite, float delay, engine::ActionManager* actionManager);
    void onEndAnimationTileNew(bool activate);
    int getPending() const { return pending_; }

private:
    explicit TileNewAnimation(engine::Node* layer) : layer_(layer) {}

    int pending_ = 0;
    bool soundPlayed_ = false;
    // The board's tiles layer (borrowed).
    engine::Node* layer_;
};
