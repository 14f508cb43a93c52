/*
 * Forwards sign-in, score and achievement actions to one Java class, finding the Java method by
 * its name at run time. Only the sign-in query brings an answer back; the other calls report
 * nothing to their caller.
 */
#include "game/services/NativeUtils.h"

#include "game/bridge/jni/HostClasses.h"
#include "game/utils/JavaCallHelpers.h"

namespace {

const std::string kBridge = vavir::jni::hostclass::kNativeUtils;

}  // namespace

bool NativeUtils::isSignedIn() {
    // An empty result counts as signed out, so a caller can't tell a call that gave no answer from
    // a real "no".
    return JavaCallHelpers::call<bool>("isSignedIn", kBridge).value_or(false);
}

void NativeUtils::signIn() {
    JavaCallHelpers::callVoid("gameServicesSignIn", kBridge);
}

void NativeUtils::signOut() {
    JavaCallHelpers::callVoid("gameServicesSignOut", kBridge);
}

void NativeUtils::submitScore(const std::string& leaderboardId, long long score) {
    JavaCallHelpers::callVoid("submitScore", kBridge, leaderboardId, score);
}

void NativeUtils::unlockAchievement(const std::string& id) {
    JavaCallHelpers::callVoid("unlockAchievement", kBridge, id);
}

// `steps` is an amount to add, not a new total.
void NativeUtils::incrementAchievement(const std::string& id, int steps) {
    JavaCallHelpers::callVoid("incrementAchievement", kBridge, id, steps);
}

void NativeUtils::showAchievements() {
    JavaCallHelpers::callVoid("showAchievements", kBridge);
}

void NativeUtils::showLeaderboards() {
    JavaCallHelpers::callVoid("showLeaderboards", kBridge);
}

void NativeUtils::showLeaderboard(const std::string& id) {
    JavaCallHelpers::callVoid("showLeaderboard", kBridge, id);
}
