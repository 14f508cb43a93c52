#pragma once

#include <string>

// The game-services bridge class of the Java side: sign-in, the leaderboards and the achievements.
// Each call looks its method up (a missing one answers false or does nothing).
class NativeUtils {
public:
    static bool isSignedIn();
    static void signIn();
    static void signOut();
    static void submitScore(const std::string& leaderboardId, long long score);
    static void unlockAchievement(const std::string& id);
    static void incrementAchievement(const std::string& id, int steps);
    static void showAchievements();
    static void showLeaderboards();
    static void showLeaderboard(const std::string& id);
};
