/*
 * Drives the game's in-memory record through its setters and checks the effects of a change one by
 * one: the value read back, the database row, the events sent and the calls made to Java services.
 * Many setters take a save and a notify flag, and much of the work here is to pin down which flag
 * leads to which effect. The fixture supplies the record, a device clock that can be moved, raw
 * row queries and a restart that reloads from the database. Lives are derived from a stored
 * timestamp, so their cases are arithmetic on that clock.
 */
#include "game/data/UserData.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "game/bridge/jni/HostClasses.h"
#include "game/data/DataManager.h"
#include "game/events/CustomListeners.h"
#include "game/services/FBManager.h"
#include "game/services/GCManager.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/utils/NotificationPopUp.h"
#include "host/java/app/NativeUtils.h"
#include "host/java/gcm/GCMActivity.h"
#include "support/LogCapture.h"
#include "support/PlayerDataFixture.h"

namespace {

using managers::DataManager;

// Counts every data-manager event sent while it lives.
class DataEvents {
public:
    // Listens to each name the data manager lists. The name is copied into the callback because
    // the loop variable is gone when an event arrives, and the callback keeps a pointer to this
    // object, so an instance must stay where it was built.
    DataEvents() {
        for (const auto& named : DataManager::getInstance()->names.inOrder()) {
            const std::string name = *named.name;
            listeners_.add(name, [this, name](engine::EventCustom*) { ++counts_[name]; });
        }
    }
    // Looks the name up with find instead of operator[], so asking for an event that was never
    // sent gives 0 and adds no entry.
    int count(const std::string& name) const {
        auto it = counts_.find(name);
        return it == counts_.end() ? 0 : it->second;
    }
    int total() const {
        int sum = 0;
        for (const auto& [name, n] : counts_)
            sum += n;
        return sum;
    }

private:
    // Declared before listeners_ and so destroyed after it: the map the callbacks write to
    // outlives the listeners.
    std::map<std::string, int> counts_;
    gameUtils::CustomListeners listeners_;
};

class UserDataTest : public moxiban::testing::PlayerDataFixture {
protected:
    // The game's time in seconds. It follows the fixture's device clock, which is how a case can
    // let time pass without waiting.
    int64_t now() const { return data()->getCurrenTimeStamp(); }
    // Statements the database helper ran so far.
    size_t statements() { return java().cls(vavir::jni::hostclass::kDBHelper).countCalls("execDML"); }
    const managers::DataEventNames& names() const { return data()->names; }
    static std::string writable(const std::string& name) {
        return engine::FileUtils::getInstance()->getWritablePath() + name;
    }
};

TEST_F(UserDataTest, LivesCountUpFromTheClock) {
    // One life takes 1200 s and five is the most, so lives are the clock's age divided by 1200,
    // capped at 5. An age of 3000 gives 2 lives with 600 s used, hence 600 to go; 5999 is one
    // second short of the fifth. A full stock reports -1 for the next life.
    const struct {
        int64_t clockBeforeNow;
        int lives;
        int nextLife;
    } cases[] = {{3000, 2, 600}, {2400, 2, 1200}, {6000, 5, -1}, {9000, 5, -1}, {1, 0, 1199}, {5999, 4, 1}};
    for (const auto& c : cases) {
        me()->setLives(now() - c.clockBeforeNow);
        EXPECT_EQ(me()->getLives(), c.lives) << c.clockBeforeNow;
        EXPECT_EQ(me()->getSecondsNextLive(), c.nextLife) << c.clockBeforeNow;
    }
}

TEST_F(UserDataTest, TakingAndGivingLivesMovesTheClock) {
    // Read once, so that the clocks set and the clocks expected are measured from the same moment.
    const int64_t t = now();
    const struct {
        int64_t clockBeforeNow;
        bool consume;
        int64_t clockAfter;
        int lives;
        int nextLife;
    } cases[] = {
        // From a full stock, taking one leaves four and the next due in one life's seconds.
        {9000, true, t - 6000 + 1200, 4, 1200},
        {2400, true, t - 1200, 1, 1200},
        {2400, false, t - 3600, 3, 1200},
        // Giving one to a full stock keeps it full.
        {9000, false, t - 6000, 5, -1},
    };
    // Taking a life moves the clock 1200 s later, giving one moves it 1200 s earlier, after any
    // age above 6000 is cut to 6000. So 9000 less one life becomes 4800, which is four lives;
    // without the cut it would be 7800 and the stock would still look full.
    for (const auto& c : cases) {
        me()->setLives(t - c.clockBeforeNow);
        if (c.consume) {
            me()->consumeLife(false);
        } else {
            me()->addLife(false);
        }
        EXPECT_EQ(me()->getLivesClock(), c.clockAfter)
            << c.clockBeforeNow << (c.consume ? " consume" : " add");
        EXPECT_EQ(me()->getLives(), c.lives) << c.clockBeforeNow;
        EXPECT_EQ(me()->getSecondsNextLive(), c.nextLife) << c.clockBeforeNow;
    }
}

TEST_F(UserDataTest, AClockInTheFutureIsClampedToOneSecondAgo) {
    // A timestamp ahead of now would give a negative age. It is replaced by one second ago, so the
    // age is 1, no life is there yet, and 1199 s remain.
    me()->setLives(now() + 50);
    EXPECT_EQ(me()->getLivesClock(), now() - 1);
    EXPECT_EQ(me()->getLives(), 0);
    EXPECT_EQ(me()->getSecondsNextLive(), 1199);
    // Adds 1199 s to the age of 1, which makes exactly 1200: the first life arrives on that
    // second.
    device().setTickCount(device().tickCount() + 1199);
    EXPECT_EQ(me()->getLives(), 1);
}

TEST_F(UserDataTest, LivesAreSavedNotifiedAndTheRefillNoticeRescheduled) {
    DataEvents events;
    me()->setLives(now() - 9000);
    me()->consumeLife(true);
    // The lives column holds the clock, not the number of lives.
    EXPECT_EQ(rows("SELECT lives FROM user WHERE id = 0"),
              std::vector<std::string>{std::to_string(me()->getLivesClock())});
    EXPECT_EQ(events.count(names().data_change_lifes), 1);
    // Four lives and the fifth in 1200 s: full again in 1200 s.
    auto& activity = java().get<host::java::GCMActivity>();
    ASSERT_TRUE(activity.scheduled());
    EXPECT_EQ(activity.scheduled()->seconds, 1200);
    EXPECT_FALSE(activity.scheduled()->text.empty());

    // Without notify the change is not announced, yet the refill notice is still moved. The
    // clock's age drops from 4800 to 3600, so a full stock is 6000 - 3600 = 2400 s away.
    me()->consumeLife(false);
    EXPECT_EQ(events.count(names().data_change_lifes), 1);
    EXPECT_EQ(activity.scheduled()->seconds, 2400);
}

TEST_F(UserDataTest, ScramblingIsItsOwnInverseAndHidesZero) {
    // The values cover zero, both signs and both ends of the int range. Applying ixor twice must
    // give the value back, the lowest bit must pass unchanged, and no value here may map to
    // itself.
    for (int value : {0, 1, 2, 3, -1, -2, 1000, 123457, INT_MAX, INT_MIN}) {
        const int scrambled = DataManager::ixor(value);
        EXPECT_EQ(DataManager::ixor(scrambled), value) << value;
        EXPECT_EQ(scrambled & 1, value & 1) << value;
        EXPECT_NE(scrambled, value) << value;
    }
    // For 64-bit values just the lower 32 bits are scrambled: the upper half, sign included, comes
    // through as it was.
    for (long long value : {0LL, 5LL, 0x0000000700000002LL, -1LL}) {
        const long long scrambled = DataManager::ixor(value);
        EXPECT_EQ(DataManager::ixor(scrambled), value) << value;
        EXPECT_EQ(scrambled >> 32, value >> 32) << value;
        EXPECT_NE(scrambled, value) << value;
    }
    // Nothing the record keeps is the plain 0.
    EXPECT_EQ(me()->getTotalScore(), 0);
    // The getter for the total unscrambles it; this one returns the number as kept in memory,
    // which is not 0 even for a total of 0.
    EXPECT_NE(me()->getScrambledTotalScore(), 0);

    const struct {
        int start, amount, result;
    } adds[] = {{0, 5, 5}, {10, -1, 9}, {1, -1, 0}, {0, -3, -3}, {INT_MAX, 1, INT_MIN}};
    // ixorAdd takes and returns a scrambled number, so callers never hold the plain sum. It must
    // wrap as two's complement does: INT_MAX plus 1 is INT_MIN, with no undefined overflow on the
    // way.
    for (const auto& c : adds) {
        EXPECT_EQ(DataManager::ixor(DataManager::ixorAdd(DataManager::ixor(c.start), c.amount)), c.result)
            << c.start << " + " << c.amount;
    }
    // The sum carries out of the scrambled lower half into the plain upper half, so adding to the
    // two halves separately would lose the carry.
    EXPECT_EQ(DataManager::ixor(DataManager::ixorAdd(DataManager::ixor(0xFFFFFFFFLL), 1)), 0x100000000LL);
}

TEST_F(UserDataTest, TheDatabaseHoldsPlainValuesButTheTotalScoreScrambled) {
    // Both flags are set because a score enters the total only when it is saved and notified; the
    // other setters here save without notifying.
    me()->setScore(4, 1500, true, true);
    me()->setStars(4, 2, true, false);
    me()->setBooster(5000, 3, true, false);
    me()->setPowerUp(1001, 0, true, false);
    me()->setRoadblock(1, true, false);
    EXPECT_EQ(rows("SELECT id, score, stars FROM levels"), std::vector<std::string>{"4|1500|2"});
    EXPECT_EQ(rows("SELECT id, amount FROM boosters"), std::vector<std::string>{"5000|3"});
    EXPECT_EQ(rows("SELECT id, amount FROM powers"), std::vector<std::string>{"1001|0"});
    EXPECT_EQ(rows("SELECT roadblock FROM user WHERE id = 0"), std::vector<std::string>{"1"});
    EXPECT_EQ(rows("SELECT id, value FROM leaderboards"),
              std::vector<std::string>{std::string(DataManager::kTotalScoreRow) + "|" +
                                       std::to_string(DataManager::ixor(1500LL))});
}

// Each case works on a level (or booster) of its own.
TEST_F(UserDataTest, BestScoreStarsAndRetryRules) {
    using Act = std::function<void(UserData&, int)>;
    // Each case sets up a state, performs one change and reads one value back. The int handed to
    // all three is a level in the first cases and a booster or power-up id in the last two.
    const struct {
        const char* label;
        Act before;
        Act act;
        std::function<int(const UserData&, int)> read;
        int expected;
    } cases[] = {
        {"a lower score is no best", [](UserData& u, int l) { u.setScore(l, 1200, true, true); },
         [](UserData& u, int l) { u.setScore(l, 900, true, true); },
         [](const UserData& u, int l) { return u.getScore(l); }, 1200},
        {"a higher score is", [](UserData& u, int l) { u.setScore(l, 1200, false, false); },
         [](UserData& u, int l) { u.setScore(l, 1300, false, false); },
         [](const UserData& u, int l) { return u.getScore(l); }, 1300},
        {"no score below 1", [](UserData&, int) {}, [](UserData& u, int l) { u.setScore(l, 0, true, true); },
         [](const UserData& u, int l) { return u.getScore(l); }, 0},
        {"fewer stars change nothing", [](UserData& u, int l) { u.setStars(l, 3, true, false); },
         [](UserData& u, int l) { u.setStars(l, 2, true, false); },
         [](const UserData& u, int l) { return u.getStars(l); }, 3},
        {"more stars do", [](UserData& u, int l) { u.setStars(l, 1, true, false); },
         [](UserData& u, int l) { u.setStars(l, 2, true, false); },
         [](const UserData& u, int l) { return u.getStars(l); }, 2},
        {"retry 0 always stores", [](UserData& u, int l) { u.setLastRetry(l, 3, true, false); },
         [](UserData& u, int l) { u.setLastRetry(l, 0, true, false); },
         [](const UserData& u, int l) { return u.getLastRetry(l); }, 0},
        {"a lower retry changes nothing", [](UserData& u, int l) { u.setLastRetry(l, 3, true, false); },
         [](UserData& u, int l) { u.setLastRetry(l, 2, true, false); },
         [](const UserData& u, int l) { return u.getLastRetry(l); }, 3},
        {"a negative retry is refused", [](UserData&, int) {},
         [](UserData& u, int l) { u.setLastRetry(l, -1, true, false); },
         [](const UserData& u, int l) { return u.getLastRetry(l); }, 0},
        {"a started level without stars counts a retry",
         [](UserData& u, int l) { u.setLastRetry(l, 2, true, false); },
         [](UserData& u, int l) { u.setLastRetryTime(l); },
         [](const UserData& u, int l) { return u.getLastRetry(l); }, 3},
        {"a started level with stars resets it",
         [](UserData& u, int l) {
             // The stars are what separates this case from the one before: the same stored retry
             // of 2 goes to 0 here, but to 3 on a level without stars.
             u.setStars(l, 1, true, false);
             u.setLastRetry(l, 2, true, false);
         },
         [](UserData& u, int l) { u.setLastRetryTime(l); },
         [](const UserData& u, int l) { return u.getLastRetry(l); }, 0},
        {"boosters never go below 0", [](UserData& u, int b) { u.setBooster(b, 1, true, false); },
         [](UserData& u, int b) { u.addBoosterAmount(b, -3, true, false); },
         [](const UserData& u, int b) { return u.getBooster(b); }, 0},
        {"power-ups add up", [](UserData& u, int b) { u.setPowerUp(b, 2, true, false); },
         [](UserData& u, int b) { u.addPowerUpAmount(b, 3, true, false); },
         [](const UserData& u, int b) { return u.getPowerUp(b); }, 5},
    };
    // A new key per case keeps the rules apart. On a shared level the best score left by one case
    // would decide the outcome of the next.
    int key = 1;
    for (const auto& c : cases) {
        c.before(*me(), key);
        c.act(*me(), key);
        EXPECT_EQ(c.read(*me(), key), c.expected) << c.label;
        ++key;
    }
    // Level 0 is refused as a whole: the score stays out of memory and no row is made, even with
    // both flags set.
    me()->setScore(0, 50, true, true);
    EXPECT_EQ(me()->getScore(0), 0);
    EXPECT_EQ(rows("SELECT count(*) FROM levels WHERE id = 0"), std::vector<std::string>{"0"});
}

TEST_F(UserDataTest, EveryScoreSavedWithNotifyAddsToTheTotal) {
    // The total sums the scores as they are played, not the best ones: 1200 + 900 = 2100, although
    // 900 leaves the level's best at 1200.
    me()->setScore(3, 1200, true, true);
    me()->setScore(3, 900, true, true);
    EXPECT_EQ(me()->getScore(3), 1200);
    EXPECT_EQ(me()->getTotalScore(), 2100);
    // Without save or notify the total stays.
    me()->setScore(4, 100, true, false);
    // The two calls on level 4 lack one flag each, so neither 100 nor 200 is added.
    me()->setScore(4, 200, false, true);
    EXPECT_EQ(me()->getTotalScore(), 2100);
}

TEST_F(UserDataTest, TheTotalScoreGoesToTheSignedInGameServices) {
    auto& bridge = java().cls(vavir::jni::hostclass::kNativeUtils);
    me()->setScore(2, 400, true, true);
    EXPECT_EQ(bridge.countCalls("submitScore"), 0u);
    // Shows that the missing submission came from asking about the sign-in, not from the score
    // never getting that far.
    EXPECT_GE(bridge.countCalls("isSignedIn"), 1u);

    java().get<host::java::NativeUtils>().setSignedIn(true);
    // The whole total is submitted, not the latest score: 400 was earned before the sign-in and
    // 600 after it, which makes 1000.
    me()->setScore(3, 600, true, true);
    auto submitted = bridge.lastCall("submitScore");
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->args,
              (std::vector<std::string>{managers::GCManager::getInstance()->getLeaderboardId(), "1000"}));
}

