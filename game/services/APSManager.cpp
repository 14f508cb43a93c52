/*
 * Works out when the player's lives will be full and sets a local notice for that moment. It also
 * calls registerDevice once at the start and after each social connection.
 */
#include "game/services/APSManager.h"

#include "game/services/FBManager.h"
#include "game/services/PlayerState.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/LocalizedString.h"

namespace managers {

APSManager* APSManager::getInstance() {
    static APSManager* instance = new APSManager();
    return instance;
}

APSManager::APSManager() {
    listeners_.add(FBManager::getInstance()->fbConnectionEnd,
                   [this](engine::EventCustom*) { registerDevice(); });
    registerDevice();
}

void APSManager::scheduleRefillLives() {
    const PlayerState::Lives lives = PlayerState::current().lives();
    if (lives.lives >= lives.maxLives || lives.secondsToNext < 0) return;
    // The next life, then one life's time for each further one missing.
    const int seconds = lives.secondsPerLife * (lives.maxLives - lives.lives - 1) + lives.secondsToNext;
    // With 2 of 5 lives, 1800 s per life and 600 s to the next one, the delay is 1800 * 2 + 600 =
    // 4200 s.
    CommonUtils::scheduleRefillLives(LocalizedString::getString("PUSHN_REFILL_LIVES"), seconds);
}

}  // namespace managers
