/*
 * Shuts the game down once: after the director has ended, a further call returns without touching
 * the settings or database.
 */
#include "game/data/GameExit.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"

void GameExit::quit() {
    auto* director = engine::Director::getInstance();
    if (director->hasEnded()) return;
    engine::UserDefault::getInstance()->flush();
    managers::DataManager::getInstance()->getDB()->close();
    director->end();
}
