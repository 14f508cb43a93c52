// The social cache: what its fetches keep in "facebook.plist", the session reports it answers, and
// the posting of the player's score.
#include "game/services/facebook/Facebook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "game/services/facebook/Session.h"
#include "host/java/android/Bundle.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"
#include "support/SocialWorld.h"

namespace {

using vavir::facebook::Facebook;
using vavir::facebook::GraphUser;

// Every test gets its own Java world and social world, and all of them go through the one shared
// cache instance. The listeners append each notification's name to heard, so a test can check
// which notifications went out, how often and in what order.
class FacebookTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const std::string* name :
             {&Facebook::LoginStatusChanged, &Facebook::LoginStatusChangedOff, &Facebook::UserDetailDidFetch,
              &Facebook::FriendsDidFetch, &Facebook::FriendsInvitableDidFetch}) {
            // The lambda copies the pointer, not the string. That holds because the names are
            // static members of Facebook, which outlive the loop and the listener.
            listeners.push_back(director()->getEventDispatcher()->addCustomEventListener(
                *name, [this, name](engine::EventCustom*) { heard.push_back(*name); }));
        }
    }
    void TearDown() override {
        // The listeners hold this, so they leave the dispatcher while the fixture and its heard
        // list still exist.
        for (auto* listener : listeners)
            director()->getEventDispatcher()->removeEventListener(listener);
        EngineFixture::TearDown();
    }

    static Facebook* cache() { return Facebook::getInstance(); }
    host::java::GraphService& graph() { return social.graph(); }
    // Writes each user as id=score, such as "100002=4200", so one comparison checks who is in the
    // list, the order and the scores.
    static std::vector<std::string> ids(const std::vector<GraphUser*>& users) {
        std::vector<std::string> list;
        for (const GraphUser* user : users)
            list.push_back(user->getId() + "=" + std::to_string(user->getScore()));
        return list;
    }
    // Brings the user and the friends in, as a login does.
    void fetchAll() {
        // The three fetches start in the same frame, and the single step at the end is enough to
        // bring all their answers in.
        cache()->fetchUserDetails(nullptr);
        cache()->fetchFriends(nullptr);
        cache()->fetchInvitableFriends(nullptr);
        step();
    }

    moxiban::testing::JavaWorld java;
    // Built from java, so it must stay declared after it: members are constructed in this order
    // and destroyed in reverse.
    moxiban::testing::SocialWorld social{java, 4};
    std::vector<engine::EventListenerCustom*> listeners;
    std::vector<std::string> heard;
};

TEST_F(FacebookTest, ASecondFriendsFetchWhileOneRunsDoesNothing) {
    int first = 0;
    int second = 0;
    cache()->fetchFriends([&](int, const std::vector<GraphUser*>&) { ++first; });
    // No step has run yet, so the first fetch is still open. This callback is dropped rather than
    // queued: second is still 0 after the answer has come.
    cache()->fetchFriends([&](int, const std::vector<GraphUser*>&) { ++second; });
    EXPECT_TRUE(cache()->isFetching(Facebook::FETCH_FRIENDS));
    // The request goes out inside fetchFriends itself; only its answer waits for the step.
    EXPECT_EQ(graph().countReceived(0, "me/friends"), 1u);
    step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(heard, std::vector<std::string>{Facebook::FriendsDidFetch});
    EXPECT_FALSE(cache()->isFetching(Facebook::FETCH_FRIENDS));

    // Once it ended, a new one runs; a failed one keeps the cache and still reports.
    graph().fail(0, "me/friends", 1);
    // This callback counts on second, which was still 0, so the 1 expected below comes from the
    // failed fetch alone. The callback gets an empty list while the cache keeps its two friends.
    cache()->fetchFriends([&](int error, const std::vector<GraphUser*>& users) {
        EXPECT_EQ(error, 1);
        EXPECT_TRUE(users.empty());
        ++second;
    });
    step();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(graph().countReceived(0, "me/friends"), 2u);
    EXPECT_EQ(ids(cache()->getFriends()), (std::vector<std::string>{"100002=0", "100003=0"}));
    EXPECT_EQ(heard.back(), Facebook::FriendsDidFetch);
}