TEST_F(UserDataTest, ALoggedInPlayersTotalIsPostedUnlessTheNetworkHoldsAsMuch) {
    auto& requests = java().cls("com/vavir/facebook/Request");
    // Plays the network's reply to the latest request. The request's first argument is the handle
    // its native callback expects, passed as decimal text. The ASSERT inside returns from this
    // lambda alone, not from the test.
    auto answer = [&](const std::string& json) {
        const auto last = requests.lastCall("request");
        ASSERT_TRUE(last);
        java().world().callNative<void>("com/vavir/facebook/Request", "nativeCallback",
                                        static_cast<jlong>(std::stoll(last->args[0])), 0, "", json);
    };
    me()->setScore(1, 300, true, true);
    EXPECT_EQ(requests.countCalls("request"), 0u);

    managers::FBManager::getInstance()->setLoggedIn(true);
    // Once logged in, a new total does not go out at once. The network is first asked for the
    // score it holds, and meanwhile 300 + 200 = 500 waits as the dirty score.
    me()->setScore(2, 200, true, true);
    ASSERT_EQ(requests.countCalls("request"), 1u);
    EXPECT_EQ(requests.lastCall("request")->args[1], "me/scores");
    // The fourth argument tells the two requests to me/scores apart: "0" for the question, "1" for
    // the post that follows the answer.
    EXPECT_EQ(requests.lastCall("request")->args[3], "0");
    EXPECT_EQ(vavir::facebook::Facebook::getInstance()->getDirtyScore(), 500);
    // The network holds less: the new total is posted, and once posted it no longer waits.
    answer(R"({"data":[{"score":"300","user":{"id":"1"}}]})");
    ASSERT_EQ(requests.countCalls("request"), 2u);
    EXPECT_EQ(requests.lastCall("request")->args[3], "1");
    EXPECT_NE(requests.lastCall("request")->args[2].find("score=500"), std::string::npos);
    answer("true");
    EXPECT_EQ(vavir::facebook::Facebook::getInstance()->getDirtyScore(), 0);

    // The network holds as much already: nothing is posted.
    me()->setScore(3, 100, true, true);
    // The total is now 300 + 200 + 100 = 600, below the 900 reported, so the question is the third
    // and last request and the waiting score is dropped.
    answer(R"({"data":[{"score":"900"}]})");
    EXPECT_EQ(requests.countCalls("request"), 3u);
    EXPECT_EQ(vavir::facebook::Facebook::getInstance()->getDirtyScore(), 0);
}

