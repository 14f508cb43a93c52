/*
 * Checks the manager that holds the player, friends, messages, clock and volumes, and how that
 * state passes between memory, the encrypted database, the settings store and the backend. Most
 * tests change state through the player's record or the manager, restart the game through the
 * fixture and compare what is read back. Others dispatch the events that services send and look at
 * the result at once, or read recorded Java calls to see what went out. The restart callback sets
 * device time, tick count or online state for the next start, so the loading code already sees
 * them.
 */
#include "game/data/DataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/bridge/jni/HostClasses.h"
#include "game/content/VideoBoosterXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/GameManager.h"
#include "game/data/LocalDatabase.h"
#include "game/data/UserData.h"
#include "game/events/CustomListeners.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"
#include "game/utils/SoundUtils.h"
#include "host/java/app/NativeUtils.h"
#include "support/LogCapture.h"
#include "support/PlayerDataFixture.h"
#include "support/TempDir.h"

namespace {

using managers::DataManager;
using moxiban::testing::JavaWorld;

constexpr jlong kStart = JavaWorld::kTimeStamp;
constexpr jlong kTicks = JavaWorld::kTickCount;

// The restart, device, player and row query helpers used throughout come from the base fixture.
class DataManagerTest : public moxiban::testing::PlayerDataFixture {
protected:
    int64_t now() const { return data()->getCurrenTimeStamp(); }
    // The tests check results directly after this returns, so they depend on listeners running
    // within the call.
    static void dispatch(const std::string& name) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    }
    // Takes the device only to fit the callback that restart() expects; what it changes is the
    // network status, which must be in place when the player is loaded.
    static void goOnline(host::java::DeviceHelper&) {
        gameUtils::InetUtils::getInstance()->changeInternalStatus(1);
    }
    // The caller hands the record over to the manager, which gives back a plain pointer, or null
    // when it refuses a duplicate.
    std::unique_ptr<UserData> record(const std::string& id, const std::string& name) {
        auto user = std::make_unique<UserData>(id, false, true);
        user->setName(name);
        return user;
    }
};

// The time is an anchor plus the ticks since that anchor, so 90 ticks after the first start it
// reads kStart + 90. The date of the device is used again only when the tick counter has fallen
// below the stored base.
TEST_F(DataManagerTest, TheClockCountsTicksFromTheFirstDeviceTime) {
    EXPECT_EQ(now(), kStart);
    device().setTickCount(kTicks + 90);
    EXPECT_EQ(now(), kStart + 90);
    // The device's date is a day later at the next start, under the same tick base: the clock does not
    // jump, and the lives do not refill from the date.
    me()->setLives(now() - 3600);
    me()->saveLives(false);
    restart([](host::java::DeviceHelper& device) {
        device.setTimeStamp(kStart + 86400 + 100);
        device.setTickCount(kTicks + 100);
    });
    EXPECT_EQ(now(), kStart + 100);
    EXPECT_EQ(me()->getLives(), 3);
    // After a device restart the tick counter is low again: the device time is taken again.
    restart([](host::java::DeviceHelper& device) {
        device.setTimeStamp(kStart + 86400 + 500);
        device.setTickCount(20);
    });
    EXPECT_EQ(now(), kStart + 86400 + 500);
    EXPECT_EQ(me()->getLives(), 5);
    // Ten ticks above the new base of 20, so the clock moves from 500 to 510 past the day.
    device().setTickCount(30);
    EXPECT_EQ(now(), kStart + 86400 + 510);
}

TEST_F(DataManagerTest, AServerTimeReanchorsTheClockAndClampsTheLives) {
    me()->setLives(now() - 9000);
    me()->consumeLife(false);  // four lives, saved
    // The second argument marks a server time. It moves the clock even backwards, here by 10000
    // seconds, and stores the new anchor with the tick count of that moment.
    data()->setCurrentTimeStamp(kStart - 10000, true);
    EXPECT_EQ(now(), kStart - 10000);
    // The stored clock now lies in the future: kept one second before the new time.
    EXPECT_EQ(me()->getLivesClock(), kStart - 10001);
    // Just one second lies between the corrected lives clock and the new time, too little for a
    // single life.
    EXPECT_EQ(me()->getLives(), 0);
    auto* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("initTS"), kStart - 10000);
    EXPECT_EQ(store->getIntegerForKey("initTC"), kTicks);
    // A later device time without the server keeps the server's anchor.
    data()->setCurrentTimeStamp(kStart, false);
    EXPECT_EQ(now(), kStart - 10000);
}

