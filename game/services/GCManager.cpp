/*
 * Relays sign-in, leaderboard and achievement requests to NativeUtils through one shared object.
 * Apart from the sign-in check and the sign-in itself, a request first asks isUserConnected. While
 * signed out, the show methods start the sign-in instead, and the submit methods drop their data
 * without queueing it.
 */
#include "game/services/GCManager.h"

#include <algorithm>
#include <cmath>

#include "game/services/GameServicesIds.h"
#include "game/services/NativeUtils.h"

namespace managers {

namespace {

// The static_assert stops the build if the identifier list and kAchievementCount drift apart, so
// the copy fills the array exactly.
std::array<std::string, GCManager::kAchievementCount> achievementIds() {
    static_assert(gameservices::kAchievementIds.size() == GCManager::kAchievementCount);
    std::array<std::string, GCManager::kAchievementCount> ids;
    std::copy(gameservices::kAchievementIds.begin(), gameservices::kAchievementIds.end(), ids.begin());
    return ids;
}

}  // namespace

GCManager::GCManager()
    : leaderboardId_(gameservices::kLeaderboardId), achievementIds_(achievementIds()), ingameTag_("ingame") {}

GCManager* GCManager::getInstance() {
    // Never deleted, so references handed out by the getters stay valid until the process ends.
    static GCManager* instance = new GCManager();
    return instance;
}

bool GCManager::isAvailable() const {
    return isUserConnected();
}

bool GCManager::isUserConnected() const {
    return NativeUtils::isSignedIn();
}

void GCManager::authenticateLocalUser() {
    NativeUtils::signIn();
}

void GCManager::showLeaderBoard(const std::string& id) {
    if (!isUserConnected()) {
        authenticateLocalUser();
    } else if (id.empty()) {
        NativeUtils::showLeaderboards();
    } else {
        NativeUtils::showLeaderboard(id);
    }
}

void GCManager::showAchievements() {
    if (!isUserConnected()) {
        authenticateLocalUser();
    } else {
        NativeUtils::showAchievements();
    }
}

void GCManager::submitScore(long long score, const std::string& leaderboardId) {
    if (isUserConnected()) NativeUtils::submitScore(leaderboardId, score);
}

void GCManager::submitAchievement(const std::string& id, double percent, bool incremental) {
    if (!isUserConnected()) return;
    if (!incremental) {
        NativeUtils::unlockAchievement(id);
        return;
    }
    // Within the int range before the cast (a NaN counts as nothing done).
    const double whole = std::isnan(percent) ? 0.0 : std::clamp(std::trunc(percent), 0.0, 1.0e9);
    const int steps = static_cast<int>(whole);
    // 37.9 adds 37 steps, while 0.4, a negative value or a NaN becomes 0 and so adds 1.
    NativeUtils::incrementAchievement(id, steps > 0 ? steps : 1);
}

}  // namespace managers
