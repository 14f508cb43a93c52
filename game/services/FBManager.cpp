#include "game/services/FBManager.h"

#include "engine/base/Log.h"
#include "game/utils/InetUtils.h"

namespace managers {

FBManager* FBManager::getInstance() {
    static FBManager* instance = new FBManager();
    return instance;
}

bool FBManager::isConnectedToFBAndPIO() const {
    return gameUtils::InetUtils::getInstance()->hasInet() && loggedIn_ && pioConnected_;
}

// Only a logged-in player's profile shows achievement pages; the login and the graph request on
// "me/achievements" join with the social layer, so until then there is nothing to post.
void FBManager::publishAchievement(const std::string& /*page*/) {}

void FBManager::deleteAchievement(const std::string& /*page*/) {}

// The session, the app events and the stories join with the social layer; until then no player is
// logged in, and these have nothing to send.
void FBManager::fbLogin() {
    engine::log("FBManager: no social session to log in with");
}

void FBManager::sendAchievedLevel(int /*level*/) {}

void FBManager::sendAllInvite() {}

void FBManager::shareOpenGraph(const std::string& /*action*/, const std::string& /*object*/,
                               const std::string& /*title*/, const std::string& /*description*/,
                               const std::string& /*fifth*/, const std::string& /*last*/) {}

}  // namespace managers
