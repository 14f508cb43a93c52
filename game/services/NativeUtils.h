#pragma once

#include <string>

// The game-services bridge class of the Java side; each call looks its method up (a missing one
// answers false or does nothing).
class NativeUtils {
public:
    static bool isSignedIn();
    static void submitScore(const std::string& leaderboardId, long long score);
};
