// Graph requests: what each factory asks of the graph service, how its answer is read, and a request's
// life from its execution to its answer.
#include "game/services/facebook/Request.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/bridge/values/JsonUtils.h"
#include "game/services/facebook/GraphUser.h"
#include "host/java/android/Bundle.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"
#include "support/SocialWorld.h"

namespace {

using vavir::facebook::GraphRequest;
using vavir::facebook::GraphScore;
using vavir::facebook::GraphUser;
using vavir::facebook::Request;

class RequestTest : public moxiban::testing::EngineFixture {
protected:
    // The graph service as the player's open session reaches it.
    moxiban::testing::JavaWorld java;
    moxiban::testing::SocialWorld social{java, 4};

    host::java::GraphService& graph() { return social.graph(); }
    // Needs at least one request received, since back() on an empty list is undefined. Take it
    // again after each execute().
    const host::java::GraphService::Received& lastReceived() { return graph().received().back(); }
};

TEST_F(RequestTest, EachFactoryAsksForItsMethodPathAndParameters) {
    const std::string app = java.settings().socialAppId;
    // make is a function so that each request is built in the loop, just before it is executed,
    // and not while the table is set up. Method 0 reads, 1 posts and 2 deletes; params is the text
    // that the Java bundle gives of itself.
    struct Case {
        std::function<Request*()> make;
        int method;
        std::string path;
        std::string params;
    } cases[] = {
        {[] { return Request::requestForMe(nullptr); }, 0, "me", "{}"},
        {[] { return Request::requestForDelete("555_100001", nullptr); }, 2, "555_100001", "{}"},
        {[] { return Request::requestForScores(nullptr); }, 0, app + "/scores", "{}"},
        {[] { return Request::requestForMyScore(nullptr); }, 0, "me/scores", "{}"},
        {[] { return Request::requestForFriends(nullptr); }, 0, "me/friends",
         "{fields=id,name,first_name,last_name}"},
        {[] { return Request::requestForInvitableFriends(nullptr); }, 0, "me/invitable_friends",
         "{fields=id,name,picture}"},
        {[] { return Request::requestForAppRequests(nullptr); }, 0, "me/apprequests",
         "{fields=action_type,application,from,to,message,data}"},
        {[] { return Request::requestForPostScore(1234, nullptr); }, 1, "me/scores", "{score=1234}"},
    };
    // Requests an earlier test left unanswered stay where they are.
    const size_t waiting = Request::getRequests().size();
    for (const Case& c : cases) {
        c.make()->execute();
        // No step is needed before this: execute() hands the request to the service at once.
        const auto& sent = lastReceived();
        EXPECT_EQ(sent.method, c.method) << c.path;
        EXPECT_EQ(sent.path, c.path);
        // Fatal on purpose, because the next line dereferences the bundle.
        ASSERT_TRUE(sent.params) << c.path;
        EXPECT_EQ(sent.params->describe(), c.params) << c.path;
    }
    // One frame answers all the requests together. None has a callback, yet each must still leave
    // the list of waiting requests.
    step();
    EXPECT_EQ(Request::getRequests().size(), waiting);
}

TEST_F(RequestTest, AnswersAreReadAndAnErrorOrBrokenJsonGivesTheDefaults) {
    // A null json leaves the service's own answers in place, and a null me stands for a callback
    // that is given no user at all.
    struct Case {
        const char* name;
        int error;
        const char* json;
        std::vector<std::string> friends;
        const char* me;
        bool posted;
    } cases[] = {
        {"answered", 0, nullptr, {"100002", "100003"}, "Ann Lee", true},
        {"an error", 190, R"({"error":{"code":190}})", {}, nullptr, false},
        {"broken JSON", 0, R"({"data":[{"id":"1")", {}, "", true},
        {"not a list", 0, R"({"data":{"id":"1"}})", {}, "", true},
    };
    for (const Case& c : cases) {
        if (c.json) {
            graph().fail(0, "me/friends", c.error, c.json);
            graph().fail(0, "me", c.error, c.json);
            graph().fail(1, "me/scores", c.error, c.json);
        }
        // The starting values can not come from an answer, so a callback that never ran is told
        // apart from one that brought an empty list or name.
        std::vector<std::string> friends{"untouched"};
        std::string me = "untouched";
        bool meArrived = false;
        int postError = -1;
        bool posted = false;
        // The callbacks hold references to locals of this loop pass, which works because the step
        // below delivers the answers before the pass ends.
        Request::requestForFriends([&](int, const std::vector<GraphUser*>& users) {
            friends.clear();
            for (const GraphUser* user : users)
                friends.push_back(user->getId());
        })->execute();
        Request::requestForMe([&](int, GraphUser* user) {
            meArrived = true;
            // Keeps two outcomes apart: an error brings a null user, while broken JSON without an
            // error brings a user whose name is empty.
            me = user ? user->getName() : "(none)";
        })->execute();
        Request::requestForPostScore(10, [&](int error, bool success) {
            postError = error;
            posted = success;
        })->execute();
        step();
        EXPECT_EQ(friends, c.friends) << c.name;
        EXPECT_TRUE(meArrived) << c.name;
        EXPECT_EQ(me, c.me ? c.me : "(none)") << c.name;
        EXPECT_EQ(postError, c.error) << c.name;
        // Success follows the error code and not the body: the broken JSON with error 0 still
        // counts as posted.
        EXPECT_EQ(posted, c.posted) << c.name;
    }
}

TEST_F(RequestTest, ARequestWithoutACallbackLivesUntilItsAnswer) {
    // Answers are held back, so the request stays open for as many frames as the test needs.
    graph().setHeld(true);
    // Both baselines are taken before the request is created, so the checks measure this request
    // alone.
    const auto live = engine::Ref::liveCount();
    const size_t waiting = Request::getRequests().size();
    Request::create("me/friends")->execute();
    // These frames empty the autorelease pool, which would free a request that nothing else
    // retained.
    step(3);
    ASSERT_EQ(Request::getRequests().size(), waiting + 1);
    EXPECT_EQ(engine::Ref::liveCount(), live + 1) << "the pool let go of it; the request holds itself";
    EXPECT_EQ(Request::getRequests().back()->getGraphPath(), "me/friends");

    graph().releaseHeld();
    // With its answer the request leaves the list and gives up its hold on itself, so both counts
    // return to their baselines.
    step(2);
    EXPECT_EQ(Request::getRequests().size(), waiting);
    EXPECT_EQ(engine::Ref::liveCount(), live);
}

TEST_F(RequestTest, AnAppRequestsTypeIsReadFromItsDataMap) {
    // The type is read as a number or as text holding one. It is 0 when "_t" is missing, when
    // there is no data, and when data is a string that merely contains JSON.
    struct Case {
        const char* json;
        int type;
    } cases[] = {
        {R"({"id":"1","data":{"_t":3}})", 3},
        {R"({"id":"1","data":{"_t":"51"}})", 51},
        {R"({"id":"1","data":{"other":3}})", 0},
        {R"({"id":"1","data":"{\"_t\":3}"})", 0},
        {R"({"id":"1"})", 0},
    };
    for (const Case& c : cases) {
        bool ok = false;
        auto* request = GraphRequest::create(vavir::utils::JsonUtils::parse(c.json, ok));
        EXPECT_EQ(request->getType(), c.type) << c.json;
    }
    bool ok = false;
    // The score is text and larger than an int can hold. It must stop at the limit: cut down to 32
    // bits, 5000000000 would become 705032704, which looks like a real score.
    auto* score = GraphScore::createOver<GraphScore>(
        vavir::utils::JsonUtils::parse(R"({"user":{"id":"7","name":"Bo"},"score":"5000000000"})", ok));
    EXPECT_EQ(score->getUser()->getName(), "Bo");
    EXPECT_EQ(score->getScore(), 2147483647) << "a wide score stops at the largest int";
}

}  // namespace