TEST_F(FacebookTest, TheUserIsNeverAFriendAndAFriendFetchedAgainKeepsItsScore) {
    // The scores arrive first: a known player gets hers, an unknown one becomes a profile.
    graph().answer(0, java.settings().socialAppId + "/scores",
                   R"({"data":[{"user":{"id":"100002","name":"Bob Ray"},"score":4200},)"
                   R"({"user":{"id":"100009","name":"Eve Pan"},"score":"77"}]})");
    // The plain friends answer puts 100002 in the cache first, so the scores below meet one known
    // player and one unknown.
    cache()->fetchFriends(nullptr);
    step();
    // One score comes as the number 4200 and the other as the text "77"; both have to be read.
    cache()->fetchScores(nullptr);
    step();
    // The friends list names the player too.
    graph().answer(0, "me/friends",
                   R"({"data":[{"id":"100001","name":"Ann Lee"},{"id":"100002","name":"Bob R."}]})");
    // This time the friends answer also names 100001, the user's own id, and gives 100002 a new
    // name but no score.
    fetchAll();

    ASSERT_NE(cache()->getUser(), nullptr);
    EXPECT_EQ(cache()->getUser()->getId(), "100001");
    // The list is a union: 100003 stays from the first fetch although the second answer leaves it
    // out, and 100009 is known from the scores only.
    EXPECT_EQ(ids(cache()->getFriends()), (std::vector<std::string>{"100002=4200", "100003=0", "100009=77"}));
    EXPECT_EQ(cache()->getFriend("100002")->getName(), "Bob R.");
    EXPECT_TRUE(cache()->getFriend("100009")->isInstalled());
    ASSERT_EQ(cache()->getInvitableFriends().size(), 1u);
    EXPECT_EQ(cache()->getInvitableFriends()[0]->getPictureURL(), "https://127.0.0.1:9/d.png");
}

TEST_F(FacebookTest, TheCacheSurvivesARestartAndAPurgeKeepsTheWaitingScore) {
    // An answer may nest deeper than the cache's file could hold: only the profile's fields are kept.
    std::string deep;
    // Opens 150 nested objects. The closing braces added after the loop must match this count, or
    // the whole answer would stop being valid JSON.
    for (int i = 0; i < 150; ++i)
        deep += R"({"a":)";
    deep += "1" + std::string(150, '}');
    graph().answer(0, "me/friends",
                   R"({"data":[{"id":"100002","name":"Bob Ray","extra":)" + deep +
                       R"(},{"id":"100003","name":"Cy Dee","first_name":{"not":"text"}}]})");
    // The second friend's first_name is an object instead of text, yet that friend must still be
    // kept, as the list after the restart shows.
    fetchAll();
    cache()->setDirtyScore(900);
    EXPECT_TRUE(std::filesystem::exists(java.writablePath() + Facebook::kCacheFile));
    // Drops what is held in memory. The next cache() call builds a new instance, so the values
    // checked from here on can only come from storage.
    Facebook::destroyInstance();

    EXPECT_EQ(cache()->getUser()->getName(), "Ann Lee");
    EXPECT_EQ(ids(cache()->getFriends()), (std::vector<std::string>{"100002=0", "100003=0"}));
    EXPECT_EQ(cache()->getInvitableFriends()[0]->getName(), "Di Fox");
    EXPECT_EQ(cache()->getDirtyScore(), 900);

    cache()->purgeData();
    // A second restart shows that the purge reached the stored data too, not just the lists in
    // memory.
    Facebook::destroyInstance();
    EXPECT_EQ(cache()->getUser(), nullptr);
    EXPECT_TRUE(cache()->getFriends().empty());
    EXPECT_TRUE(cache()->getInvitableFriends().empty());
    EXPECT_EQ(cache()->getDirtyScore(), 900);
}