TEST_F(UserDataTest, TheTotalScoreSurvivesARestart) {
    me()->setScore(1, 500, true, true);
    me()->setScore(2, 700, true, true);
    // Rebuilds the state from the database. A total of 1200 must come back unscrambled, and adding
    // 300 after it shows that the loaded value can be counted on further.
    restart();
    EXPECT_EQ(me()->getTotalScore(), 1200);
    me()->setScore(3, 300, true, true);
    restart();
    EXPECT_EQ(me()->getTotalScore(), 1500);
    // The total is updated in place; a row added per save would leave it open which one a restart
    // should load.
    EXPECT_EQ(rows("SELECT count(*) FROM leaderboards"), std::vector<std::string>{"1"});
}

// Each setter, with each combination of the save and notify flags: the database is written only with
// save, and the change event is sent only with notify.
// Each setter, with each combination of the save and notify flags (each on a key of its own): the
// database is written only with save, and the change event is sent only with notify (booster and
// power-up amounts announce only what they saved).
TEST_F(UserDataTest, SettersSaveOnlyWithSaveAndNotifyOnlyWithNotify) {
    // The event member is a reference into the data manager's names, so the table must not outlive
    // that manager.
    const struct {
        const char* label;
        std::function<void(UserData&, int, bool, bool)> set;
        const std::string& event;
        bool notifiesOnlySaved = false;
    } setters[] = {
        {"score", [](UserData& u, int k, bool s, bool n) { u.setScore(k, 100, s, n); }, names().data_change},
        {"stars", [](UserData& u, int k, bool s, bool n) { u.setStars(k, 2, s, n); }, names().data_change},
        {"retry", [](UserData& u, int k, bool s, bool n) { u.setLastRetry(k, 1, s, n); },
         names().data_change},
        {"booster", [](UserData& u, int k, bool s, bool n) { u.setBooster(k, 2, s, n); },
         names().data_change_boosters, true},
        {"power-up", [](UserData& u, int k, bool s, bool n) { u.setPowerUp(k, 2, s, n); },
         names().data_change_powers, true},
        {"level intro", [](UserData& u, int k, bool s, bool n) { u.setLevelIntro(k, s, n); },
         names().data_change},
        {"story", [](UserData& u, int k, bool s, bool n) { u.setStory(k, s, n); }, names().data_change},
        {"magic food", [](UserData& u, int k, bool s, bool n) { u.setLevelMagicFood(k, s, n); },
         names().data_change_magicfood},
        {"roadblock", [](UserData& u, int k, bool s, bool n) { u.setRoadblock(k, s, n); },
         names().data_change},
        {"helpers", [](UserData& u, int k, bool s, bool n) { u.setRBFriends(k, "11,22", s, n); },
         names().data_change},
    };
    int key = 1;
    for (const auto& setter : setters) {
        for (bool save : {false, true}) {
            for (bool notify : {false, true}) {
                // A new counter for each combination, so that each count below starts from 0.
                DataEvents events;
                const size_t before = statements();
                // Ten setters with four flag combinations use forty different keys. A repeated key
                // would fail for the wrong reason, since an equal or lower score or star count
                // changes nothing.
                setter.set(*me(), key++, save, notify);
                const std::string label =
                    std::string(setter.label) + (save ? " save" : "") + (notify ? " notify" : "");
                // Compares "some statement ran" with the flag instead of an exact number, because
                // a score that is saved and notified also writes the total.
                EXPECT_EQ(statements() > before, save) << label;
                const bool sent = notify && (save || !setter.notifiesOnlySaved);
                EXPECT_EQ(events.count(setter.event), sent ? 1 : 0) << label;
            }
        }
    }
}

