/*
 * Sends the game-wide pause and resume events under names kept by the game manager. Nothing is
 * counted here, so callers must pair each hold with one release.
 */
#include "game/level/PurchasePause.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/GameManager.h"

namespace purchasepause {

void hold() {
    auto* manager = managers::GameManager::getInstance();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(manager->names.totalPauseGame);
}

void release() {
    auto* manager = managers::GameManager::getInstance();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        manager->names.totalUnPauseGame);
}

}  // namespace purchasepause