TEST_F(FacebookTest, TheScoreIsPostedOnlyWhenTheNetworkHoldsLess) {
    // Here posted is the body that the read of the score returns, posts is how many posts must
    // follow, and waiting is the score still unposted afterwards. Against 1234, a held 1233 leads
    // to one post, while an equal 1234, sent as text, leads to none.
    struct Case {
        const char* name;
        int readError;
        const char* posted;
        int postError;
        size_t posts;
        int waiting;
    } cases[] = {
        {"none yet", 0, R"({"data":[]})", 0, 1, 0},
        {"lower", 0, R"({"data":[{"user":{"id":"100001"},"score":1233}]})", 0, 1, 0},
        {"equal", 0, R"({"data":[{"user":{"id":"100001"},"score":"1234"}]})", 0, 0, 0},
        {"higher", 0, R"({"data":[{"user":{"id":"100001"},"score":5000}]})", 0, 0, 0},
        {"the read fails", 1, "", 0, 0, 1234},
        {"the post fails", 0, R"({"data":[]})", 1, 1, 1234},
    };
    for (const Case& c : cases) {
        // Method 0 is the read and method 1 the post. An error of 0 makes fail() simply set the
        // answer's body.
        graph().fail(0, "me/scores", c.readError, c.posted);
        graph().fail(1, "me/scores", c.postError, R"({"success":true})");
        // The service counts over the whole test, so each case compares against the count before
        // it.
        const size_t before = graph().countReceived(1, "me/scores");
        cache()->postScore(1234);
        EXPECT_EQ(cache()->getDirtyScore(), 1234) << c.name << ": it waits until posted";
        // The post depends on the answer to the read, so its own answer needs a further frame.
        step(2);
        EXPECT_EQ(graph().countReceived(1, "me/scores") - before, c.posts) << c.name;
        // A score that the network already matches or beats is cleared as well; it goes on waiting
        // only when the read or the post failed.
        EXPECT_EQ(cache()->getDirtyScore(), c.waiting) << c.name;
        // The last received request is the post only if one was sent; otherwise it is the read,
        // which is not the one to check for a score.
        if (c.posts > 0) {
            EXPECT_EQ(graph().received().back().params->getString("score"), "1234") << c.name;
        }
    }
}

TEST_F(FacebookTest, SessionReportsFetchTheUserOnceAndTellTheScreens) {
    // Brings the cache into being before the session's first report, so that it is there to answer
    // it.
    cache();
    vavir::facebook::Session* session = vavir::facebook::Session::getActiveSession();
    social.session().report(4, {"public_profile"});
    // One frame for the report, which starts the fetch of the user, and one for that fetch's
    // answer.
    step(2);
    EXPECT_EQ(graph().countReceived(0, "me"), 1u);
    EXPECT_EQ(cache()->getUser()->getName(), "Ann Lee") << "kept, without a fetch notification";
    EXPECT_EQ(heard, std::vector<std::string>{Facebook::LoginStatusChanged});

    // With the user known, an opening fetches nothing; a close tells the screens it is off.
    heard.clear();
    social.session().report(5, {"public_profile"});
    step();
    EXPECT_EQ(cache()->getUserState(), Facebook::USER_KNOWN);
    session->close();
    step();
    EXPECT_EQ(graph().countReceived(0, "me"), 1u);
    EXPECT_EQ(cache()->getUserState(), Facebook::USER_SESSION_NOT_OPEN);
    // The opening gives the first entry. The close then sends the off notification before the
    // general one, so a screen listening to both hears them in that order.
    EXPECT_EQ(heard, (std::vector<std::string>{Facebook::LoginStatusChanged, Facebook::LoginStatusChangedOff,
                                               Facebook::LoginStatusChanged}));
}

}  // namespace