TEST_F(UserDataTest, BoosterAndPowerUpChangesAreAnnouncedWhenSaved) {
    DataEvents events;
    me()->setBooster(5000, 2, false, false);
    me()->setPowerUp(1000, 2, false, false);
    EXPECT_EQ(events.total(), 0);
    // These calls pass false for notify and the change events still arrive: for booster_change and
    // powers_change, saving is what counts. The two setters above, which did not save, sent
    // nothing.
    me()->addBoosterAmount(5000, 1, true, false);
    me()->addPowerUpAmount(1000, 1, true, false);
    EXPECT_EQ(events.count(names().booster_change), 1);
    EXPECT_EQ(events.count(names().powers_change), 1);
}

TEST_F(UserDataTest, AFriendsRecordNeverWritesTheDatabase) {
    UserData friendRecord("1001", false, true);
    DataEvents events;
    // Taken after the record is built, so that only the setters below are measured. They all ask
    // to save and most to notify, and still no statement may run.
    const size_t before = statements();
    friendRecord.setScore(1, 500, true, true);
    friendRecord.setStars(1, 3, true, true);
    friendRecord.setLastRetry(1, 2, true, true);
    friendRecord.setBooster(5000, 4, true, true);
    friendRecord.setPowerUp(1001, 4, true, true);
    friendRecord.setLevelIntro(2, true, true);
    friendRecord.setStory(1, true, true);
    friendRecord.setLevelMagicFood(2, true, true);
    friendRecord.setBoosterIntro(5000, true, true);
    friendRecord.setRoadblock(2, true, true);
    friendRecord.setRBFriends(0, "7", true, true);
    friendRecord.setFastRowData(9, 100, 1, 0, false);
    friendRecord.setWhatsNewID(3, true);
    friendRecord.setVideoBooster(100, true, true, true);
    friendRecord.consumeLife(true);
    EXPECT_EQ(statements(), before);
    EXPECT_EQ(java().cls("com/playerio/PIO").getCalls().size(), 0u);
    // Its memory changed, and no total score was counted.
    EXPECT_EQ(friendRecord.getScore(1), 500);
    EXPECT_EQ(friendRecord.getStars(9), 1);
    EXPECT_EQ(friendRecord.getTotalScore(), 0);
    // The life was taken with notify set, yet a friend's record must not send the event that tells
    // the game its lives changed.
    EXPECT_EQ(events.count(names().data_change_lifes), 0);
    // The two records share no level data: a score of 500 on the friend's level 1 leaves this one
    // at 0.
    EXPECT_EQ(me()->getScore(1), 0);
}

