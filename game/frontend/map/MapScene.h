#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The world map with the levels. This form is the place the level's popups lead back to: an empty
// screen that marks the game as out of a level; the map, its parts and its popups join with the
// front end.
class MapScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MapScene* create();
    bool init() override;
};
