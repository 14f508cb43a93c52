#pragma once

#include "engine/scene/Layer.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Scene;
}

// The world map with the levels. This form is the least screen the game needs: the place the menu
// and the level's popups lead to, which marks the game as out of a level, lets the player's input on
// and ends the game on the back key. The map, its parts, its stories and its popups join with the
// map's own work.
class MapScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MapScene* create();
    bool init() override;

private:
    // The back key, heard while the map runs.
    gameUtils::CustomListeners listeners_;
};
