#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Where the level's popups lead: a new level scene (retry, restart) or the map (continue, exit).
// The level scene and the map scene install their makers when the game starts; tests install
// their own. Keeping the popups off those classes breaks the cycle between them and the scenes
// that create them.
class SceneFactory {
public:
    using Maker = std::function<engine::Scene*()>;

    static void setLevelSceneMaker(Maker maker);
    static void setMapSceneMaker(Maker maker);

    // Replaces the running scene with a new one of that kind (from the next frame on). False, and
    // logged, when no maker is installed or it made nothing.
    static bool replaceWithLevel();
    static bool replaceWithMap();
};
