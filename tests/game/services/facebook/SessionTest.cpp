// The social session's native mirror: the states the Java side reports, the one status callback, the
// requests it forwards, and a session that is not there yet.
#include "game/services/facebook/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/MessageBox.h"
#include "game/bridge/jni/Helper.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/Request.h"
#include "game/utils/InetUtils.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"
#include "support/SocialWorld.h"

namespace {

using vavir::facebook::Session;

// Runs the session tests on an engine whose frames are stepped by hand. The social layer and
// InetUtils are reached through static accessors and outlive a test, so TearDown puts both back
// before the engine itself is taken down. Otherwise a session or a connected status set by one
// test would greet the next.
class SessionTest : public moxiban::testing::EngineFixture {
protected:
    void TearDown() override {
        moxiban::testing::resetSocialLayer();
        gameUtils::InetUtils::getInstance()->reset();
        EngineFixture::TearDown();
    }

    // What the callback saw: each report's state and permissions.
    std::vector<std::string> reports;
    // Builds a callback that appends one line for each report: tag, state number, then the
    // permissions joined by commas in brackets, as in "second:4[public_profile,user_friends]". The
    // permissions are read from the session while the callback runs, so a line shows what the
    // session held at that moment. The error argument is ignored. The closure keeps a pointer to
    // the fixture and must not run after it is gone.
    Session::StatusCallback recorder(const std::string& tag) {
        return [this, tag](Session* session, vavir::facebook::SessionError*) {
            std::string permissions;
            for (const std::string& p : session->getPermissions())
                permissions += (permissions.empty() ? "" : ",") + p;
            reports.push_back(tag + ":" + std::to_string(session->getState()) + "[" + permissions + "]");
        };
    }
};

TEST_F(SessionTest, TheStateTableFromCreatedToClosed) {
    struct Case {
        int state;
        const char* name;
        bool opened;
        bool closed;
    } cases[] = {
        {1, "CREATED", false, false},
        {2, "CREATED_TOKEN_LOADED", false, false},
        {3, "OPENING", false, false},
        {4, "OPENED", true, false},
        {5, "OPENED_TOKEN_UPDATED", true, false},
        {6, "CLOSED_LOGIN_FAILED", false, true},
        {7, "CLOSED", false, true},
    };
    moxiban::testing::JavaWorld java;
    for (const Case& c : cases) {
        // Each row gets its own SocialWorld, begun in that row's state over the one shared
        // JavaWorld. The active session is therefore fetched again inside the loop and not carried
        // from row to row.
        moxiban::testing::SocialWorld social(java, c.state);
        Session* session = Session::getActiveSession();
        ASSERT_NE(session, nullptr) << c.name;
        EXPECT_EQ(session->getState(), c.state) << c.name;
        EXPECT_STREQ(Session::getStateName(c.state), c.name);
        EXPECT_EQ(session->isOpened(), c.opened) << c.name;
        EXPECT_EQ(session->isClosed(), c.closed) << c.name;
        EXPECT_EQ(session->getAppId(), java.settings().socialAppId) << c.name;
    }
    // 0 and 8 lie just outside the valid range of 1 to 7, so both ends of the name look-up are
    // checked.
    EXPECT_STREQ(Session::getStateName(0), "UNKNOWN");
    EXPECT_STREQ(Session::getStateName(8), "UNKNOWN");
}

TEST_F(SessionTest, EveryReportRunsTheOneCallbackWithItsPermissions) {
    moxiban::testing::JavaWorld java;
    moxiban::testing::SocialWorld social(java);
    Session* session = Session::getActiveSession();
    session->setStatusCallback(recorder("first"));
    // Setting a callback replaces the one before it. The tag "first" must not turn up in any
    // expected list below.
    session->setStatusCallback(recorder("second"));

    session->open(true, {"user_friends"}, 3, 3);
    auto open = java.cls("com/vavir/facebook/Session").lastCall("open");
    ASSERT_TRUE(open);
    // The Java world records arguments as text: the flag as a word, the list in brackets and the
    // two numbers as digits.
    EXPECT_EQ(open->args, (std::vector<std::string>{"true", "[user_friends]", "3", "3"}));
    EXPECT_TRUE(reports.empty()) << "the platform answers on a later frame";
    step();
    // One step delivers both reports in order. State 3 comes with no permissions yet, and state 4
    // brings public_profile along with the one that was asked for.
    EXPECT_EQ(reports, (std::vector<std::string>{"second:3[]", "second:4[public_profile,user_friends]"}));
    EXPECT_TRUE(session->hasPermission("user_friends"));
    // "user" is only the beginning of "user_friends", so the check must compare whole names.
    EXPECT_FALSE(session->hasPermission("user"));

    reports.clear();
    session->requestPublishPermissions({"publish_actions"});
    // The same report is sent twice on purpose. Repeats are not filtered, so state 6 reaches the
    // callback two times, and its empty list replaces the three permissions held in state 5.
    social.session().report(6, {});
    social.session().report(6, {});
    step();
    EXPECT_EQ(reports, (std::vector<std::string>{"second:5[public_profile,user_friends,publish_actions]",
                                                 "second:6[]", "second:6[]"}));
    EXPECT_TRUE(session->getPermissions().empty());
    EXPECT_TRUE(session->isClosed());
}

TEST_F(SessionTest, ASecondInitUpdatesTheSessionAndKeepsItsCallback) {
    moxiban::testing::JavaWorld java;
    moxiban::testing::SocialWorld social(java, 1);
    Session* session = Session::getActiveSession();
    session->setStatusCallback(recorder("kept"));

    // Changes what the Java side will answer without sending a report. The session learns of it
    // only when start() below runs the init again.
    social.session().setInitialState(5, {"user_friends"});
    Session::start();
    // The second init must update the existing object. A new one would leave pointers held
    // elsewhere stale and would lose the callback set above.
    EXPECT_EQ(Session::getActiveSession(), session);
    EXPECT_EQ(session->getState(), 5);
    EXPECT_TRUE(session->hasPermission("user_friends"));
    EXPECT_TRUE(reports.empty()) << "an init is not a report";
    session->close();
    step();
    EXPECT_EQ(reports, std::vector<std::string>{"kept:7[]"});
}

TEST_F(SessionTest, BeforeTheInitNothingIsOpenAndNothingBreaks) {
    moxiban::testing::JavaWorld java;
    moxiban::testing::resetSocialLayer();
    ASSERT_EQ(Session::getActiveSession(), nullptr);
    // A report with no session to take it.
    java.world().callNative("com/vavir/facebook/Session", "nativeUpdateState", 4,
                            std::vector<std::string>{"user_friends"});
    // A report only updates a session that exists. It must neither create one nor fail for want of
    // one.
    EXPECT_EQ(Session::getActiveSession(), nullptr);

    vavir::jni::Helper::initialize(java.env());
    auto* social = managers::FBManager::getInstance();
    // Online: the automatic login goes straight to the backend, as a guest.
    gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_CONNECTED);
    EXPECT_EQ(java.cls("com/playerio/PIO").countCalls("start"), 1u);
    // Both calls need a session and there is none, so they must end quietly: no login left
    // pending, no open and no request sent to Java.
    social->fbLogin();
    social->fetchUserDetail();
    EXPECT_FALSE(social->isLoginPending());
    EXPECT_EQ(java.cls("com/vavir/facebook/Session").countCalls("open"), 0u);
    EXPECT_EQ(java.cls("com/vavir/facebook/Request").countCalls("request"), 0u);
    vavir::facebook::Facebook::getInstance()->start();
    EXPECT_EQ(vavir::facebook::Facebook::getInstance()->getUser(), nullptr);
    // A request can be built with a null session, since its graph path does not depend on one.
    EXPECT_EQ(vavir::facebook::Request::requestForScores(nullptr)->getGraphPath(), "/scores");
}

}  // namespace
