#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/frontend/menu/PreloaderManager.h"

namespace engine {
class Scene;
}

// The first scene: a still picture with "LOADING" while the preloader loads every texture, sprite
// sheet and skeletal animation the menus and levels use. On its way in it checks the application's
// version, reads the game settings, starts the player's data, reads the map and asks for the
// connection; when the preloader is done it starts the download manager, reads the packaged content
// descriptor and hands over to the main menu.
class LoadingScreenScene : public engine::Layer {
public:
    // The setting that keeps the version of the last start.
    static constexpr const char* kLastVersionKey = "lastVersion";

    static engine::Scene* createScene();
    static LoadingScreenScene* create();
    ~LoadingScreenScene() override;
    bool init() override;

    // A version other than the stored one (a first start too) deletes the installed downloads and
    // is stored; answers whether it did.
    static bool checkVersion();
    // Queues the screens' textures, sheets and animations, in loading order.
    static void queueContent(managers::PreloaderManager& preloader);

    // The preloader's completion; runs once.
    void complete();

    managers::PreloaderManager* getPreloader() const { return preloader_.get(); }

private:
    engine::RefPtr<managers::PreloaderManager> preloader_;
    bool completed_ = false;
};
