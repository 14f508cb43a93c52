#include "game/services/APSManager.h"

#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/FBManager.h"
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
    const UserData* me = DataManager::getInstance()->getMe();
    const int seconds =
        me->getSecondsPerLife() * (me->getMaxLives() - me->getLives() - 1) + me->getSecondsNextLive();
    CommonUtils::scheduleRefillLives(LocalizedString::getString("PUSHN_REFILL_LIVES"), seconds);
}

}  // namespace managers
