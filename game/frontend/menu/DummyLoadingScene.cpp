/*
 * Shows the loading picture while `update` adds up frame times, then swaps in a new map scene once
 * `kDuration` is reached.
 */
#include "game/frontend/menu/DummyLoadingScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/menu/LoadingBackground.h"
#include "game/utils/ResolutionUtils.h"

engine::Scene* DummyLoadingScene::createScene() {
    return engine::Scene::createWithLayer<DummyLoadingScene>();
}

DummyLoadingScene* DummyLoadingScene::create() {
    return engine::createAndInit<DummyLoadingScene>();
}

bool DummyLoadingScene::init() {
    if (!Layer::init()) return false;
    gameUtils::ResolutionUtils::getInstance()->fixPosition(this);
    LoadingBackground::addTo(this);
    scheduleUpdate();
    return true;
}

void DummyLoadingScene::update(float dt) {
    elapsed_ += dt;
    // Frame times arrive as floats: the half second counts as reached within a millionth.
    if (done_ || elapsed_ + 1.0e-6f < kDuration) return;
    // Set before the scene is replaced, so a further `update` on this layer cannot create a second
    // map.
    done_ = true;
    engine::Director::getInstance()->replaceScene(MapScene::createScene());
}