TEST_F(UserDataTest, AFullRowIsWrittenOnlyForALevelWithoutOne) {
    me()->setScore(5, 1500, true, false);
    // The arguments run level, score, stars, retry. Level 5 already has a row, so the database
    // keeps 1500 while memory takes 100; until something else is saved the two differ on purpose.
    me()->setFastRowData(5, 100, 3, 0, false);
    me()->setFastRowData(6, 300, 1, 2, false);
    EXPECT_EQ(rows("SELECT id, score, stars, lastretry FROM levels ORDER BY id"),
              (std::vector<std::string>{"5|1500|0|0", "6|300|1|2"}));
    // Memory takes the row's values.
    EXPECT_EQ(me()->getScore(5), 100);
    EXPECT_EQ(me()->getStars(5), 3);
}

TEST_F(UserDataTest, ProgressQueries) {
    // Without any stars the answer is 1 and not 0, so callers get a level that exists.
    EXPECT_EQ(me()->getLastLevelCompleted(), 1);
    for (int level = 1; level <= 3; ++level) {
        me()->setStars(level, level, false, false);
        me()->setScore(level, 100 * level, false, false);
    }
    // Levels 1 to 3 have stars, so the answer is the level after them, 4. Their stars add up to 1
    // + 2 + 3 = 6.
    EXPECT_EQ(me()->getLastLevelCompleted(), 4);
    EXPECT_EQ(me()->getStarsCount(), 6);
    EXPECT_EQ(me()->getAllTimeMaxScore(), 300);
    for (int level = 4; level <= data()->getLevelCount(); ++level)
        me()->setStars(level, 1, false, false);
    // With stars on the last level there is none after it, so the answer stops at the level count
    // instead of going one past it.
    EXPECT_EQ(me()->getLastLevelCompleted(), data()->getLevelCount());
}

