// What a won level's save tells the social network: the level reached, the beat-level story, the
// achievement pages and the total score, only for a logged-in player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialManagerFixture.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameAchievements.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "host/java/android/Bundle.h"

namespace {

class EndOfLevelSocialTest : public moxiban::testing::SocialManagerFixture {
protected:
    void SetUp() override {
        SocialManagerFixture::SetUp();
        // A clean registry with the game's achievements, reporting to the services.
        AchManager::getInstance()->clear();
        GameAchievements::registerWith(*AchManager::getInstance());
        AchManager::getInstance()->setReports(nullptr);
    }

    // Level 1 (goals 50, 80, 110) won with `money`.
    void win(int money) {
        LevelXMLReader::getInstance()->load(1);
        auto* game = managers::GameManager::getInstance();
        game->resetGame();
        game->setGameData(LevelXMLReader::getInstance()->moves,
                          static_cast<int>(LevelXMLReader::getInstance()->customers.size()));
        game->addMoney(money);
        game->saveDataEndGame();
    }
    host::jvm::Class& cls(const char* name) { return java().cls(name); }
    std::vector<std::string> achievementRequests() {
        std::vector<std::string> list;
        for (const auto& request : graph().received()) {
            if (request.path == "me/achievements")
                list.push_back(std::to_string(request.method) + " " +
                               request.params->getString("achievement").value_or(""));
        }
        return list;
    }
};

TEST_F(EndOfLevelSocialTest, ALoggedInWinReachesTheSocialNetworkWithItsTexts) {
    logIn();
    win(120);
    EXPECT_EQ(cls("com/vavir/facebook/EventsAndroid").lastCall("achievedLevel")->args,
              std::vector<std::string>{"1"});
    auto story = cls("com/vavir/facebook/OpenGraphAndroid").lastCall("send");
    ASSERT_TRUE(story);
    EXPECT_EQ(story->args, (std::vector<std::string>{"ririvodozuzi", "complete", "level", "Level 1",
                                                     "I got 3 stars and $120 on level 1!",
                                                     "https://moxiban.example/play", ""}));
    EXPECT_EQ(cls("com/deltadna/DeltaDNA").lastCall("triggerSocial")->args,
              std::vector<std::string>{"OPEN_GRAPH"});
    EXPECT_EQ(achievementRequests(),
              std::vector<std::string>{"1 https://moxiban.example/achievements/ach1.html"});
    // The total score goes to the social network as well: read, then posted.
    step(2);
    EXPECT_EQ(graph().countReceived(0, "me/scores"), 1u);
    ASSERT_EQ(graph().countReceived(1, "me/scores"), 1u);
    EXPECT_EQ(graph().received().back().params->getString("score"), "120");

    // One star: the story's text says so.
    win(130);
    EXPECT_EQ(cls("com/vavir/facebook/OpenGraphAndroid").countCalls("send"), 2u);
    managers::GameManager::getInstance()->resetGame();
    data()->getMe()->clearData();
    win(60);
    EXPECT_EQ(cls("com/vavir/facebook/OpenGraphAndroid").lastCall("send")->args[4],
              "I got 1 star and $60 on level 1!");

    // Clearing the player's data takes the unlocked pages back off the profile.
    data()->clear();
    EXPECT_EQ(achievementRequests(),
              (std::vector<std::string>{"1 https://moxiban.example/achievements/ach1.html",
                                        "2 https://moxiban.example/achievements/ach1.html"}));
    step(2);
}

TEST_F(EndOfLevelSocialTest, AGuestsWinTellsTheSocialNetworkNothing) {
    win(120);
    EXPECT_EQ(cls("com/vavir/facebook/EventsAndroid").countCalls("achievedLevel"), 0u);
    EXPECT_EQ(cls("com/vavir/facebook/OpenGraphAndroid").countCalls("send"), 0u);
    EXPECT_EQ(cls("com/vavir/facebook/Request").countCalls("request"), 0u);
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue("winlevel_1"), 1)
        << "the achievement itself counts";
}

}  // namespace
