/*
 * Keeps one replaceable maker function for each of three scene kinds and swaps the running scene
 * for what the chosen maker returns. A setter has to run before its replace call can succeed; on
 * failure the running scene stays.
 */
#include "game/ui/SceneFactory.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

SceneFactory::Maker& levelMaker() {
    // Constructed on first use, so a maker can be set whatever the order in which static objects
    // are initialised.
    static SceneFactory::Maker maker;
    return maker;
}

SceneFactory::Maker& mapMaker() {
    static SceneFactory::Maker maker;
    return maker;
}

SceneFactory::Maker& preGameMaker() {
    static SceneFactory::Maker maker;
    return maker;
}

bool replaceWith(const SceneFactory::Maker& maker, const char* kind) {
    // Calling an empty `std::function` would throw, so a missing maker is treated like one that
    // returned null.
    engine::Scene* scene = maker ? maker() : nullptr;
    if (!scene) {
        engine::log("SceneFactory: no %s scene could be made", kind);
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

}  // namespace

void SceneFactory::setLevelSceneMaker(Maker maker) {
    levelMaker() = std::move(maker);
}

void SceneFactory::setMapSceneMaker(Maker maker) {
    mapMaker() = std::move(maker);
}

void SceneFactory::setPreGameSceneMaker(Maker maker) {
    preGameMaker() = std::move(maker);
}

bool SceneFactory::replaceWithLevel() {
    return replaceWith(levelMaker(), "level");
}

bool SceneFactory::replaceWithMap() {
    return replaceWith(mapMaker(), "map");
}

bool SceneFactory::replaceWithPreGame() {
    return replaceWith(preGameMaker(), "pre-game");
}
