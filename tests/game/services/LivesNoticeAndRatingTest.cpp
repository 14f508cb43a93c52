/*
 * Checks two prompts that depend on the player's figures: the notice that the lives are full
 * again, and the request to rate the game. The fixture's player supplies the lives and the
 * frontier level, the managers decide, and the tests read the calls that reached the Java side.
 * For the rating, a temporary game.xml sets the interval in levels and the connection is switched
 * on or off. The player's choice ends up in the stored "rated" flag, which the next check reads.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServicesFixture.h"
#include "engine/platform/UserDefault.h"
#include "game/content/GameXMLReader.h"
#include "game/services/APSManager.h"
#include "game/services/RateManager.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "host/java/app/RatePrompt.h"
#include "host/java/gcm/GCMActivity.h"
#include "support/TempSearchPath.h"

namespace {

using host::java::RatePrompt;
using managers::RateManager;

using LivesNoticeTest = moxiban::testing::ServicesFixture;

TEST_F(LivesNoticeTest, IsScheduledForTheMomentTheLivesAreFullAgain) {
    struct Case {
        int lives;
        int secondsToNext;
        std::optional<int> scheduled;
    };
    // The time is one full interval for each missing life but the next, plus the seconds to that
    // one. With 2 of 5 lives three are missing, so 2 * 1200 + 700 = 3100 s. At 5 or above nothing
    // is scheduled.
    const Case cases[] = {
        {4, 300, 300},         {2, 700, 2 * 1200 + 700}, {0, 1, 4 * 1200 + 1},
        {5, -1, std::nullopt}, {7, -1, std::nullopt},
    };
    const std::string text = LocalizedString::getString("PUSHN_REFILL_LIVES");
    for (const Case& c : cases) {
        java().cls(host::java::GCMActivity::kClassName).clearCalls();
        // The figures are the lives, the full count, the seconds per life and the seconds to the
        // next life.
        player->livesFigures = {c.lives, 5, 1200, c.secondsToNext};
        managers::APSManager::getInstance()->scheduleRefillLives();
        const auto scheduled = calls(host::java::GCMActivity::kClassName, "scheduleRefillLives");
        if (c.scheduled) {
            EXPECT_EQ(scheduled,
                      (std::vector<std::vector<std::string>>{{text, std::to_string(*c.scheduled)}}))
                << c.lives;
        } else {
            EXPECT_TRUE(scheduled.empty()) << c.lives;
        }
    }
}

TEST_F(LivesNoticeTest, FullLivesLeaveTheEarlierNoticeStanding) {
    player->livesFigures = {3, 5, 1200, 60};
    managers::APSManager::getInstance()->scheduleRefillLives();
    player->livesFigures = {5, 5, 1200, -1};
    managers::APSManager::getInstance()->scheduleRefillLives();
    const auto& notice = java().get<host::java::GCMActivity>().scheduled();
    ASSERT_TRUE(notice);
    // Two lives were missing, so the notice stands at 1260 s. The call with full lives neither
    // replaces nor cancels it.
    EXPECT_EQ(notice->seconds, 1200 + 60);
}

class RatingTest : public moxiban::testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        online(true);
        interval(5);
    }
    // The temporary search path goes first, so that the reload finds the regular game.xml. In the
    // other order the test's interval would stay in the shared reader.
    void TearDown() override {
        paths_.reset();
        GameXMLReader::getInstance()->load("game.xml");
        ServicesFixture::TearDown();
    }

    void online(bool connected) {
        gameUtils::InetUtils::getInstance()->changeInternalStatus(
            connected ? gameUtils::InetUtils::STATUS_CONNECTED : gameUtils::InetUtils::STATUS_NONE);
    }
    // The game settings with that rate interval.
    void interval(int levels) {
        paths_.reset();  // the previous one first: it puts back the search paths it found
        paths_ = std::make_unique<moxiban::testing::TempSearchPath>();
        paths_->write("game.xml", "<game rateLevels=\"" + std::to_string(levels) + "\"/>");
        GameXMLReader::getInstance()->load("game.xml");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(GameXMLReader::getInstance()->getRateLevels(), levels);
    }
    // Shows after a check at the frontier level.
    bool shownAt(int frontier) {
        // Calls pile up over a test, so a show is recognised by the count growing, and deliver()
        // runs before the second count.
        const size_t before = count("show");
        player->playerFigures.lastLevel = frontier;
        RateManager::getInstance()->checkRate();
        deliver();
        return count("show") > before;
    }
    size_t count(const char* method) { return java().cls(RatePrompt::className()).countCalls(method); }
    bool rated() { return engine::UserDefault::getInstance()->getBoolForKey("rated", false); }

private:
    std::unique_ptr<moxiban::testing::TempSearchPath> paths_;
};

TEST_F(RatingTest, ThePromptComesAtEveryMultipleOfTheInterval) {
    for (int frontier : {5, 10, 15})
        EXPECT_TRUE(shownAt(frontier)) << frontier;
    for (int frontier : {1, 4, 6, 11})
        EXPECT_FALSE(shownAt(frontier)) << frontier;
    // Always with its force flag; the plug-in set up once, at the first check.
    for (const auto& args : calls(RatePrompt::className(), "show"))
        EXPECT_EQ(args, std::vector<std::string>{"true"});
    EXPECT_EQ(count("init"), 1u);
}

TEST_F(RatingTest, NoPromptOfflineOrWithoutAPositiveInterval) {
    online(false);
    EXPECT_FALSE(shownAt(5));
    // The offline check returns before the plug-in is set up, so the setup waits for the first
    // check with a connection.
    EXPECT_FALSE(RateManager::getInstance()->isInitialised());
    online(true);
    // A bare remainder test would not do: 5 % -5 is 0 and would prompt, and a remainder by 0 is
    // undefined. The sign has to be checked first.
    for (int levels : {0, -5}) {
        interval(levels);
        EXPECT_FALSE(shownAt(5)) << levels;
        EXPECT_FALSE(shownAt(0)) << levels;
    }
}

TEST_F(RatingTest, RatingOrDecliningEndsThePromptsAndRemindLaterKeepsThem) {
    struct Case {
        RatePrompt::Choice choice;
        bool ends;
    };
    const Case cases[] = {{RatePrompt::Choice::none, false},
                          {RatePrompt::Choice::remindLater, false},
                          {RatePrompt::Choice::decline, true},
                          {RatePrompt::Choice::rate, true}};
    for (const Case& c : cases) {
        // The flag is reset for each case, because an earlier decline or rating would silence the
        // prompts that follow.
        engine::UserDefault::getInstance()->setBoolForKey("rated", false);
        java().get<RatePrompt>().setChoice(c.choice);
        EXPECT_TRUE(shownAt(10));
        EXPECT_EQ(rated(), c.ends) << static_cast<int>(c.choice);
        // The second check at the same level shows the effect of the choice: the prompt returns
        // after no choice or a reminder, and stays away after a decline or a rating.
        EXPECT_EQ(shownAt(10), !c.ends) << static_cast<int>(c.choice);
    }
    EXPECT_EQ(count("init"), 1u);
}

}  // namespace
