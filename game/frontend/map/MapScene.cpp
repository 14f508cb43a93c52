#include "game/frontend/map/MapScene.h"

#include "engine/scene/Scene.h"
#include "game/data/GameExit.h"
#include "game/data/GameManager.h"

engine::Scene* MapScene::createScene() {
    return engine::Scene::createWithLayer<MapScene>();
}

MapScene* MapScene::create() {
    return engine::createAndInit<MapScene>();
}

bool MapScene::init() {
    if (!Layer::init()) return false;
    auto* manager = managers::GameManager::getInstance();
    manager->inLevel = false;
    manager->inputEnabled = true;
    // A popup that handles the key clears the input flag while it shows.
    listeners_.addWithNode(this, manager->names.backButton, [](engine::EventCustom*) {
        if (managers::GameManager::getInstance()->inputEnabled) GameExit::quit();
    });
    return true;
}
