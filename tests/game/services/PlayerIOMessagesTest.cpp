// The backend's messages as the Java side hands them in: each of the 16 kinds reaches its handler of
// the player's data with the arguments it uses, an unknown kind reaches none, the time record seeds
// the signatures and anchors the clock before the login's end is heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "game/services/FBManager.h"
#include "game/services/playerio/BackendPlayerData.h"
#include "game/services/playerio/PlayerIOMessages.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/NotificationPopUp.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"
#include "support/PlayerDataFixture.h"
#include "support/SocialWorld.h"

namespace {

using playeriosession::SessionPlayerIO;

// Writes down each handler called with its arguments.
class RecordingData : public playeriosession::BackendPlayerData {
public:
    // One entry per call, written as "handler(args)" with two arguments joined by "|", so
    // comparing this list with an expected one checks the handlers, their arguments, their number
    // and their order at once.
    std::vector<std::string> calls;

    void updateFriendData(const std::string& id, const std::string& p) override {
        note("updateFriendData", id + "|" + p);
    }
    void getSyncLevels(const std::string& p) override { note("getSyncLevels", p); }
    void getSyncLifes(int v) override { note("getSyncLifes", std::to_string(v)); }
    void getSyncRoadblock(int v) override { note("getSyncRoadblock", std::to_string(v)); }
    void getSyncBoosters(const std::string& p) override { note("getSyncBoosters", p); }
    void getSyncPowers(const std::string& p) override { note("getSyncPowers", p); }
    void getSyncRBFriends(const std::string& p) override { note("getSyncRBFriends", p); }
    void getSyncMessages(const std::string& p) override { note("getSyncMessages", p); }
    void getSyncSpender(int v) override { note("getSyncSpender", std::to_string(v)); }
    void getSyncWhats(int v) override { note("getSyncWhats", std::to_string(v)); }
    void getSyncStory(int v) override { note("getSyncStory", std::to_string(v)); }
    void getSyncBoosterIntro(int id, int state) override {
        note("getSyncBoosterIntro", std::to_string(id) + "|" + std::to_string(state));
    }
    void getSyncMagicFood(const std::string& p) override { note("getSyncMagicFood", p); }
    void setActualWhastNew(int v) override { note("setActualWhastNew", std::to_string(v)); }
    void setHashSeed(int v) override { note("setHashSeed", std::to_string(v)); }
    // The flag is written as a word, so a record taken for the device's time would not compare
    // equal to the expected "|server".
    void setCurrentTimeStamp(int64_t s, bool server) override {
        note("setCurrentTimeStamp", std::to_string(s) + (server ? "|server" : "|device"));
    }
    // Leaves no entry in `calls`, and answers with a readable prefix instead of a computed
    // signature: "abc" gives "sig:abc", which shows that the text went through this object.
    std::string getHash(const std::string& text) const override { return "sig:" + text; }

private:
    void note(const std::string& handler, const std::string& args) {
        calls.push_back(handler + "(" + args + ")");
    }
};

class PlayerIOMessagesTest : public moxiban::testing::EngineFixture {
protected:
    // The session is handed the address of a member, and the test object keeps the ownership. The
    // recorder goes in after the reset, so it is the last thing set before the test body runs.
    void SetUp() override {
        EngineFixture::SetUp();
        moxiban::testing::resetSocialLayer();
        SessionPlayerIO::setPlayerData(&data);
    }
    // The pointer is withdrawn while `data` is still alive, since the members are destroyed only
    // after this method. The second reset keeps what a test marked in the session or the manager
    // from reaching the next one.
    void TearDown() override {
        SessionPlayerIO::setPlayerData(nullptr);
        moxiban::testing::resetSocialLayer();
        EngineFixture::TearDown();
    }
    // Enters through the same native method for every kind. All four arguments are passed each
    // time, and it is the receiving side that picks those its handler needs.
    void message(const std::string& kind, const std::string& text1, const std::string& text2, int a, int b) {
        java.world().callNative("com/playerio/PIO", "nativeProcessMsg", kind, text1, text2, a, b);
    }

