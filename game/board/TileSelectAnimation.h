#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
}
class FoodTile;

// A tile joins the chain: a squash of its tile-and-circle sprite, then its food breathes.
class TileSelectAnimation : public engine::Ref {
public:
    static TileSelectAnimation* create();

    void startAnimationSelected(FoodTile* tile, engine::ActionManager* actionManager);
    // Stops the tile's sprite, tile-and-circle and food actions on that manager, scales back to 1.
    void removeActionsFromTile(FoodTile* tile, engine::ActionManager* actionManager);

private:
    TileSelectAnimation() = default;
};
