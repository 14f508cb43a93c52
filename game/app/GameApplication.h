#pragma once

#include <memory>

#include "engine/platform/Application.h"
#include "game/app/DebugConsole.h"
#include "game/events/CustomListeners.h"

// The application object the engine drives: at launch it starts the download manager and the social
// session, fixes the design resolution, runs the loading scene, switches the development aids on where
// the build has them (the statistics display and the debug console) and turns the back key into the
// game's "backButton" event; it tells the game when it goes to the background and comes back.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The debug console's port (before the launch; 0 takes any free one).
    void setDebugConsolePort(int port) { debugConsolePort_ = port; }
    // Null without the development aids.
    gameUtils::DebugConsole* getDebugConsole() const { return debugConsole_.get(); }

private:
    void openDebugConsole();

    int debugConsolePort_ = gameUtils::DebugConsole::kDefaultPort;
    std::unique_ptr<gameUtils::DebugConsole> debugConsole_;
    // The back key's release, turned into "backButton".
    gameUtils::CustomListeners listeners_;
};
