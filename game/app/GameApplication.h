#pragma once

#include "engine/platform/Application.h"
#include "game/events/CustomListeners.h"

namespace engine {
class EventListenerKeyboard;
}

// The application object the engine drives: it fixes the design resolution, runs the first scene,
// turns the back key into the game's "backButton" event and tells the game when it goes to the
// background and comes back.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // What the loading scene loads before the first menu, done at once: the sprite sheets and skeletal
    // animations of the menus and levels, the game settings and the player's data.
    static void loadStartContent();

private:
    // The back key's release, turned into "backButton".
    gameUtils::CustomListeners listeners_;
};
