/*
 * Checks what the event manager sends to the analytics and attribution clients, and what it does
 * with the answers that come back. The fixture gives the player fixed figures, a test triggers an
 * event, and the arguments recorded on the host's Java classes are compared as strings. In the
 * other direction, an engagement answer is queued by the host and acts only after deliver(): it
 * can grant boosters, show a message box and pause the game. Grants and recorded calls gather on
 * shared objects, so tests that check several answers clear the grants between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBMFont.h"
#include "game/services/EventManager.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"
#include "host/java/analytics/DeltaDNA.h"
#include "host/java/analytics/KChava.h"
#include "support/LogCapture.h"

namespace {

using managers::EventManager;
using Args = std::vector<std::string>;

constexpr const char* kDna = host::java::DeltaDNA::kClassName;
constexpr const char* kKochava = host::java::KChava::kClassName;

// Gives the player figures that mostly differ from one another, so that two arguments in the wrong
// order show up in a comparison.
class AnalyticsTest : public moxiban::testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Friends, frontier, lives, and boosters 5000, 5002, 5001 told apart.
        player->playerFigures = {3, 12, 4, {7, 8, 9}};
        // Moves, customers, first goal, moves used, money, orders served, orders finished.
        player->levelFigures = {25, 6, 150, 10, 120, 4, 5};
        // Two retries at level 12, the level the tests report; this is the last argument of a
        // failed mission.
        player->retries[12] = 2;
    }

    EventManager* events() { return EventManager::getInstance(); }
};

TEST_F(AnalyticsTest, EachEventCarriesThePlayersStateInItsOrder) {
    struct Case {
        const char* method;
        std::function<void(EventManager&)> report;
        Args args;
    };
    // The three ways a mission ends share a middle part: frontier 12, lives 4, boosters 7 8 9,
    // moves 25, customers 6, first goal 150, moves used 10. Failure then adds the orders served,
    // 4, and the retries, 2; abandoning and completing add the orders finished, 5. Failure and
    // abandoning take the money, 120, from the level's figures, while completion sends the 180 it
    // is given.
    const Case cases[] = {
        {"triggerGameStartedEvent",
         [](EventManager& e) { e.triggerGameStartedEvent(); },
         {"3", "12", "4", "7", "8", "9"}},
        {"triggerMissionStart",
         [](EventManager& e) { e.triggerMissionStart("12", false); },
         {"12", "false", "12", "4", "7", "8", "9", "25", "6", "150"}},
        {"triggerMissionFailed",
         [](EventManager& e) { e.triggerMissionFailed("12", false, "orderEnd"); },
         {"12", "false", "orderEnd", "120", "12", "4", "7", "8", "9", "25", "6", "150", "10", "4", "2"}},
        {"triggerMissionAbandon",
         [](EventManager& e) { e.triggerMissionAbandon("12", false, "toMap"); },
         {"12", "false", "toMap", "120", "12", "4", "7", "8", "9", "25", "6", "150", "10", "5"}},
        {"triggerMissionComplete",
         [](EventManager& e) { e.triggerMissionComplete("12", false, 2, 180); },
         {"12", "false", "2", "180", "12", "4", "7", "8", "9", "25", "6", "150", "10", "5"}},
        {"triggerAchievement",
         [](EventManager& e) { e.triggerAchievement("achievement.first_win", "ach1.html"); },
         {"achievement.first_win", "ach1.html", "3", "12", "4", "7", "8", "9"}},
        {"triggerShopEntered",
         [](EventManager& e) { e.triggerShopEntered("PowerShop", "PowerShop", "PowerShopIngame"); },
         {"PowerShop", "PowerShop", "PowerShopIngame", "3", "12", "4"}},
        {"triggerLifeRequest",
         [](EventManager& e) { e.triggerLifeRequested(2); },
         {"3", "12", "4", "7", "8", "9", "2"}},
        {"triggerRoadblockReceived",
         [](EventManager& e) { e.triggerRoadblockReceived("friend-1"); },
         {"3", "12", "4", "7", "8", "9", "friend-1"}},
        {"triggerInviteReceived",
         [](EventManager& e) { e.triggerInviteReceived("FACEBOOK", "friend-2"); },
         {"FACEBOOK", "friend-2"}},
        {"triggerOptions",
         [](EventManager& e) { e.triggerOptions("ingameOptions", "resume"); },
         {"ingameOptions", "resume"}},
    };
    for (const Case& c : cases) {
        c.report(*events());
        // Each row has a Java method of its own, so one call is expected without clearing between
        // rows. The assertion also stops the test before the first call is read from an empty
        // list.
        ASSERT_EQ(calls(kDna, c.method).size(), 1u) << c.method;
        EXPECT_EQ(calls(kDna, c.method)[0], c.args) << c.method;
    }
}

TEST_F(AnalyticsTest, APurchaseGoesToAttributionBeforeAnalytics) {
    std::vector<std::string> order;
    // Both Java methods are given bodies that note their turn in one shared list, since the
    // separate call records of two classes cannot tell which came first. The name and signature
    // have to match what the game calls.
    java().cls(kKochava).addStaticMethod("send", "(Ljava/lang/String;Ljava/lang/String;)V",
                                         [&](host::jvm::Call&) { order.push_back("attribution"); });
    java().cls(kDna).addStaticMethod("triggerTransaction",
                                     "(Ljava/lang/String;ILjava/lang/String;ILjava/lang/String;Ljava/lang/"
                                     "String;Ljava/lang/String;IIILjava/"
                                     "lang/String;)V",
                                     [&](host::jvm::Call&) { order.push_back("analytics"); });

    const std::string item = "com.quorvane.Moxiban.itemBoosterBundle5";
    events()->triggerTransaction(item, 499, "", 1, item, item, "product-5", "");

    EXPECT_EQ(order, (std::vector<std::string>{"attribution", "analytics"}));
    EXPECT_EQ(calls(kKochava, "send"), (std::vector<Args>{{item, "499"}}));
    // Friends 3, frontier 12 and lives 4 are put in between the product and the last argument.
    // Attribution gets just the item and the price.
    EXPECT_EQ(calls(kDna, "triggerTransaction"),
              (std::vector<Args>{{item, "499", "", "1", item, item, "product-5", "3", "12", "4", ""}}));
}

TEST_F(AnalyticsTest, AttributionIsSentOnceItHasArrivedAndOnlyOnce) {
    // Asked before the attribution data has arrived, this sends nothing and does not use up the
    // single sending.
    events()->triggerAttributionAndroid();
    EXPECT_TRUE(calls(kDna, "triggerAttribution").empty());

    java().get<host::java::KChava>().reportAttribution(
        {"network", "campaign", "site", "creative", "tracker", "id"}, 7);
    deliver();
    EXPECT_TRUE(events()->isAttributionReceived());
    EXPECT_TRUE(calls(kDna, "triggerAttribution").empty());  // kept until the menu sends it

    // Two requests after the arrival lead to one call, which carries the six texts and the number
    // in the order they were reported.
    events()->triggerAttributionAndroid();
    events()->triggerAttributionAndroid();
    EXPECT_EQ(calls(kDna, "triggerAttribution"),
              (std::vector<Args>{{"network", "campaign", "site", "creative", "tracker", "id", "7"}}));
}

// Engagement answers arrive through the analytics client's entry point.
class EngagementTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        director()->getEventDispatcher()->addCustomEventListener("totalPauseGame",
                                                                 [this](engine::EventCustom*) { ++pauses; });
    }

    // Queues an engagement answer with the three values and hands it over at once, so its effects
    // can be checked as soon as this returns.
    void answer(int boosters, int second, int third) {
        java().get<host::java::DeltaDNA>().engage({"offer", boosters, second, third});
        deliver();
    }

    // The lines the box shows, or nothing when it is not shown.
    std::vector<std::string> shownLines() {
        NotificationPopUp* box = events()->getMessageBox();
        // A box that does not exist and one that is hidden both count as nothing shown.
        if (!box || !box->isShowed()) return {};
        std::vector<std::string> lines;
        for (int i = 0; i < NotificationPopUp::LINE_COUNT; ++i)
            lines.push_back(box->getLine(i)->getString());
        return lines;
    }

    // The box's first line is expected to be empty and the other three come from the stem's texts.
    // Looking them up keeps the comparison independent of the language in use.
    static std::vector<std::string> linesOf(const std::string& stem) {
        return {"", LocalizedString::getString(stem + "_LINE1"), LocalizedString::getString(stem + "_LINE2"),
                LocalizedString::getString(stem + "_LINE3")};
    }

    int pauses = 0;
};

TEST_F(EngagementTest, AnswersGrantSpecialMixOrRemindByTheirValues) {
    struct Case {
        int boosters, second, third;
        int granted;
        const char* texts;  // null: no box
    };
    // A positive first value grants that many boosters whatever the other two are, as 1 5 9 shows.
    // Otherwise the reminder needs the second value to be 1 and the third 4: 0 1 3 and 0 0 4 show
    // nothing. A negative first value counts as no offer, so -2 1 4 still reminds. 25 is cut to
    // 10, the limit when none has been set, and one booster has a text of its own.
    const Case cases[] = {
        {1, 0, 0, 1, "ENGAGE_BOOSTER"}, {3, 0, 0, 3, "ENGAGE_BOOSTERS"},
        {1, 5, 9, 1, "ENGAGE_BOOSTER"}, {0, 1, 4, 0, "ENGAGE_REMINDER"},
        {0, 1, 3, 0, nullptr},          {0, 0, 4, 0, nullptr},
        {0, 0, 0, 0, nullptr},          {-2, 1, 4, 0, "ENGAGE_REMINDER"},
        {-2, 0, 0, 0, nullptr},         {25, 0, 0, 10, "ENGAGE_BOOSTERS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boosters) + " " + std::to_string(c.second) + " " +
                     std::to_string(c.third));
        // Grants gather over the cases, so they are cleared to leave just this answer's.
        player->grants.clear();
        answer(c.boosters, c.second, c.third);
        if (c.granted > 0) {
            EXPECT_EQ(player->grants, (std::vector<std::pair<int, int>>{{5002, c.granted}}));
        } else {
            EXPECT_TRUE(player->grants.empty());
        }
        EXPECT_EQ(shownLines(), c.texts ? linesOf(c.texts) : std::vector<std::string>{});
        // Hidden so that a box left from this case is not taken for the next one's, which may
        // expect none.
        if (NotificationPopUp* box = events()->getMessageBox()) box->hide();
    }
}

TEST_F(EngagementTest, ALargeOfferIsClampedToTheConfiguredMostAndLogged) {
    moxiban::testing::LogCapture logs;
    // The limit is set before the answer comes: of 5 offered 2 are granted, and the log names both
    // numbers.
    events()->setMaxEngagementBoosters(2);
    answer(5, 0, 0);
    EXPECT_EQ(player->grants, (std::vector<std::pair<int, int>>{{5002, 2}}));
    EXPECT_TRUE(logs.contains("offered 5 boosters; 2 granted"));

    player->grants.clear();
    // A limit of zero turns the grants off altogether, even for a positive offer.
    events()->setMaxEngagementBoosters(0);
    answer(5, 0, 0);
    EXPECT_TRUE(player->grants.empty());
}

TEST_F(EngagementTest, OverAnEndedLevelTheBoxHoldsTheLevelButNothingShownHoldsNothing) {
    // With the level ended, an answer that shows a box pauses twice, while one with nothing to
    // show must leave out both pauses.
    player->levelEnded = true;
    answer(0, 0, 0);
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(shownLines().empty());

    // The level's own pause, then the box's.
    answer(2, 0, 0);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(shownLines(), linesOf("ENGAGE_BOOSTERS"));
}

TEST_F(EngagementTest, AFailedLevelIsAnsweredWhenTheServiceOffersSomething) {
    // Sets what the service replies to a failed mission: one booster. The test sends no answer
    // itself, so the grant below can come only from the failure report.
    java().get<host::java::DeltaDNA>().answerMissionFailures(host::java::DeltaDNA::Engagement{"", 1, 0, 0});
    events()->triggerMissionFailed("12", false, "customersGone");
    EXPECT_TRUE(player->grants.empty());  // the answer comes on the host's queue
    deliver();
    EXPECT_EQ(player->grants, (std::vector<std::pair<int, int>>{{5002, 1}}));
}

}  // namespace