TEST_F(UserDataTest, RoadblocksCloseTheLevelsBehindThem) {
    // The checks below rest on a single roadblock at level 10, so the test stops here if the
    // content differs.
    ASSERT_EQ(data()->getRoadblocks(), std::vector<int>{10});
    EXPECT_FALSE(me()->checkRoadblock(10));
    EXPECT_TRUE(me()->checkRoadblock(9));
    // The roadblock at level 10 has index 0, while setRoadblock below takes 1, which opens it.
    EXPECT_EQ(me()->checkCurrentRoadblock(10), 0);
    me()->setRoadblock(1, true, false);
    EXPECT_TRUE(me()->checkRoadblock(10));
    EXPECT_EQ(me()->getRoadblock(), 1);
}

TEST_F(UserDataTest, IntrosStoriesAndMagicFood) {
    // An id that has not been seen reads as -1; one that has been seen reads as the id itself.
    // Magic food is a plain yes or no.
    EXPECT_EQ(me()->getLevelIntro(3), -1);
    EXPECT_EQ(me()->getBoosterIntro(5000), -1);
    EXPECT_EQ(me()->getStory(1), -1);
    EXPECT_FALSE(me()->getLevelMagicFood(4));
    me()->setLevelIntro(3, true, false);
    me()->setBoosterIntro(5000, true, true);
    me()->setStory(1, true, false);
    me()->setLevelMagicFood(4, true, false);
    EXPECT_EQ(me()->getLevelIntro(3), 3);
    EXPECT_EQ(me()->getBoosterIntro(5000), 5000);
    EXPECT_EQ(me()->getStory(1), 1);
    EXPECT_TRUE(me()->getLevelMagicFood(4));
    auto sent = java().cls("com/playerio/PIO").lastCall("sendSyncBoosterIntro");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->args, (std::vector<std::string>{"true", "5000", "5000"}));
}

