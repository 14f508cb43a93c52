#include "game/services/FBManager.h"

namespace managers {

FBManager* FBManager::getInstance() {
    static FBManager* instance = new FBManager();
    return instance;
}

// Only a logged-in player's profile shows achievement pages; the login and the graph request on
// "me/achievements" join with the social layer, so until then there is nothing to post.
void FBManager::publishAchievement(const std::string& /*page*/) {}

void FBManager::deleteAchievement(const std::string& /*page*/) {}

}  // namespace managers
