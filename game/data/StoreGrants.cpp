/*
 * Turns purchases into changes of the player's record, mostly through its saving setters.
 */
#include "game/data/StoreGrants.h"

#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"

namespace {

UserData* me() {
    return managers::DataManager::getInstance()->getMe();
}

}  // namespace

void StoreGrants::addLives(int count) {
    // Only the last life raises the change event: three lives save the clock three times and
    // notify once.
    for (int i = 1; i <= count; ++i)
        me()->addLife(i == count);
}

void StoreGrants::addBooster(int id, int amount, bool notify) {
    me()->addBoosterAmount(id, amount, true, notify);
}

void StoreGrants::addPowerUp(int id, int amount, bool notify) {
    me()->addPowerUpAmount(id, amount, true, notify);
}

void StoreGrants::passRoadblock() {
    UserData* player = me();
    player->setRoadblock(player->getRoadblock() + 1, true, true);
    // Read back after the setter, so the game manager holds the raised count.
    managers::GameManager::getInstance()->openedRoadblock = player->getRoadblock();
}

int StoreGrants::addSpender() {
    UserData* player = me();
    // The overload with an argument stores the counter, the one without reads it.
    player->isSpender(player->isSpender() + 1);
    return player->isSpender();
}

void StoreGrants::countExtraMovesBought() {
    AchManager::getInstance()->addPropertyValue("buy_extramoves_1", 1, false);
}
