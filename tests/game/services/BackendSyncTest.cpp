// The player's data through the backend server on loopback: every payload the game sends comes back
// whole to a device that lost its local copy, a gift goes from one player to another's inbox once, and
// with the server down, slow, failing or restarted play goes on, nothing earned is lost, and the next
// session carries it.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/FBManager.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "host/backend/PlayerStore.h"

namespace {

using managers::DataManager;
using managers::FBManager;

class BackendSyncTest : public moxiban::testing::BackendFixture {
protected:
    host::jvm::Class& pio() { return java().cls("com/playerio/PIO"); }
    std::string lastSent(const std::string& method) {
        auto call = pio().lastCall(method);
        return call && !call->args.empty() ? call->args[0] : "";
    }
    // The local copy goes (as on a new device) and the login's synchronisation brings it back.
    void loseLocalCopyAndConnect() {
        data()->clearLocalData();
        useSocialUser("100001");
        ASSERT_TRUE(connect());
    }
};

TEST_F(BackendSyncTest, EveryPayloadComesBackWhole) {
    useSocialUser("100001");
    me()->setScore(1, 1200, true, false);
    me()->setStars(1, 3, true, false);
    me()->setScore(2, 900, true, false);
    me()->setStars(2, 2, true, false);
    me()->setLastRetry(3, 4, true, false);
    me()->setBooster(5000, 2, true, false);
    me()->setBooster(5002, 1, true, false);
    me()->setPowerUp(1001, 3, true, false);
    me()->setLevelMagicFood(7, true, false);
    me()->setRBFriends(0, "100002,100003,100004", true, false);
    me()->consumeLife(false);
    const int64_t livesClock = me()->getLivesClock();
    data()->getMessages().push_back(
        {"555_1", "100002", "Anna, your friend; asks", DataManager::ASK_LIFE, DataManager::MSG_NEW});
    ASSERT_TRUE(connect());
    EXPECT_EQ(lastSent("sendSyncMessages"), "555_1,100002,0,Anna your friend asks,0;");
    EXPECT_EQ(lastSent("sendSyncRBFriends"), "0,100002,100003,100004;");
    EXPECT_EQ(serverLevels("100001"), (std::vector<std::string>{"1,1200,3,0", "2,900,2,0", "3,0,0,4"}));

    loseLocalCopyAndConnect();
    EXPECT_EQ(me()->getScore(1), 1200);
    EXPECT_EQ(me()->getStars(1), 3);
    EXPECT_EQ(me()->getScore(2), 900);
    EXPECT_EQ(rows("SELECT lastretry FROM levels WHERE id = 3"), std::vector<std::string>{"4"});
    EXPECT_EQ(me()->getBooster(5000), 2);
    EXPECT_EQ(me()->getBooster(5002), 1);
    EXPECT_EQ(me()->getPowerUp(1001), 3);
    EXPECT_TRUE(me()->getLevelMagicFood(7));
    EXPECT_EQ(me()->getRBFriends(0), "100002,100003,100004");
    EXPECT_EQ(me()->getLivesClock(), livesClock);
    ASSERT_EQ(data()->getMessageCount(), 1);
    const auto& message = data()->getMessages()[0];
    EXPECT_EQ(message.id, "555_1");
    EXPECT_EQ(message.from, "100002");
    EXPECT_EQ(message.type, DataManager::ASK_LIFE);
    EXPECT_EQ(message.text, FBManager::getInstance()->getMessageFromRequestType(DataManager::ASK_LIFE));
    EXPECT_EQ(rows("SELECT id, amount FROM boosters ORDER BY id"),
              (std::vector<std::string>{"5000|2", "5002|1"}));
    EXPECT_EQ(playeriosession::SessionPlayerIO::getInstance()->getPendingAnswers(), 0);
}

TEST_F(BackendSyncTest, TheBackendsStockWinsOverAMarkedSendAndAnOfflineChangeWinsOverTheStock) {
    useSocialUser("100001");
    me()->setBooster(5000, 3, true, false);
    ASSERT_TRUE(connect());
    EXPECT_EQ(lastSent("sendSyncBoosters"), "5000,3;sync,-999;");

    // Another device spent them; this one's marked send gives way.
    {
        backend::PlayerStore store(serverFolder().path() + "data/players/100001.sqlite");
        store.setAmount("boosters", 5000, 1);
    }
    FBManager::getInstance()->setPIOConnected(false);
    ASSERT_TRUE(connect());
    EXPECT_EQ(me()->getBooster(5000), 1);

    // A change the backend did not hear of is sent forced at the next login and wins.
    FBManager::getInstance()->setPIOConnected(false);
    me()->setBooster(5000, 7, true, true);
    EXPECT_TRUE(data()->getAskToPio());
    ASSERT_TRUE(connect());
    EXPECT_EQ(lastSent("sendSyncBoosters"), "5000,7;");
    EXPECT_FALSE(data()->getAskToPio());
    EXPECT_EQ(me()->getBooster(5000), 7);
}

TEST_F(BackendSyncTest, AGiftFromOnePlayerArrivesOnceInTheOthersInboxAndGrantsOnce) {
    // The first player, logged in as 100001, gives a life to 100002.
    useSocialUser("100001");
    ASSERT_TRUE(connect());
    playeriosession::SessionPlayerIO::getInstance()->sendNotification("send_life", "100002");
    ASSERT_TRUE(settle());

    // The second player, on this device after a log-out of the first.
    data()->clearLocalData();
    FBManager::getInstance()->setPIOConnected(false);
    useSocialUser("100002");
    me()->consumeLife(false);
    me()->consumeLife(false);
    const int lives = me()->getLives();
    ASSERT_TRUE(connect());
    ASSERT_EQ(data()->getMessageCount(), 1);
    EXPECT_EQ(data()->getMessages()[0].from, "100001");
    EXPECT_EQ(data()->getMessages()[0].type, DataManager::GIVE_LIFE);
    EXPECT_EQ(data()->getMessages()[0].status, DataManager::MSG_NEW);

    data()->removeMessageAt(0);
    data()->sync();
    ASSERT_TRUE(settle());
    EXPECT_EQ(me()->getLives(), lives + 1);
    EXPECT_EQ(data()->getMessages()[0].status, DataManager::MSG_DONE);

    // Later synchronisations bring it neither again nor its reward.
    data()->sync();
    ASSERT_TRUE(settle());
    data()->removeDoneMessages();
    data()->sync();
    ASSERT_TRUE(settle());
    EXPECT_EQ(data()->getMessageCount(), 0);
    EXPECT_EQ(me()->getLives(), lives + 1);
}

TEST_F(BackendSyncTest, ReconnectionsWaitLongerEachTimeAndKeepTheGuest) {
    useSocialUser("");
    server().stop();
    auto* social = FBManager::getInstance();
    social->PIOLogin();
    const std::string guest = social->getUserId();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(social->isPIOConnected());
    EXPECT_TRUE(social->isReconnectPending());
    EXPECT_EQ(client().disconnections(), 1);

    // Play goes on while the backend is away: a booster earned now is kept and waits.
    me()->setBooster(5001, 4, true, true);
    EXPECT_EQ(rows("SELECT amount FROM boosters WHERE id = 5001"), std::vector<std::string>{"4"});

    // The first retry comes after 1 s, the next after 2 s, then 4 s.
    for (const float delay : {1.0f, 2.0f, 4.0f}) {
        EXPECT_EQ(social->getReconnectDelay(), delay * 2) << delay;
        const size_t starts = pio().countCalls("start");
        step(static_cast<int>(delay * 60) + 2);
        EXPECT_GE(pio().countCalls("start"), starts + 1) << delay;
        ASSERT_TRUE(settle());
        EXPECT_EQ(social->getUserId(), guest);
    }
    EXPECT_GE(client().disconnections(), 4);

    // The server comes back: the next retry connects as the same guest and carries the booster.
    ASSERT_GT(server().start(server().port()), 0);
    step(8 * 60 + 2);
    ASSERT_TRUE(settle([&] { return social->isPIOConnected(); }));
    EXPECT_EQ(social->getUserId(), guest);
    EXPECT_EQ(social->getReconnectDelay(), FBManager::kReconnectFirstDelay);
    backend::PlayerStore store(serverFolder().path() + "data/players/" + guest + ".sqlite");
    EXPECT_EQ(store.amounts("boosters"), (std::vector<std::pair<int, int>>{{5001, 4}}));
}

TEST_F(BackendSyncTest, AFailingServerEndsTheSessionAndTheNextOneCarriesWhatWasEarned) {
    struct Case {
        const char* name;
        backend::BackendServer::Fault fault;
        int delayMs;
    };
    const Case cases[] = {
        {"error 500", backend::BackendServer::Fault::ServerError, 0},
        {"cut body", backend::BackendServer::Fault::Truncated, 0},
        {"slow", backend::BackendServer::Fault::Slow, static_cast<int>(kTimeoutMs) + 800},
        {"restarted", backend::BackendServer::Fault::None, -1},
    };
    useSocialUser("100001");
    auto* social = FBManager::getInstance();
    int level = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(connect()) << c.name;
        const int disconnections = client().disconnections();
        if (c.delayMs < 0) {
            server().stop();
            ASSERT_GT(server().start(server().port()), 0);
        } else {
            server().setFault(c.fault, c.delayMs);
        }
        // A won level is saved here whatever the backend does.
        me()->setScore(level, 500 + level, true, false);
        me()->setStars(level, 2, true, true);
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_FALSE(social->isPIOConnected()) << c.name;
        EXPECT_EQ(client().disconnections(), disconnections + 1) << c.name;
        EXPECT_EQ(me()->getStars(level), 2) << c.name;
        EXPECT_EQ(playeriosession::SessionPlayerIO::getInstance()->getPendingAnswers(), 0) << c.name;

        server().setFault(backend::BackendServer::Fault::None);
        step(static_cast<int>(social->getReconnectDelay() * 60) + 2);
        ASSERT_TRUE(settle([&] { return social->isPIOConnected(); })) << c.name;
        const auto levels = serverLevels("100001");
        EXPECT_EQ(levels.back(), std::to_string(level) + "," + std::to_string(500 + level) + ",2,0")
            << c.name;
        social->setPIOConnected(false);
        ++level;
    }
}

}  // namespace
