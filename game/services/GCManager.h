#pragma once

#include <array>
#include <string>

namespace managers {

// The platform's game services: sign-in, the total-score leaderboard and the achievements, with the
// identifiers the services know them by (settings of the build; the achievements' rules are the
// player data's: `GameAchievements`). Every call goes to the Java side's bridge class
// (`NativeUtils`); while the player is not signed in only the sign-in check and the sign-in itself
// reach it.
class GCManager {
public:
    static constexpr size_t kAchievementCount = 18;

    static GCManager* getInstance();

    bool isAvailable() const;
    bool isUserConnected() const;
    void authenticateLocalUser();
    // Not signed in: starts the sign-in. An empty id shows every leaderboard.
    void showLeaderBoard(const std::string& id);
    // Not signed in: starts the sign-in.
    void showAchievements();
    // Signed in: submits the score to the leaderboard.
    void submitScore(long long score, const std::string& leaderboardId);
    // Signed in: unlocks the achievement, or with `incremental` adds the whole part of `percent`
    // (at least 1) to its steps. The registry sends only the steps it has not sent before.
    void submitAchievement(const std::string& id, double percent, bool incremental);
    void initGC() {}
    void reset() {}

    const std::string& getLeaderboardId() const { return leaderboardId_; }
    const std::array<std::string, kAchievementCount>& getAchievementIds() const { return achievementIds_; }
    const std::string& getIngameTag() const { return ingameTag_; }

private:
    GCManager();

    const std::string leaderboardId_;
    const std::array<std::string, kAchievementCount> achievementIds_;
    const std::string ingameTag_;
};

}  // namespace managers
