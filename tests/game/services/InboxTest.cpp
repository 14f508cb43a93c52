// The inbox: app requests kept once and invitations told apart by their data, the backend's message
// records merged by id, and each gift's reward granted once, on the change to done of a message the
// player accepted, whatever the backend sends again, in this run or the next.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/MessageBox.h"
#include "game/bridge/values/JsonUtils.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/GraphUser.h"
#include "game/utils/NotificationPopUp.h"
#include "support/PlayerDataFixture.h"

namespace {

using managers::DataManager;
using managers::msgItem;

class InboxTest : public moxiban::testing::PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        // The inbox compares senders with this id, which is how a help record from the player
        // himself can be told apart.
        managers::FBManager::getInstance()->setUserId("100001");
        managers::FBManager::getInstance()->setPIOConnected(true);
        // A fixed seed makes the draws of the drand48 family the same in each run.
        srand48(5);
    }
    std::vector<msgItem>& messages() { return data()->getMessages(); }
    void merge(const std::string& payload) { data()->getSyncMessages(payload); }
    // Writes each message as id:type:status, so "g1:3:0" is message g1, a sent life, still new.
    std::vector<std::string> statuses() {
        std::vector<std::string> all;
        for (const msgItem& m : messages())
            all.push_back(m.id + ":" + std::to_string(m.type) + ":" + std::to_string(m.status));
        return all;
    }
    static vavir::facebook::GraphRequest* request(const std::string& json) {
        bool ok = false;
        return vavir::facebook::GraphRequest::create(vavir::utils::JsonUtils::parse(json, ok));
    }
};

TEST_F(InboxTest, AnAcceptedGiftGrantsItsRewardOnceWhenItTurnsDone) {
    // Two lives are spent first, so there is room for the gift and the count can show it.
    me()->consumeLife(false);
    me()->consumeLife(false);
    const int lives = me()->getLives();
    // A record holds the id, the sender, the type, a field left empty here, and the status, and
    // ends with a semicolon.
    merge("g1,100002,3,,0;");
    ASSERT_EQ(statuses(), std::vector<std::string>{"g1:3:0"});
    EXPECT_EQ(messages()[0].text, "sent you a life");

    // Done before the player accepted it: nothing is granted.
    merge("g2,100003,3,,0;g2,100003,3,,2;");
    EXPECT_EQ(me()->getLives(), lives);

    // Despite its name the call leaves the message in the list and marks it accepted, which is
    // what entitles it to the reward.
    data()->removeMessageAt(0);
    EXPECT_EQ(messages()[0].status, DataManager::MSG_ACCEPTED);
    merge("g1,100002,3,,2;");
    EXPECT_EQ(me()->getLives(), lives + 1);
    EXPECT_EQ(messages()[0].status, DataManager::MSG_DONE);

    // The same completion again, now and after a restart with the message accepted anew, grants nothing.
    merge("g1,100002,3,,2;");
    EXPECT_EQ(me()->getLives(), lives + 1);
    restart();
    managers::FBManager::getInstance()->setPIOConnected(true);
    // The baseline is read again after the restart, so only the effect of the repeated gift is
    // measured.
    const int livesAfterRestart = me()->getLives();
    merge("g1,100002,3,,0;");
    data()->removeMessageAt(0);
    merge("g1,100002,3,,2;");
    EXPECT_EQ(me()->getLives(), livesAfterRestart);
    // The table of granted ids outlives the restart and blocks the second reward. g2 is not in it
    // because it never granted anything.
    EXPECT_EQ(rows("SELECT id FROM inbox_granted"), std::vector<std::string>{"g1"});
}

TEST_F(InboxTest, MalformedRecordsAreSkippedAndTheRestApply) {
    // Record b is one field short, the third has no id, c has no sender, d has a type that is no
    // number and e a status that is none. Only a and f remain, so one bad record does not stop
    // those after it.
    merge("a,100002,0,,0;b,100002,0,0;,100002,0,,0;c,,0,,0;d,100002,x,,0;e,100002,1,,zz;f,100002,21,,0;");
    EXPECT_EQ(statuses(), (std::vector<std::string>{"a:0:0", "f:21:0"}));
}

TEST_F(InboxTest, OneFriendsHelpOpensOneSlotAndThreeFriendsOpenTheRoadblock) {
    ASSERT_EQ(me()->getRoadblock(), 0);
    // Three help records of one friend, and one of the player: one slot.
    auto acceptAll = [&](const std::string& records) {
        merge(records);
        // Accepting keeps a message at its place, so the index can simply run on. Messages that
        // are no longer new are passed over, because they were handled in an earlier round.
        for (int i = 0; i < data()->getMessageCount(); ++i) {
            if (messages()[static_cast<size_t>(i)].status == DataManager::MSG_NEW) data()->removeMessageAt(i);
        }
    };
    acceptAll("r1,100002,51,,0;r2,100002,51,,0;r3,100002,52,,0;r4,100001,53,,0;");
    // Friend 100002 counts once for three records, even across the types 51 and 52, and the
    // player's own record r4 counts for nothing.
    merge("r1,100002,51,,2;r2,100002,51,,2;r3,100002,52,,2;r4,100001,53,,2;");
    EXPECT_EQ(me()->getRBFriends(0), "100002");
    EXPECT_EQ(me()->getRoadblock(), 0);

    // Two more friends open it.
    acceptAll("r5,100003,51,,0;r6,100004,51,,0;");
    merge("r5,100003,51,,2;r6,100004,51,,2;");
    EXPECT_EQ(me()->getRBFriends(0), "100002,100003,100004");
    // Three different friends are needed: the third raises the roadblock from 0 to 1, while the
    // helpers stay listed under roadblock 0.
    EXPECT_EQ(me()->getRoadblock(), 1);
    EXPECT_EQ(rows("SELECT id, friends FROM roadblock_friends"),
              std::vector<std::string>{"0|100002,100003,100004"});
    EXPECT_EQ(rows("SELECT roadblock FROM user"), std::vector<std::string>{"1"});
}

