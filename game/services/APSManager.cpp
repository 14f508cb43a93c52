#include "game/services/APSManager.h"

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

void APSManager::scheduleRefillLives(int secondsToFull) {
    CommonUtils::scheduleRefillLives(LocalizedString::getString("PUSHN_REFILL_LIVES"), secondsToFull);
}

}  // namespace managers
