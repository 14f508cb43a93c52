/*
 * Checks what reaches the platform's game services when the game signs in, shows lists, submits
 * scores or reports achievements. The first group calls the services directly and reads the calls
 * recorded on the Java bridge, once signed in and once signed out. The second goes through the
 * achievement registry: a property is set, the registry is checked, and progress goes out as
 * increments or an unlock. What was submitted is also remembered in the user defaults, so clearing
 * the player's data has to reset both places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/platform/UserDefault.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameAchievements.h"
#include "game/services/GCManager.h"
#include "host/java/app/NativeUtils.h"
#include "support/PlayerDataFixture.h"

namespace {

using managers::GCManager;
using Args = std::vector<std::string>;

const std::string kBridge = host::java::NativeUtils::className();

class GameServicesTest : public moxiban::testing::ServicesFixture {
protected:
    GCManager* services() { return GCManager::getInstance(); }
    void signIn(bool signedIn) { java().get<host::java::NativeUtils>().setSignedIn(signedIn); }
};

TEST_F(GameServicesTest, AnIncrementIsTheWholePercentAndAtLeastOne) {
    signIn(true);
    struct Case {
        double percent;
        bool incremental;
        const char* method;
        Args args;
    };
    // An incremental percent loses its fraction and is then raised to at least 1: 37.9 gives 37,
    // while 0.4, 0 and -3 all give 1. Without the increment flag the percent plays no part, so
    // even 12 unlocks.
    const Case cases[] = {
        {37.9, true, "incrementAchievement", {"ach.a", "37"}},
        {0.4, true, "incrementAchievement", {"ach.a", "1"}},
        {0.0, true, "incrementAchievement", {"ach.a", "1"}},
        {-3.0, true, "incrementAchievement", {"ach.a", "1"}},
        {100.0, true, "incrementAchievement", {"ach.a", "100"}},
        {100.0, false, "unlockAchievement", {"ach.a"}},
        {12.0, false, "unlockAchievement", {"ach.a"}},
    };
    // The recorded calls are cleared for each case, so the comparison sees that case's call alone.
    for (const Case& c : cases) {
        java().cls(kBridge).clearCalls();
        services()->submitAchievement("ach.a", c.percent, c.incremental);
        EXPECT_EQ(calls(kBridge, c.method), std::vector<Args>{c.args}) << c.percent << " " << c.incremental;
    }
}

// Signed out, the requests to show something lead to a sign-in, while scores and achievements are
// dropped without one.
TEST_F(GameServicesTest, SignedOutOnlyTheSignInCheckAndTheSignInReachTheBridge) {
    signIn(false);
    services()->authenticateLocalUser();
    services()->showLeaderBoard("");
    services()->showLeaderBoard(services()->getLeaderboardId());
    services()->showAchievements();
    services()->submitScore(1200, services()->getLeaderboardId());
    services()->submitAchievement(services()->getAchievementIds()[0], 100, false);
    services()->submitAchievement(services()->getAchievementIds()[1], 50, true);
    EXPECT_FALSE(services()->isAvailable());
    for (const std::string& method : methods(kBridge))
        EXPECT_TRUE(method == "isSignedIn" || method == "gameServicesSignIn") << method;
    // Four is authenticateLocalUser, the two leaderboard calls and the achievements list. The
    // three submissions add nothing.
    EXPECT_EQ(calls(kBridge, "gameServicesSignIn").size(), 4u);
}

TEST_F(GameServicesTest, SignedInTheListsScoresAndAchievementsGoThrough) {
    signIn(true);
    const std::string board = services()->getLeaderboardId();
    // An empty id opens the overview of all leaderboards, and a given id opens that one board.
    services()->showLeaderBoard("");
    services()->showLeaderBoard(board);
    services()->showAchievements();
    services()->submitScore(1200, board);
    EXPECT_EQ(calls(kBridge, "showLeaderboards").size(), 1u);
    EXPECT_EQ(calls(kBridge, "showLeaderboard"), std::vector<Args>{{board}});
    EXPECT_EQ(calls(kBridge, "showAchievements").size(), 1u);
    EXPECT_EQ(calls(kBridge, "submitScore"), (std::vector<Args>{{board, "1200"}}));
    EXPECT_TRUE(calls(kBridge, "gameServicesSignIn").empty());
}

// The registry's checks with the game services as the player's data reaches them.
class AchievementStepsTest : public moxiban::testing::PlayerDataFixture {
protected:
    // The registry is a singleton shared by the tests, so it is emptied and filled again to start
    // with nothing unlocked.
    void SetUp() override {
        PlayerDataFixture::SetUp();
        java().get<host::java::NativeUtils>().setSignedIn(true);
        AchManager::getInstance()->setReports(nullptr);
        AchManager::getInstance()->clear();
        GameAchievements::registerWith(*AchManager::getInstance());
    }
    // The registry is put back before the base class takes down the player's data, so no progress
    // leaks into a later test.
    void TearDown() override {
        AchManager::getInstance()->clear();
        GameAchievements::registerWith(*AchManager::getInstance());
        PlayerDataFixture::TearDown();
    }

    // Adds up the steps of all increments for one achievement, because the service accumulates
    // them and does not take a total.
    int stepsSent(const std::string& id) {
        int total = 0;
        for (const auto& call : java().cls(kBridge).getCalls("incrementAchievement")) {
            if (call.args[0] == id) total += std::stoi(call.args[1]);
        }
        return total;
    }
};

TEST_F(AchievementStepsTest, RepeatedChecksIncrementTheAchievementByOneHundredInAll) {
    auto* registry = AchManager::getInstance();
    const std::string id = GCManager::getInstance()->getAchievementIds()[7];  // 300 orders
    // Of 300 orders, 75, 150 and 300 are 25, 50 and 100 percent. Sending the full percent at each
    // of the six checks would add up to 350, so only the growth may go out and a repeated value
    // must add nothing.
    for (int orders : {75, 75, 150, 150, 300, 300}) {
        registry->setPropertyValue("completeorders_300", orders, false);
        registry->checkAchievements();
    }
    EXPECT_EQ(stepsSent(id), 100);
    EXPECT_TRUE(registry->getAchievement(id)->getUnlocked());
}

TEST_F(AchievementStepsTest, ClearingThePlayersDataLetsTheAchievementsBeEarnedAgain) {
    auto* registry = AchManager::getInstance();
    auto* store = engine::UserDefault::getInstance();
    const std::string first = GCManager::getInstance()->getAchievementIds()[0];
    // This stored key marks the achievement as submitted, beside the unlocked flag in the
    // registry. If either outlived a clear, the achievement could not be earned again.
    const std::string key = AchManager::submittedKey(first);
    auto unlocks = [&] { return java().cls(kBridge).countCalls("unlockAchievement"); };
    registry->setPropertyValue("winlevel_1", 1, true);
    registry->checkAchievements();
    EXPECT_EQ(unlocks(), 1u);
    EXPECT_TRUE(store->hasKey(key.c_str()));

    data()->clearLocalData();  // a social log-out
    EXPECT_FALSE(registry->getAchievement(first)->getUnlocked());
    EXPECT_FALSE(store->hasKey(key.c_str()));
    registry->setPropertyValue("winlevel_1", 1, true);
    registry->checkAchievements();
    EXPECT_EQ(unlocks(), 2u);

    data()->clear();  // the testers' clear
    EXPECT_FALSE(store->hasKey(key.c_str()));
    // The restart and the new registration rebuild the achievement from what was kept, so a
    // leftover in storage would show up as unlocked.
    restart();
    registry->clear();
    GameAchievements::registerWith(*registry);
    EXPECT_FALSE(registry->getAchievement(first)->getUnlocked());
}

}  // namespace