TEST_F(DataManagerTest, AFreshDatabaseStartsWithFullLivesAndAGuest) {
    EXPECT_EQ(me()->getLives(), 5);
    // With full lives no next one is due, which is reported as -1 and not as 0 seconds.
    EXPECT_EQ(me()->getSecondsNextLive(), -1);
    EXPECT_EQ(me()->getName(), "Guest");
    EXPECT_EQ(me()->getId(), "");
    EXPECT_TRUE(me()->isMe());
    EXPECT_EQ(me()->getTotalScore(), 0);
    // The player is part of the friends list from the start; getFriendsWithoutMe() is the list
    // that leaves the player out.
    EXPECT_EQ(data()->getFriends(), std::vector<UserData*>{me()});
    EXPECT_TRUE(data()->getFriendsWithoutMe().empty());
    EXPECT_EQ(data()->getLevelCount(), 12);
}

TEST_F(DataManagerTest, ThePlayersRecordSurvivesARestart) {
    // A clock 9000 seconds back means full lives, and the two lives consumed next leave 3 to be
    // found after the restart.
    me()->setLives(now() - 9000);
    me()->consumeLife(true);
    me()->consumeLife(true);
    me()->setScore(1, 900, true, true);
    me()->setStars(1, 3, true, false);
    me()->setLastRetry(2, 2, true, false);
    me()->setBooster(5000, 3, true, false);
    me()->setPowerUp(1001, 2, true, false);
    me()->setLevelIntro(3, true, false);
    me()->setBoosterIntro(5002, true, false);
    me()->setStory(1, true, false);
    me()->setLevelMagicFood(4, true, false);
    me()->setRoadblock(1, true, false);
    me()->setRBFriends(1, "11,22,33", true, false);
    me()->setWhatsNewID(5, false);
    // The last argument counts a use in the current session. After the restart the time is back,
    // but the session count is 0 again.
    me()->setVideoBooster(static_cast<int>(kStart - 10), true, false, true);
    // Written straight to the table and not through the achievement manager, so the value can
    // reach that manager only by the loading at the restart.
    LocalDatabase::upsertAchievementProperty(*data()->getDB(), "completeorders_150", 75);
    // A row with a lower id added after page 5; the restart must still report 5.
    LocalDatabase::insertId(*data()->getDB(), LocalDatabase::IdTable::WhatsNew, 2);
    data()->getDB()->execDML("INSERT INTO spender (id) VALUES (?)", {"1"});
    // Remembered before the restart, to show that the exact moment is restored and not just the
    // same number of lives.
    const int64_t livesClock = me()->getLivesClock();

    restart();
    EXPECT_EQ(me()->getLivesClock(), livesClock);
    EXPECT_EQ(me()->getLives(), 3);
    EXPECT_EQ(me()->getScore(1), 900);
    EXPECT_EQ(me()->getStars(1), 3);
    EXPECT_EQ(me()->getLastRetry(2), 2);
    EXPECT_EQ(me()->getTotalScore(), 900);
    EXPECT_EQ(me()->getBooster(5000), 3);
    EXPECT_EQ(me()->getPowerUp(1001), 2);
    // Seen introductions are returned as their own id, so 3 stands for level 3 here and is not a
    // count.
    EXPECT_EQ(me()->getLevelIntro(3), 3);
    EXPECT_EQ(me()->getBoosterIntro(5002), 5002);
    EXPECT_EQ(me()->getStory(1), 1);
    EXPECT_TRUE(me()->getLevelMagicFood(4));
    EXPECT_EQ(me()->getRoadblock(), 1);
    EXPECT_EQ(me()->getRBFriends(1), "11,22,33");
    EXPECT_EQ(me()->getWhatsNewID(), 5);
    EXPECT_EQ(me()->getVideoBooster(), kStart - 10);
    EXPECT_EQ(me()->getVideoBoosterSession(), 0);
    EXPECT_EQ(me()->isSpender(), 1);
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue("completeorders_150"), 75);
    // The file is encrypted.
    std::ifstream file(java().writablePath() + LocalDatabase::kFileName, std::ios::binary);
    // An unencrypted SQLite file begins with this 15-character text, so finding it would mean the
    // data was written in the clear.
    std::string head(15, '\0');
    file.read(head.data(), 15);
    EXPECT_NE(head, "SQLite format 3");
}

