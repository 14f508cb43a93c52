#include "game/frontend/map/MapScene.h"

#include "engine/scene/Scene.h"
#include "game/data/GameManager.h"

engine::Scene* MapScene::createScene() {
    MapScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

MapScene* MapScene::create() {
    return engine::createAndInit<MapScene>();
}

bool MapScene::init() {
    if (!Layer::init()) return false;
    auto* manager = managers::GameManager::getInstance();
    manager->inLevel = false;
    manager->inputEnabled = true;
    return true;
}
