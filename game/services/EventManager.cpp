#include "game/services/EventManager.h"

namespace managers {

EventManager* EventManager::getInstance() {
    static EventManager* instance = new EventManager();
    return instance;
}

void EventManager::triggerMissionFailed(const std::string& /*level*/, bool /*flag*/,
                                        const std::string& /*reason*/) {}

void EventManager::triggerAchievement(const std::string& /*name*/, const std::string& /*page*/) {}

}  // namespace managers