TEST_F(UserDataTest, NamesAndTheNewsAndVideoState) {
    // An empty name is replaced by a default, so there is some text to show.
    me()->setName("");
    EXPECT_EQ(me()->getName(), "Guest");
    me()->setName("Zoë");
    EXPECT_EQ(me()->getName(), "Zoë");

    me()->setWhatsNewID(4, true);
    EXPECT_EQ(rows("SELECT id FROM whatsnew"), std::vector<std::string>{"4"});
    auto& backend = java().cls("com/playerio/PIO");
    EXPECT_EQ(backend.lastCall("sendSyncWhats")->args, (std::vector<std::string>{"true", "4"}));

    me()->setVideoBooster(1234, true, true, true);
    // With its first two flags off, this call changes memory alone: the value becomes 1300 and the
    // session count 2, while the row keeps 1234 and the backend has heard of the first call only.
    me()->setVideoBooster(1300, false, false, true);
    EXPECT_EQ(me()->getVideoBooster(), 1300);
    EXPECT_EQ(me()->getVideoBoosterSession(), 2);
    EXPECT_EQ(rows("SELECT id FROM videobooster"), std::vector<std::string>{"1234"});
    EXPECT_EQ(backend.countCalls("sendSyncVideoBooster"), 1u);
}

TEST_F(UserDataTest, AFriendsRecordAsksForItsDataOnceTheBackendIsUp) {
    auto& backend = java().cls("com/playerio/PIO");
    auto* social = managers::FBManager::getInstance();
    {
        // The second argument makes the record ask the backend for its data. The backend is not
        // connected yet, so the request waits for the login event.
        UserData friendRecord("2002", true, true);
        EXPECT_EQ(backend.countCalls("sendGetFriendData"), 0u);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            social->loginConnectionEnd);
        ASSERT_EQ(backend.countCalls("sendGetFriendData"), 1u);
        EXPECT_EQ(backend.lastCall("sendGetFriendData")->args, std::vector<std::string>{"2002"});
    }
    // The record is gone, and so is its listener.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(social->loginConnectionEnd);
    // The event was sent again after the record's scope ended. A listener left behind would run on
    // a destroyed object and could raise this count to 2.
    EXPECT_EQ(backend.countCalls("sendGetFriendData"), 1u);

    social->setPIOConnected(true);
    // With the backend already connected there is no event to wait for, so the request goes out
    // during construction.
    UserData connected("3003", true, true);
    EXPECT_EQ(backend.countCalls("sendGetFriendData"), 2u);
    // An empty id names no friend, so nothing is requested although the flag is set and the
    // backend is connected.
    UserData player("", true, true);
    social->setPIOConnected(false);
    EXPECT_EQ(backend.countCalls("sendGetFriendData"), 2u);
}