TEST_F(DataManagerTest, TamperedRowsAreKeptWithinTheirRangesAndLogged) {
    // The rows go past the setters directly into the database, because the limits under test are
    // applied while loading.
    auto* db = data()->getDB();
    const struct {
        const char* sql;
        std::vector<std::string> values;
    } rowsWritten[] = {
        {"INSERT INTO levels (id, score, stars, lastretry) VALUES (?, ?, ?, ?)", {"3", "500", "99", "1"}},
        {"INSERT INTO levels (id, score, stars, lastretry) VALUES (?, ?, ?, ?)", {"4", "-20", "-1", "-7"}},
        {"INSERT INTO levels (id, score, stars, lastretry) VALUES (?, ?, ?, ?)", {"5", "abc", "2", "0"}},
        {"INSERT INTO levels (id, score, stars, lastretry) VALUES (?, ?, ?, ?)", {"0", "700", "3", "0"}},
        {"INSERT INTO levels (id, score, stars, lastretry) VALUES (?, ?, ?, ?)",
         {"6", "99999999999", "1", "0"}},
        {"INSERT INTO boosters (id, amount) VALUES (?, ?)", {"5001", "-4"}},
        {"INSERT INTO boosters (id, amount) VALUES (?, ?)", {"77", "9"}},
        {"INSERT INTO powers (id, amount) VALUES (?, ?)", {"1002", "2147483647"}},
        {"INSERT INTO powers (id, amount) VALUES (?, ?)", {"5000", "3"}},
        {"INSERT INTO ach_props (id, value) VALUES (?, ?)", {"completeorders_150", "-50"}},
        {"UPDATE user SET roadblock = ? WHERE id = 0", {"1000"}},
    };
    for (const auto& row : rowsWritten)
        db->execDML(row.sql, row.values);

    // Made after the rows are written and before the restart, since the messages come from reading
    // them.
    moxiban::testing::LogCapture log;
    restart();
    // Out of range: kept at the nearest end.
    EXPECT_EQ(me()->getStars(3), 3);
    // Only the field outside its range is changed: the stars of this row were cut from 99 to 3,
    // but its score stays.
    EXPECT_EQ(me()->getScore(3), 500);
    EXPECT_EQ(me()->getScore(4), 0);
    EXPECT_EQ(me()->getStars(4), 0);
    EXPECT_EQ(me()->getLastRetry(4), 0);
    // 99999999999 does not fit an int; it must end at the largest value and not wrap around.
    EXPECT_EQ(me()->getScore(6), std::numeric_limits<int>::max());
    EXPECT_EQ(me()->getBooster(5001), 0);
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue("completeorders_150"), 0);
    // The upper limit is not fixed but follows the number of roadblocks in the loaded content.
    EXPECT_EQ(me()->getRoadblock(), static_cast<int>(data()->getRoadblocks().size()));
    // No number, or an id the game does not know: the row is skipped.
    EXPECT_EQ(me()->getStars(5), 0);
    EXPECT_EQ(me()->getScore(0), 0);
    EXPECT_EQ(me()->getBooster(77), 0);
    EXPECT_EQ(me()->getPowerUp(5000), 0);
    // A stock at the end of the range does not overflow when it grows.
    EXPECT_EQ(me()->getPowerUp(1002), std::numeric_limits<int>::max());
    me()->addPowerUpAmount(1002, 5, false, false);
    EXPECT_EQ(me()->getPowerUp(1002), std::numeric_limits<int>::max());
    for (const char* line : {"a row of levels holds stars 99, outside 0..3; kept as 3",
                             "a row of levels holds score -20, outside 0..2147483647; kept as 0",
                             "a row of levels holds \"abc\" as score, which is no whole number; skipped",
                             "a row of levels holds the id 0, which names nothing here; skipped",
                             "a row of boosters holds the id 77, which names nothing here; skipped",
                             "a row of powers holds the id 5000, which names nothing here; skipped",
                             "a row of ach_props holds value -50, outside 0..2147483647; kept as 0"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // The rows themselves are left as they are.
    EXPECT_EQ(rows("SELECT stars FROM levels WHERE id = 3"), std::vector<std::string>{"99"});
}

TEST_F(DataManagerTest, StoredVolumesOutsideTheirRangeAreKeptWithinIt) {
    auto* store = engine::UserDefault::getInstance();
    store->setFloatForKey("effectsVolume", 5.0f);
    // NaN is neither below 0 nor above 1, so comparing it with the ends would let it through; the
    // default volume takes its place.
    store->setFloatForKey("musicVolume", std::numeric_limits<float>::quiet_NaN());
    restart();
    EXPECT_FLOAT_EQ(data()->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(data()->getMusicVolume(), gameUtils::SoundUtils::kDefaultMusicVolume);
}

TEST_F(DataManagerTest, AchievementPropertiesSavedInPlaySurviveARestart) {
    AchManager::getInstance()->addPropertyValue("completeorders_150", 4, true);
    // The last argument decides about saving. With false no row is written at all, which the empty
    // query result below shows.
    AchManager::getInstance()->addPropertyValue("completeorders_300", 9, false);  // kept in memory only
    restart();
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue("completeorders_150"), 4);
    EXPECT_EQ(rows("SELECT value FROM ach_props WHERE id = ?", {"completeorders_300"}),
              std::vector<std::string>{});
}

// At an online start the stored clock is not applied and the player shows full lives. The
// following start without goOnline finds that clock untouched, and 2400 seconds give 2 lives.
TEST_F(DataManagerTest, OnlineTheLivesAreLeftToTheBackend) {
    me()->setLives(now() - 2400);
    me()->saveLives(false);
    restart(goOnline);
    EXPECT_EQ(me()->getLives(), 5);
    restart();
    EXPECT_EQ(me()->getLives(), 2);
}

TEST_F(DataManagerTest, VolumesAreClampedAppliedAndStoredOnce) {
    auto* store = engine::UserDefault::getInstance();
    const struct {
        float set;
        float stored;
    } cases[] = {{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        data()->setEffectsVolume(c.set);
        data()->setMusicVolume(c.set);
        EXPECT_FLOAT_EQ(data()->getEffectsVolume(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(data()->getMusicVolume(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(store->getFloatForKey("effectsVolume"), c.stored) << c.set;
    }
    // Both volumes already stand at 0.25, so setting them again must not cause another write to
    // the store.
    const size_t writes = store->getWriteCount();
    data()->setEffectsVolume(0.25f);
    data()->setMusicVolume(0.25f);
    EXPECT_EQ(store->getWriteCount(), writes);

    // Started before the change, to show that a new effects volume also reaches a sound that is
    // already playing.
    const int effect = gameUtils::SoundUtils::playEffect("audio/blender.mp3", true);
    data()->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getVolume(effect), 0.5f);
    restart();
    EXPECT_FLOAT_EQ(data()->getEffectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(data()->getMusicVolume(), 0.25f);
}

TEST_F(DataManagerTest, TheVideoBoosterRule) {
    // From level 4 on (the default rules: 4, one a run, one a day).
    EXPECT_FALSE(data()->checkVideoBooster());
    // Stars in levels 1 to 3 bring the player to level 4, the lowest that the default rules allow.
    for (int level = 1; level <= 3; ++level)
        me()->setStars(level, 1, false, false);
    EXPECT_TRUE(data()->checkVideoBooster());

    // The wait must be exceeded, not just reached: exactly 86400 seconds is refused and 86401
    // accepted.
    me()->setVideoBooster(static_cast<int>(now() - 86400), false, false, false);
    EXPECT_FALSE(data()->checkVideoBooster());
    me()->setVideoBooster(static_cast<int>(now() - 86401), false, false, false);
    EXPECT_TRUE(data()->checkVideoBooster());

    moxiban::testing::TempDir dir;
    // The first rule would demand level 9; the second replaces it, so level 4 is enough again.
    const std::string rules =
        dir.write("videobooster.xml",
                  "<root><videobooster maxPerDay=\"1\" minLevel=\"9\" maxPerSession=\"1\"/>"
                  "<videobooster maxPerDay=\"2\" minLevel=\"4\" maxPerSession=\"3\"/></root>");
    VideoBoosterXMLReader::getInstance()->loadXML(rules, false);
    EXPECT_EQ(VideoBoosterXMLReader::getInstance()->getMaxPerSession(), 3);
    // The wait grows with maxPerDay. The last use lies 86401 seconds back, enough under 1 but not
    // under 2, where more than 172800 are needed.
    EXPECT_FALSE(data()->checkVideoBooster());
    // True as the last argument counts the use for this session. Two uses stay below the limit of
    // 3, and the third one below reaches it.
    me()->setVideoBooster(static_cast<int>(now() - 2 * 86400 - 1), false, false, true);
    me()->setVideoBooster(static_cast<int>(now() - 2 * 86400 - 1), false, false, true);
    EXPECT_TRUE(data()->checkVideoBooster());
    me()->setVideoBooster(static_cast<int>(now() - 2 * 86400 - 1), false, false, true);
    EXPECT_FALSE(data()->checkVideoBooster());
}

TEST_F(DataManagerTest, FriendsAreListedOnceAndRankedByLevel) {
    UserData* kim = data()->addFriend(record("700", "Kim"));
    ASSERT_NE(kim, nullptr);
    // Friends are told apart by id, so a different name does not make a second entry.
    EXPECT_EQ(data()->addFriend(record("700", "Kim again")), nullptr);
    EXPECT_EQ(data()->getFriends().size(), 2u);
    EXPECT_EQ(data()->getFriendsWithoutMe(), std::vector<UserData*>{kim});
    EXPECT_EQ(data()->getFriendByFBId("700"), kim);
    EXPECT_EQ(data()->getFriendByFBId("701"), nullptr);

    ASSERT_NE(data()->addInvitableFriend(record("800", "Lee")), nullptr);
    // Invitable friends must differ in both id and name: this one repeats the name, the next one
    // the id.
    EXPECT_EQ(data()->addInvitableFriend(record("801", "Lee")), nullptr);
    EXPECT_EQ(data()->addInvitableFriend(record("800", "Ann")), nullptr);
    EXPECT_EQ(data()->getInvitableFriends().size(), 1u);

    UserData* ann = data()->addFriend(record("702", "Ann"));
    me()->setScore(2, 500, false, false);
    kim->setScore(2, 800, false, false);
    // Ranked by score, with 800 before 500. Ann has no score in this level and is missing from the
    // list.
    EXPECT_EQ(data()->getFriendsInLevel(2), (std::vector<UserData*>{kim, me()}));
    // Stars move a friend on to the next level, while Kim's score in level 2 does not. The player
    // also has no stars yet but is left out of this list.
    ann->setStars(1, 3, false, false);
    EXPECT_EQ(data()->getFriendsInLastLevel(1), std::vector<UserData*>{kim});
    EXPECT_EQ(data()->getFriendsInLastLevel(2), std::vector<UserData*>{ann});
}

TEST_F(DataManagerTest, InviteAndRequestSelections) {
    UserData* lee = data()->addInvitableFriend(record("800", "Lee"));
    UserData* kim = data()->addFriend(record("700", "Kim"));

    data()->addFriendToInvite(lee);
    // Selecting the same friend again must leave a single entry, or one friend would be invited
    // twice.
    data()->addFriendToInvite(lee);
    EXPECT_EQ(data()->getFriendsToInvite().size(), 1u);
    EXPECT_TRUE(lee->isSelected());
    // Emptying the whole list stands for sending: the selection mark goes and the sent mark takes
    // its place.
    data()->removeFriendsToInvite();
    EXPECT_FALSE(lee->isSelected());
    EXPECT_TRUE(lee->isSended());
    EXPECT_TRUE(data()->getFriendsToInvite().empty());

    data()->addFriendToRequest(kim);
    EXPECT_TRUE(kim->isSelectedRequest());
    // Taking out one friend only withdraws the selection, whereas emptying the request list below
    // marks its friends as sent.
    data()->removeFriendToRequest(kim);
    EXPECT_FALSE(kim->isSelectedRequest());
    EXPECT_TRUE(data()->getFriendsToRequest().empty());
    data()->addFriendToRequest(kim);
    data()->removeFriendsToRequest();
    EXPECT_TRUE(kim->isSendedRequest());

    // Abandoned: the marks go with the selections.
    data()->addFriendToInvite(lee);
    data()->addFriendToRequest(lee);
    // Drops both lists and their selection marks in one call, for a player who leaves without
    // sending.
    data()->removeFriendsSelected();
    EXPECT_FALSE(lee->isSelected());
    EXPECT_FALSE(lee->isSelectedRequest());
    EXPECT_TRUE(data()->getFriendsToInvite().empty());
    EXPECT_TRUE(data()->getFriendsToRequest().empty());
}

TEST_F(DataManagerTest, TheSocialLoginUpdatesTheUserRowAndThePlayer) {
    auto* social = managers::FBManager::getInstance();
    // Id and name are set before the event, because the handler takes them from the social
    // manager.
    social->setUserId("555");
    social->setUserName("Zoë");
    dispatch(social->fbConnectionEnd);
    // The query helper joins the columns of a row with "|".
    EXPECT_EQ(rows("SELECT fbid, name FROM user WHERE id = 0"), std::vector<std::string>{"555|Zoë"});
    EXPECT_EQ(me()->getId(), "555");
    EXPECT_TRUE(me()->isMe());
    EXPECT_EQ(me()->getName(), "Zoë");

    restart();
    EXPECT_EQ(managers::FBManager::getInstance()->getUserId(), "555") << "read back from the user row";
    EXPECT_EQ(me()->getId(), "555");
    EXPECT_EQ(me()->getName(), "Zoë");
}

TEST_F(DataManagerTest, FriendsArriveFromTheSocialCache) {
    // Wraps a list of fields into a map value, so that the nested cache below can be written in
    // one expression.
    auto map = [](std::initializer_list<std::pair<const std::string, engine::Value>> fields) {
        return engine::Value(engine::ValueMap(fields));
    };
    // The profiles contain the player's own entry 555 next to Kim; it must not turn up among the
    // friends.
    engine::ValueMap cache{
        {vavir::facebook::Facebook::kUserId, engine::Value("555")},
        {vavir::facebook::Facebook::kProfiles,
         map({{"555", map({{"id", engine::Value("555")}, {"name", engine::Value("Me")}})},
              {"700", map({{"id", engine::Value("700")}, {"name", engine::Value("Kim")}})}})},
        {vavir::facebook::Facebook::kInvitableProfiles,
         map({{"800",
               map({{"id", engine::Value("800")},
                    {"name", engine::Value("Lee")},
                    {"picture",
                     map({{"data", map({{"url", engine::Value("https://pictures.invalid/800")}})}})}})}})},
    };
    auto* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(
        files->writeValueMapToFile(cache, files->getWritablePath() + vavir::facebook::Facebook::kCacheFile));
    // The invitable friend's picture is cached already, so nothing is fetched.
    std::filesystem::create_directories(files->getWritablePath() + vavir::facebook::PhotoLoader::kFolder);
    std::ofstream(files->getWritablePath() + vavir::facebook::PhotoLoader::kFolder + "/800.png") << "png";
    // Discards the instance in memory, so that the next use reads the cache file written above.
    vavir::facebook::Facebook::destroyInstance();

    auto* social = managers::FBManager::getInstance();
    // Both events are sent twice, as a repeated answer must not list anyone a second time.
    for (int i = 0; i < 2; ++i) {
        dispatch(social->fbFriendsReceived);
        dispatch(social->fbInvitableFriendsReceived);
    }
    ASSERT_EQ(data()->getFriendsWithoutMe().size(), 1u);
    EXPECT_EQ(data()->getFriendsWithoutMe()[0]->getId(), "700");
    EXPECT_EQ(data()->getFriendsWithoutMe()[0]->getName(), "Kim");
    ASSERT_EQ(data()->getInvitableFriends().size(), 1u);
    UserData* lee = data()->getInvitableFriends()[0];
    EXPECT_EQ(lee->getName(), "Lee");
    // The friend must hold the same texture that the photo loader returns for the id, which here
    // comes from the file placed in its folder.
    EXPECT_EQ(lee->getTexture(), vavir::facebook::PhotoLoader::getInstance()->loadTexture("800"));

    // The friend asks the backend for its data once the backend is up.
    dispatch(social->loginConnectionEnd);
    auto asked = java().cls("com/playerio/PIO").lastCall("sendGetFriendData");
    // Checked before use, because the result is empty when no such call was recorded.
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->args, std::vector<std::string>{"700"});
}

TEST_F(DataManagerTest, OfflineBoosterAndPowerChangesWaitForTheBackend) {
    EXPECT_FALSE(data()->getAskToPio());
    me()->setBooster(5000, 1, true, true);
    me()->setPowerUp(1000, 1, true, true);
    EXPECT_TRUE(data()->getAskToPio());
    // Stored as a count with one step for each waiting change, the booster and the power, so it
    // can outlast a restart.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("askToPIO"), 2);
    restart();
    EXPECT_TRUE(data()->getAskToPio());
    data()->resetAskToPIO();
    EXPECT_FALSE(data()->getAskToPio());

    // Online, the lives wait for nothing; a booster change waits until the backend answered with it.
    gameUtils::InetUtils::getInstance()->changeInternalStatus(1);
    me()->consumeLife(true);
    EXPECT_FALSE(data()->getAskToPio());
    me()->setBooster(5000, 2, true, true);
    EXPECT_TRUE(data()->getAskToPio());
}

TEST_F(DataManagerTest, IdleMessagesBecomeNewAgain) {
    // A reference to the manager's own list: the test adds messages through it and sees the new
    // status without asking again.
    auto& messages = data()->getMessages();
    messages.push_back({"1", "700", "", DataManager::ASK_LIFE, DataManager::MSG_IDLE});
    messages.push_back({"2", "700", "", DataManager::GIVE_LIFE, DataManager::MSG_ACCEPTED});
    // Only idle messages return to new. An accepted one must keep its status, or it could be
    // answered twice.
    dispatch(managers::GameManager::getInstance()->names.reactivateMessagesMap);
    EXPECT_EQ(messages[0].status, DataManager::MSG_NEW);
    EXPECT_EQ(messages[1].status, DataManager::MSG_ACCEPTED);
}

TEST_F(DataManagerTest, NewsPagesAndTheFrontier) {
    // Page 3 is newer than the stored one, so it is shown, remembered and reported to the backend.
    data()->setActualWhastNew(3);
    EXPECT_TRUE(data()->getShowWhatsNew());
    EXPECT_EQ(me()->getWhatsNewID(), 3);
    EXPECT_EQ(java().cls("com/playerio/PIO").lastCall("sendSyncWhats")->args,
              (std::vector<std::string>{"true", "3"}));
    data()->setShowWhatsNew(false);
    // An older page neither raises the flag again nor needs showing.
    data()->setActualWhastNew(2);
    EXPECT_FALSE(data()->getShowWhatsNew());

    for (int level = 1; level <= 12; ++level)
        me()->setStars(level, 1, false, false);
    // With all 12 levels done the result stays at 12 and does not run on to a level that does not
    // exist.
    EXPECT_EQ(data()->getLastLevelCompleted(), 12);
}

TEST_F(DataManagerTest, UnlockingAllLevelsLeavesTheLastTwo) {
    // Both counters are declared before the listeners whose callbacks refer to them, so they are
    // destroyed after them.
    int changes = 0;
    int lastMap = 0;
    gameUtils::CustomListeners listeners;
    listeners.add(data()->names.data_change, [&](engine::EventCustom*) { ++changes; });
    listeners.add(managers::GameManager::getInstance()->names.activateLastMap,
                  [&](engine::EventCustom*) { ++lastMap; });
    // Of 12 levels the first 10 receive one star and a score of 5, and each gets a row in the
    // database. The two events come once for the whole run, not once for each level.
    data()->unlockAllLevels();
    EXPECT_EQ(me()->getStars(10), 1);
    EXPECT_EQ(me()->getScore(10), 5);
    EXPECT_EQ(me()->getStars(11), 0);
    EXPECT_EQ(rows("SELECT count(*) FROM levels"), std::vector<std::string>{"10"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lastMap, 1);
}

TEST_F(DataManagerTest, TheLimitMessagesUseTheSharedBox) {
    // One box serves all three messages, so it is hidden after each; otherwise the later check
    // that it is showing would prove nothing.
    NotificationPopUp* box = data()->getMessageBox();
    ASSERT_NE(box, nullptr);
    int pauses = 0;
    gameUtils::CustomListeners listeners;
    listeners.add(managers::GameManager::getInstance()->names.totalPauseGame,
                  [&](engine::EventCustom*) { ++pauses; });

    data()->showMaxSpecialMix();
    EXPECT_TRUE(box->isShowed());
    EXPECT_EQ(box->getTagText(), NotificationPopUp::TAG_INGAME);
    EXPECT_EQ(box->getLine(1)->getString(), LocalizedString::getString("SPECIAL_MIX_MAX_LINE2"));
    EXPECT_TRUE(box->getIcon(2)->isVisible());
    // At least one pause is required; the exact number is left open.
    EXPECT_GE(pauses, 1);
    box->hide();

    data()->showMaxPowerUps();
    EXPECT_TRUE(box->getIcon(5)->isVisible());
    box->hide();

    data()->showMaxLives();
    EXPECT_TRUE(box->isShowed());
    EXPECT_TRUE(box->getIcon(4)->isVisible());
    EXPECT_EQ(box->getLine(1)->getString(), LocalizedString::getString("LIVES_MAX_LINE1"));
    // The lives message carries no tag, so the in-game tag of the first message must not linger in
    // the shared box.
    EXPECT_EQ(box->getTagText(), "");
    box->hide();
}

TEST_F(DataManagerTest, ClearingDropsThePlayersTablesEverywhere) {
    auto* social = managers::FBManager::getInstance();
    // The backend connection and the sign-in are set up first, so that clearing has both services
    // to reach.
    social->setPIOConnected(true);
    java().get<host::java::NativeUtils>().setSignedIn(true);
    // Emptied first, so that the single box counted at the end is the one from clearing.
    engine::clearMessageBoxLog();
    me()->setScore(1, 100, true, true);
    // Leaves a change waiting, to show that clearing drops it too.
    data()->addAskToPIO();

    data()->clear();
    // The player's own tables are gone completely; only these three remain.
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"inbox_granted", "videobooster", "whatsnew"}));
    EXPECT_FALSE(data()->getAskToPio());
    EXPECT_EQ(java().cls("com/playerio/PIO").countCalls("sendClearData"), 1u);
    // The last argument is the score, so the score service is set back to 0 as well.
    EXPECT_EQ(java().cls(vavir::jni::hostclass::kNativeUtils).lastCall("submitScore")->args.back(), "0");
    // The scene is hidden and the player is told to restart, as the running game has lost its
    // tables.
    EXPECT_FALSE(engine::Director::getInstance()->getRunningScene()->isVisible());
    auto boxes = engine::getMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "You should restart the game");
    EXPECT_EQ(boxes[0].title, "Clear Data");
}

TEST_F(DataManagerTest, ALogOutStartsAFreshGuest) {
    data()->addFriend(record("700", "Kim"));
    data()->getMessages().push_back({"1", "700", "", DataManager::ASK_LIFE, DataManager::MSG_NEW});
    me()->setScore(1, 100, true, true);
    me()->consumeLife(true);
    // Held in memory only, to show that the log-out resets the achievement properties themselves
    // and not just their rows.
    AchManager::getInstance()->setPropertyValue("completeorders_150", 10, false);

    data()->clearLocalData();
    EXPECT_EQ(data()->getFriends(), std::vector<UserData*>{me()});
    EXPECT_TRUE(data()->getMessages().empty());
    EXPECT_EQ(me()->getScore(1), 0);
    EXPECT_EQ(me()->getLives(), 5);
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue("completeorders_150"), 0);
    // One row for id 0 remains, with empty name and id. Its lives column holds -999, while
    // getLives() above gives the full 5.
    EXPECT_EQ(rows("SELECT id, name, fbid, lives, roadblock FROM user"),
              std::vector<std::string>{"0|||-999|0"});
    // Unlike clear(), which drops the table, this keeps it and removes its rows.
    EXPECT_EQ(rows("SELECT count(*) FROM levels"), std::vector<std::string>{"0"});
}

}  // namespace