TEST_F(InboxTest, AcceptingHelpFromAFriendWhoHelpedAlreadyIsRefusedWithTheBox) {
    me()->setRBFriends(0, "100002", true, false);
    messages().push_back({"r1", "100002", "", DataManager::GIVE_ROADBLOCK_1, DataManager::MSG_NEW});
    messages().push_back({"r2", "100003", "", DataManager::GIVE_ROADBLOCK_1, DataManager::MSG_NEW});
    // The sender is already among the helpers, so the message stays new and the box explains it.
    // The second message comes from someone else and is accepted.
    data()->removeMessageAt(0);
    EXPECT_EQ(messages()[0].status, DataManager::MSG_NEW);
    ASSERT_NE(data()->getMessageBox(), nullptr);
    EXPECT_TRUE(data()->getMessageBox()->isShowed());
    data()->removeMessageAt(1);
    EXPECT_EQ(messages()[1].status, DataManager::MSG_ACCEPTED);
}

TEST_F(InboxTest, ABoosterGiftGoesToAnUnlockedBoosterOrNowhere) {
    // At the first level no booster is unlocked yet (the bundled game unlocks them later).
    merge("b1,100002,4,,1;");
    data()->removeMessageAt(0);
    merge("b1,100002,4,,2;");
    int total = 0;
    // The gift may land on any of the three boosters, so the test adds them up and does not look
    // for a particular one.
    for (int id : {5000, 5001, 5002})
        total += me()->getBooster(id);
    EXPECT_EQ(total, 0);

    // Stars on thirty levels carry the player past the points where boosters unlock.
    for (int level = 1; level <= 30; ++level)
        me()->setStars(level, 3, true, false);
    // Accepted by the backend's word only: nothing.
    merge("b2,100002,4,,1;");
    merge("b2,100002,4,,2;");
    merge("b3,100002,4,,0;");
    // The earlier messages are still in the list, so the index is looked up by id and sender.
    data()->removeMessageAt(data()->getInbox().find("b3", "100002"));
    merge("b3,100002,4,,2;");
    total = 0;
    for (int id : {5000, 5001, 5002})
        total += me()->getBooster(id);
    // The one booster comes from b3, the only gift the player accepted himself while a booster was
    // unlocked.
    EXPECT_EQ(total, 1);
}

TEST_F(InboxTest, AppRequestsAreKeptOnceAndInvitationsAreToldByTheirData) {
    auto& inbox = data()->getInbox();
    // Only data with a "_t" makes a message. 2_1 has no data and 3_1 has data without it, so
    // neither enters the inbox.
    const std::vector<vavir::facebook::GraphRequest*> first{
        request(R"({"id":"1_1","from":{"id":"100002"},"data":{"_t":0}})"),
        request(R"({"id":"2_1","from":{"id":"100003"}})"),
        request(R"({"id":"3_1","from":{"id":"100004"},"data":{"rb":"2"}})"),
        request(R"({"id":"4_1","from":{"id":"100002"},"data":{"_t":3}})"),
    };
    EXPECT_TRUE(inbox.takeAppRequests(first));
    // The result is true although the repeated request adds nothing. Only the empty list gives
    // false.
    EXPECT_TRUE(inbox.takeAppRequests({request(R"({"id":"1_1","from":{"id":"100002"},"data":{"_t":0}})")}));
    EXPECT_EQ(statuses(), (std::vector<std::string>{"1_1:0:0", "4_1:3:0"}));
    EXPECT_FALSE(inbox.takeAppRequests({}));
}

TEST_F(InboxTest, AFriendStuckAtALevelAsksOncePerLevel) {
    auto friendRecord = std::make_unique<UserData>("100002", false, true);
    data()->addFriend(std::move(friendRecord));
    const int stuckLevel = 40;
    const std::string records = "39,100,1,Playing;" + std::to_string(stuckLevel) + ",0,0,Stuck;";
    data()->updateFriendData("100002", records);
    data()->updateFriendData("100002", records);
    data()->updateFriendData("100009", records);
    // The same records twice leave one message, of type 1, and the sender 100009, who is no friend
    // here, leaves none.
    EXPECT_EQ(statuses(), std::vector<std::string>{"0:1:0"});
    EXPECT_EQ(messages()[0].from, "100002");
    EXPECT_EQ(data()->getFriendByFBId("100002")->getScore(39), 100);
    // A level below the booster's unlock asks for nothing.
    data()->updateFriendData("100002", "1,0,0,Stuck;");
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(InboxTest, DoneMessagesLeaveAndTheBadgeCountsTheOthers) {
    merge("a,100002,0,,0;b,100003,0,,2;c,100004,1,,3;");
    EXPECT_EQ(data()->getMessageCount(), 3);
    // The badge leaves out the done message b but counts c, whose status is 3, and the clean-up
    // below draws the same line.
    EXPECT_EQ(data()->getMessageCountMap(), 2);
    data()->removeDoneMessages();
    EXPECT_EQ(statuses(), (std::vector<std::string>{"a:0:0", "c:1:3"}));
}

}  // namespace
