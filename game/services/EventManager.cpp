#include "game/services/EventManager.h"

#include "game/bridge/jni/Helper.h"

namespace managers {

EventManager* EventManager::getInstance() {
    static EventManager* instance = new EventManager();
    return instance;
}

void EventManager::triggerMissionFailed(const std::string& /*level*/, bool /*flag*/,
                                        const std::string& /*reason*/) {}

// Forwarding these to the analytics client and the advertising manager joins with the online
// services; until then they are heard and dropped.
void EventManager::triggerMissionStart(const std::string& /*level*/, bool /*flag*/) {}

void EventManager::triggerMissionAbandon(const std::string& /*level*/, bool /*flag*/,
                                         const std::string& /*reason*/) {}

void EventManager::triggerMissionComplete(const std::string& /*level*/, bool /*flag*/, int /*stars*/,
                                          int /*money*/) {}

void EventManager::triggerOptions(const std::string& /*screen*/, const std::string& /*option*/) {}

void EventManager::triggerUIInteraction(const std::string& /*category*/, const std::string& /*action*/,
                                        const std::string& /*kind*/, const std::string& /*context*/) {}

void EventManager::showInter(const std::string& /*location*/) {}

// It carries nothing of the player's state, so it goes to the analytics client already.
void EventManager::triggerSocial(const std::string& kind) {
    vavir::jni::Helper::callStaticVoid(vavir::jni::Helper::classes.deltaDNA,
                                       vavir::jni::Helper::deltaDNA.triggerSocial, kind);
}

// These carry the player's friends, frontier, lives and boosters, which come with the analytics client.
void EventManager::triggerLifeRequested(int /*count*/) {}

void EventManager::triggerRoadblockRequested(int /*count*/) {}

void EventManager::triggerGameStartedEvent() {}

void EventManager::triggerAttributionAndroid() {}

void EventManager::showMoreApps() {
    vavir::jni::Helper::callStaticVoid(vavir::jni::Helper::classes.chartboost,
                                       vavir::jni::Helper::chartboost.onShowMoreApps);
}

void EventManager::triggerAchievement(const std::string& /*name*/, const std::string& /*page*/) {}

}  // namespace managers