TEST_F(UserDataTest, PicturesComeFromTheCacheOrOnceLoaded) {
    auto* textures = engine::Director::getInstance()->getTextureCache();
    auto* loader = vavir::facebook::PhotoLoader::getInstance();
    moxiban::testing::LogCapture log;

    UserData nobody("4004", false, false);
    // The same path gives the same cached texture, so comparing pointers is enough to recognize
    // the default picture.
    engine::Texture2D* fallback = textures->addImage(vavir::facebook::PhotoLoader::kDefaultPicture);
    EXPECT_EQ(nobody.getTexture(), fallback);
    EXPECT_TRUE(log.contains("============idPhotoLoaded1 4004"));

    // The picture arrives: the record shows it.
    std::filesystem::create_directories(writable(vavir::facebook::PhotoLoader::kFolder));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the event announces it.
    std::ofstream(writable(std::string(vavir::facebook::PhotoLoader::kFolder) + "/4004.png")) << "png";
    // The event reaches all records, so each has to compare the id; one for 9999 must leave this
    // record's picture alone.
    vavir::facebook::PhotoLoaderEvent other("9999");
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&other);
    EXPECT_EQ(nobody.getTexture(), fallback);
    vavir::facebook::PhotoLoaderEvent loaded("4004");
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&loaded);
    EXPECT_NE(nobody.getTexture(), fallback);
    EXPECT_EQ(nobody.getTexture(), loader->loadTexture("4004"));

    // A record made while the picture is cached shows it at once.
    UserData known("4004", false, false);
    // The text differs from the earlier message by the missing 1: this one is logged when the
    // picture is already there, the other when it has to be fetched.
    EXPECT_TRUE(log.contains("============idPhotoLoaded 4004"));
    EXPECT_EQ(known.getTexture(), loader->loadTexture("4004"));
    // Without the picture flag, the default.
    UserData noPicture("4004", false, true);
    // The picture exists by now, so the default shown here is due to the flag and not to a missing
    // file.
    EXPECT_EQ(noPicture.getTexture(), fallback);
}

TEST_F(UserDataTest, AFailedWriteTurnsTheWritesOffAndPlayGoesOnFromMemory) {
    moxiban::testing::LogCapture log;
    // The table the next save goes to is gone behind the game's back: its statement fails.
    data()->getDB()->execDML("DROP TABLE levels");
    host::jvm::Class& helper = java().cls(vavir::jni::hostclass::kDBHelper);
    // The failure is handled inside the setter: the caller sees no exception, the problem is
    // recorded for the data manager, and a message box tells the player.
    EXPECT_NO_THROW(me()->setScore(2, 800, true, true));
    EXPECT_TRUE(log.contains("UserData: saving the score failed"));
    EXPECT_EQ(data()->getSaveProblem(), DataManager::SaveProblem::CannotWrite);
    EXPECT_TRUE(data()->getMessageBox()->isShowed());
    // From then on nothing reaches the file, and nothing more is logged for it.
    const size_t statements = helper.countCalls("execDML");
    // Three different kinds of data are changed, one of them in the dropped table. The lives and
    // boosters tables still exist, so the unchanged statement count shows that writing stopped
    // altogether and not just for the failing table.
    EXPECT_NO_THROW(me()->consumeLife(true));
    EXPECT_NO_THROW(me()->setBooster(5000, 1, true, true));
    EXPECT_NO_THROW(me()->setStars(2, 3, true, true));
    EXPECT_EQ(helper.countCalls("execDML"), statements);
    EXPECT_FALSE(log.contains("UserData: saving the lives failed"));
    // Memory kept the changes.
    EXPECT_EQ(me()->getScore(2), 800);
    EXPECT_EQ(me()->getStars(2), 3);
    EXPECT_EQ(me()->getBooster(5000), 1);
}

}  // namespace

namespace {

TEST_F(UserDataTest, SettingThePlayersOwnIdKeepsTheProgressCounters) {
    UserData* me = data()->getMe();
    me->setRoadblock(1, true, false);
    me->setStars(1, 3, true, false);
    me->setLevelIntro(1, true, false);
    me->setStory(2, true, false);
    // The id changes after progress has been made, so anything setId resets along with it would
    // show below. The two flags are the same as in the constructor: no request for data and no
    // picture.
    me->setId("1234567", false, true);  // a social login, or the truck asking for the picture
    EXPECT_EQ(me->getId(), "1234567");
    EXPECT_EQ(me->getRoadblock(), 1) << "an opened roadblock stays open";
    EXPECT_EQ(me->getStars(1), 3);
    // Compared with -1, the answer for something not yet seen, because losing that state would
    // show the intro and the story again.
    EXPECT_NE(me->getLevelIntro(1), -1);
    EXPECT_NE(me->getStory(2), -1);
}

}  // namespace
