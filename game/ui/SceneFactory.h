#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Where the popups and the map lead: a new level scene (retry, restart), the map (continue, exit)
// or a level's pre-game screen (a base of the map, a level intro). The application installs the
// makers when the game starts; tests install their own. Keeping the callers off those classes breaks
// the cycle between them and the scenes that create them.
class SceneFactory {
public:
    using Maker = std::function<engine::Scene*()>;

    static void setLevelSceneMaker(Maker maker);
    static void setMapSceneMaker(Maker maker);
    // The screen before a level (the loaded level file's).
    static void setPreGameSceneMaker(Maker maker);

    // Replaces the running scene with a new one of that kind (from the next frame on). False, and
    // logged, when no maker is installed or it made nothing.
    static bool replaceWithLevel();
    static bool replaceWithMap();
    static bool replaceWithPreGame();
};
