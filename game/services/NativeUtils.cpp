#include "game/services/NativeUtils.h"

#include "game/bridge/jni/HostClasses.h"
#include "game/utils/JavaCallHelpers.h"

bool NativeUtils::isSignedIn() {
    return JavaCallHelpers::call<bool>("isSignedIn", vavir::jni::hostclass::kNativeUtils).value_or(false);
}

void NativeUtils::submitScore(const std::string& leaderboardId, long long score) {
    JavaCallHelpers::callVoid("submitScore", vavir::jni::hostclass::kNativeUtils, leaderboardId, score);
}
