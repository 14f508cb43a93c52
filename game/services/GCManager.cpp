#include "game/services/GCManager.h"

#include "game/services/NativeUtils.h"

namespace managers {

namespace {

// The game-services configuration: the identifiers the services know the leaderboard and the
// achievements by, in the order the player data registers the achievements (`GameAchievements`).
const char* const kLeaderboardId = "leaderboard.total_score";
const std::array<std::string, GCManager::kAchievementCount> kAchievementIds{
    "achievement.first_win",         "achievement.unlock_boosters",  "achievement.every_booster",
    "achievement.stars_40",          "achievement.stars_80",         "achievement.orders_150",
    "achievement.boosters_in_level", "achievement.orders_300",       "achievement.cinnamon_rolls_25",
    "achievement.rainbow_ice_25",    "achievement.coffee_makers_25", "achievement.combos_30",
    "achievement.food_boxes_50",     "achievement.food_trays_50",    "achievement.match_14",
    "achievement.very_happy_win",    "achievement.moves_left_win",   "achievement.extra_moves_lost",
};

}  // namespace

GCManager::GCManager()
    : leaderboardId_(kLeaderboardId), achievementIds_(kAchievementIds), ingameTag_("ingame") {}

GCManager* GCManager::getInstance() {
    static GCManager* instance = new GCManager();
    return instance;
}

bool GCManager::isAvailable() const {
    return isUserConnected();
}

bool GCManager::isUserConnected() const {
    return NativeUtils::isSignedIn();
}

void GCManager::authenticateLocalUser() {}

void GCManager::showLeaderBoard(const std::string& /*id*/) {
    if (!isUserConnected()) authenticateLocalUser();
}

void GCManager::showAchievements() {
    if (!isUserConnected()) authenticateLocalUser();
}

void GCManager::submitScore(long long score, const std::string& leaderboardId) {
    if (isUserConnected()) NativeUtils::submitScore(leaderboardId, score);
}

void GCManager::submitAchievement(const std::string& /*id*/, double /*percent*/, bool /*incremental*/) {}

}  // namespace managers
