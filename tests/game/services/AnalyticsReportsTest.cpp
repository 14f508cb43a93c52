#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameAchievements.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/GCManager.h"
#include "host/java/analytics/DeltaDNA.h"
#include "support/PlayerDataFixture.h"
#include "support/TempSearchPath.h"

namespace {

using Args = std::vector<std::string>;

constexpr std::int64_t kNow = 2'000'000;

// A level of the player's data played to its end: what the level's rules and its save report reach
// the analytics client with the player's state.
class AnalyticsReportsTest : public moxiban::testing::PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        data()->setCurrentTimeStamp(kNow, true);
        auto* registry = AchManager::getInstance();
        registry->setReports(nullptr);
        registry->clear();
        GameAchievements::registerWith(*registry);
        me()->setBooster(5000, 2, true, false);
        me()->setBooster(5002, 3, true, false);
        me()->setBooster(5001, 4, true, false);
        paths.write(
            "levels/level_21.xml",
            "<level moves=\"20\" movesToChange=\"5\" tilePayment=\"1\" orderPayment=\"10\" bkgrd=\"0\" "
            "stars=\"100,200,300\" products=\"0,1,18\" boosters=\"\" gameMode=\"0\"><obstaclePercents/>"
            "<customers random=\"0\" mustServe=\"2\"><c id=\"0\" movesToSpawn=\"0\" products=\"18|3\"/>"
            "<c id=\"1\" movesToSpawn=\"0\" products=\"18|3\"/></customers><board>"
            "<cell id=\"0_0\" ingredient=\"-1\" obstacle=\"0\"/><cell id=\"1_0\" ingredient=\"-1\" "
            "obstacle=\"0\"/><cell id=\"2_0\" ingredient=\"-1\" obstacle=\"0\"/></board></level>");
        auto* level = LevelXMLReader::getInstance();
        level->level = -1;
        level->load(21);
        ASSERT_TRUE(level->isPlayable());
        // Started twice without a win.
        me()->setLastRetryTime(21);
        me()->setLastRetryTime(21);
        game->resetGame();
        game->lifeTaken = false;
        game->setGameData(level->moves, 2);
        game->inLevel = true;
    }
    void TearDown() override {
        game->inLevel = false;
        game->resetGame();
        game->setGameData(0, 0);
        LevelXMLReader::getInstance()->level = -1;
        AchManager::getInstance()->clear();
        GameAchievements::registerWith(*AchManager::getInstance());
        PlayerDataFixture::TearDown();
    }

    std::vector<Args> reported(const char* method) {
        std::vector<Args> out;
        for (const auto& call : java().cls(host::java::DeltaDNA::kClassName).getCalls(method))
            out.push_back(call.args);
        return out;
    }

    moxiban::testing::TempSearchPath paths;
    managers::GameManager* game = managers::GameManager::getInstance();
};

TEST_F(AnalyticsReportsTest, ALostLevelReportsItsFailure) {
    for (int i = 0; i < 3; ++i)
        game->moveDone({{0, 3}});  // the first takes a life: 4 left
    game->orderDone(10, 0);
    game->loseCheat();  // 99 money: short of the first goal
    // Level, flag, reason, money, frontier, lives, boosters 5000, 5002, 5001, moves, customers,
    // first goal, moves used, orders served, retries.
    EXPECT_EQ(reported("triggerMissionFailed"),
              (std::vector<Args>{{"21", "false", "orderEnd", "99", "1", "4", "2", "3", "4", "20", "2", "100",
                                  "3", "1", "2"}}));
}

TEST_F(AnalyticsReportsTest, AWonLevelReportsItsCompletionAndTheFirstWin) {
    game->moveDone({{0, 3}});
    game->winCheat(2);
    game->saveDataEndGame();
    // Level, flag, stars, money, frontier, lives (before the one taken is given back), boosters,
    // moves, customers, first goal, moves used, orders finished.
    EXPECT_EQ(reported("triggerMissionComplete"),
              (std::vector<Args>{
                  {"21", "false", "2", "200", "1", "4", "2", "3", "4", "20", "2", "100", "20", "2"}}));
    const auto& ids = managers::GCManager::getInstance()->getAchievementIds();
    // Identifier, page, friends, frontier, lives, boosters: the first win, and every customer happy.
    EXPECT_EQ(reported("triggerAchievement"),
              (std::vector<Args>{{ids[0], "ach1.html", "0", "1", "5", "2", "3", "4"},
                                 {ids[15], "ach17.html", "0", "1", "5", "2", "3", "4"}}));
}

}  // namespace