    moxiban::testing::JavaWorld java;
    RecordingData data;
};

// The table follows the order of `kinds()`, so a kind that is added, removed or moved there fails
// this test until its row follows.
TEST_F(PlayerIOMessagesTest, EachKindReachesItsHandlerWithTheArgumentsItUses) {
    struct Case {
        const char* kind;
        std::vector<std::string> calls;
    };
    // Every kind gets the same arguments: text1 "T1", text2 "T2", a 7, b -3.
    const std::vector<Case> cases{
        {"getFriendData", {"updateFriendData(T1|T2)"}},
        {"syncLevels", {"getSyncLevels(T1)"}},
        {"lifesData", {"getSyncLifes(7)"}},
        {"roadblockData", {"getSyncRoadblock(7)"}},
        {"syncBoosters", {"getSyncBoosters(T1)"}},
        {"syncPowers", {"getSyncPowers(T1)"}},
        {"syncRBFriends", {"getSyncRBFriends(T1)"}},
        {"syncMessages", {"getSyncMessages(T1)"}},
        {"syncSpender", {"getSyncSpender(7)"}},
        {"syncWhats", {"getSyncWhats(7)"}},
        {"syncStory", {"getSyncStory(7)"}},
        {"syncBoosterIntro", {"getSyncBoosterIntro(7|-3)"}},
        {"syncMagicFood", {"getSyncMagicFood(T1)"}},
        {"setActualWhastNew", {"setActualWhastNew(7)"}},
        {"setCurrentTimeStamp", {"setHashSeed(7)", "setCurrentTimeStamp(-3|server)"}},
        {"needsUpdate", {}},
    };
    // Stops the test on a mismatch, because the loop below uses one index for both lists and could
    // read past the end of the shorter one.
    ASSERT_EQ(playeriosession::PlayerIOMessages::kinds().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(playeriosession::PlayerIOMessages::kinds()[i], cases[i].kind);
        // Emptied for each kind, so that a call made for an earlier kind cannot satisfy the
        // expectation of this one.
        data.calls.clear();
        // The two texts and the two numbers differ, so swapped arguments show: "syncBoosterIntro"
        // must give 7|-3, and the time record must use 7 as the seed and -3 as the time, in that
        // order.
        message(cases[i].kind, "T1", "T2", 7, -3);
        EXPECT_EQ(data.calls, cases[i].calls) << cases[i].kind;
    }
    // The row of "needsUpdate" expects no handler call; its effect is this flag in the session.
    EXPECT_TRUE(SessionPlayerIO::getInstance()->isNeedsUpdate());
}

// Kinds match exactly. The list tries the empty text, another case, a trailing space, and a valid
// kind followed by the two UTF-8 bytes of an accented letter, so neither trimming, case folding
// nor a prefix match would pass.
TEST_F(PlayerIOMessagesTest, AnUnknownKindReachesNothing) {
    for (const char* kind : {"", "SyncLevels", "syncLevels ", "needsupdate", "syncLevels\xC3\xA9"}) {
        message(kind, "1,1,1,1;", "", 1, 1);
    }
    // Nothing clears `calls` in the loop, so this one check covers all the kinds tried.
    EXPECT_TRUE(data.calls.empty());
    EXPECT_FALSE(managers::FBManager::getInstance()->isPIOConnected());
}

TEST_F(PlayerIOMessagesTest, TheSignatureIsTheDataManagersAndADisconnectionForgetsTheSeed) {
    // A missing string becomes an empty one through `value_or`, so it fails the comparison instead
    // of being read from an empty optional.
    const auto signature =
        java.world().callNative<jstring>("com/playerio/PIO", "nativeHash", std::string("abc"));
    EXPECT_EQ(host::jvm::World::stringValue(signature).value_or(""), "sig:abc");
    // Marked as connected by hand first; otherwise the check after the disconnection would hold
    // even if nothing had happened.
    managers::FBManager::getInstance()->setPIOConnected(true);
    java.world().callNative("com/playerio/PIO", "nativeDisconnect");
    EXPECT_FALSE(managers::FBManager::getInstance()->isPIOConnected());
    // Forgetting the seed means setting it to 0. The exact list also shows that the disconnection
    // calls no other recorded handler.
    EXPECT_EQ(data.calls, std::vector<std::string>{"setHashSeed(0)"});
}

TEST_F(PlayerIOMessagesTest, AFinishedDownloadRaisesFileDownloadedWithTheName) {
    std::vector<std::string> heard;
    auto* social = managers::FBManager::getInstance();
    // The listener writes to a local by reference, so it has to be removed before the test
    // returns.
    auto* listener = director()->getEventDispatcher()->addCustomEventListener(
        social->fileDownloaded, [&](engine::EventCustom* event) {
            // The event carries a bare pointer to the name, so the text is copied while the event
            // is being handled.
            heard.push_back(*static_cast<std::string*>(event->getUserData()));
        });
    // No frame is stepped before the listener is removed, so the event has to be raised during the
    // native call itself.
    java.world().callNative("com/playerio/PIO", "nativeFinishDownload", std::string("levels/level_81.xml"));
    director()->getEventDispatcher()->removeEventListener(listener);
    EXPECT_EQ(heard, std::vector<std::string>{"levels/level_81.xml"});
}

// With the real player's data: the time record's seed and clock are in place when the login's end is
// heard, and the connection is marked only by it.
class TimeRecordTest : public moxiban::testing::PlayerDataFixture {};

// The values are read inside the listener. Read after the native call they would be set in either
// order, and the test could not tell which came first.
TEST_F(TimeRecordTest, TheSeedAndTheClockComeBeforeTheLoginsEnd) {
    auto* social = managers::FBManager::getInstance();
    // These start values differ from the expected ones, so an event that is never heard fails the
    // test too.
    int seedAtEnd = 0;
    int64_t clockAtEnd = 0;
    bool connectedAtEnd = false;
    auto* listener = director()->getEventDispatcher()->addCustomEventListener(
        social->loginConnectionEnd, [&](engine::EventCustom*) {
            seedAtEnd = data()->getHashSeed();
            clockAtEnd = data()->getCurrenTimeStamp();
            connectedAtEnd = social->isPIOConnected();
        });
    // The first number is the seed and the second the time. Both travel as int, which 1800000000
    // still fits, and the time is widened to 64 bits on the way to the clock.
    java().world().callNative("com/playerio/PIO", "nativeProcessMsg", std::string("setCurrentTimeStamp"),
                              std::string(), std::string(), 424242, 1800000000);
    director()->getEventDispatcher()->removeEventListener(listener);
    EXPECT_EQ(seedAtEnd, 424242);
    EXPECT_EQ(clockAtEnd, 1800000000);
    EXPECT_TRUE(connectedAtEnd);
    // Two texts that differ only in their last letter must get different signatures under the real
    // hash.
    EXPECT_NE(data()->getHash("abc"), data()->getHash("abd"));
}

// The message alone only sets the flag, and the box stays null until a scene is passed to
// `showNeedsUpdate`.
TEST_F(TimeRecordTest, TheUpdateMessageWaitsForTheScreenThatShowsIt) {
    auto* session = SessionPlayerIO::getInstance();
    java().world().callNative("com/playerio/PIO", "nativeProcessMsg", std::string("needsUpdate"),
                              std::string(), std::string(), 0, 0);
    EXPECT_TRUE(session->isNeedsUpdate());
    EXPECT_EQ(session->getUpdateBox(), nullptr);
    session->showNeedsUpdate(director()->getRunningScene());
    // Stops here when there is no box, because the next line dereferences it.
    ASSERT_NE(session->getUpdateBox(), nullptr);
    EXPECT_TRUE(session->getUpdateBox()->isShowed());
}

}  // namespace
