// The social manager: the login sequence with its time-out and loading weight, the backend login as the
// social user or a guest, answers to inbox messages, and the texts of request types.
#include "game/services/FBManager.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "SocialManagerFixture.h"
#include "engine/platform/MessageBox.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/Session.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/InetUtils.h"
#include "host/java/android/Bundle.h"

namespace {

using managers::DataManager;
using moxiban::testing::SocialManagerFixture;

class FBManagerTest : public SocialManagerFixture {
protected:
    // Each start, sendNotification and other call into the backend is recorded on this class, so
    // the tests read the manager's effect from the recorded calls and their arguments.
    host::jvm::Class& backend() { return java().cls("com/playerio/PIO"); }
    host::jvm::Class& sessionClass() { return java().cls("com/vavir/facebook/Session"); }
    // The titles come in the order the boxes were shown. Comparing the whole list therefore also
    // proves that no further box appeared.
    static std::vector<std::string> titles() {
        std::vector<std::string> list;
        for (const auto& box : engine::getMessageBoxLog())
            list.push_back(box.title);
        return list;
    }
    // Seven seconds of the running scene's clock.
    void waitForTheTimeOut() { step(7 * 60 + 1, 1.0f / 60.0f); }
};

// The login is a chain: the session opens, the user is fetched, then the friends, the invitable
// friends and the requests, and the backend login uses the id that the user's answer brought.
TEST_F(FBManagerTest, TheLoginBringsTheUserFriendsAndRequestsInThenLogsInToTheBackend) {
    // The backend was already started for a guest during the setup, so the test counts from here
    // and expects exactly one start more.
    const size_t starts = backend().countCalls("start");
    manager()->fbLogin();
    auto open = sessionClass().lastCall("open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->args, (std::vector<std::string>{"true", "[user_friends]", "3", "3"}));
    // The wait adds one to the loading weight at once, before any answer. It has to be back at 0
    // when the chain ends, or the loading state would stay on.
    EXPECT_EQ(loadingCount(), 1);
    step(4);

    EXPECT_TRUE(manager()->isLoggedIn());
    EXPECT_EQ(manager()->getUserId(), "100001");
    EXPECT_EQ(manager()->getUserName(), "Ann Lee");
    // The whole list is compared, so the order counts too: the connection ends before the three
    // lists are announced, and each event is heard once.
    EXPECT_EQ(heard, (std::vector<std::string>{manager()->fbConnectionEnd, manager()->fbFriendsReceived,
                                               manager()->fbInvitableFriendsReceived,
                                               manager()->fbRequestsReceived}));
    EXPECT_EQ(loadingCount(), 0);
    EXPECT_FALSE(manager()->isLoginPending());
    ASSERT_EQ(backend().countCalls("start"), starts + 1);
    // The first argument is the social id from the user's answer. For a guest the same place holds
    // a generated id.
    EXPECT_EQ(backend().lastCall("start")->args, (std::vector<std::string>{"100001", "moxiban-dev"}));
    std::vector<std::string> paths;
    for (const auto& request : graph().received())
        paths.push_back(request.path);
    // The cache asks for the user it lacks when the session opens, and the manager fetches it too.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"me", "me", "me/friends", "me/invitable_friends", "me/apprequests"}));
    // The player's record and the friends' follow.
    EXPECT_EQ(me()->getId(), "100001");
    EXPECT_EQ(data()->getFriendsWithoutMeCount(), 2);
    EXPECT_EQ(data()->getInvitableFriends().size(), 1u);

    // The friends asked for the right to publish once; a session that has it is not asked again.
    EXPECT_EQ(sessionClass().countCalls("requestPublishPermissions"), 1u);
    EXPECT_TRUE(vavir::facebook::Session::getActiveSession()->hasPermission("publish_actions"));
    vavir::facebook::Facebook::getInstance()->fetchFriends(nullptr);
    step();
    EXPECT_EQ(sessionClass().countCalls("requestPublishPermissions"), 1u);

    // The time-out went with the backend login.
    heard.clear();
    // The wait is 421 frames of 1/60 s, about 7.02 s, which takes the clock just past seven
    // seconds. A time-out still running would be heard here.
    waitForTheTimeOut();
    EXPECT_TRUE(heard.empty());
}

// Each log-out closes the session and at once starts the backend again as a guest, so the newest
// start call carries the new id.
TEST_F(FBManagerTest, TwoLogoutsGiveTwoGuestIds) {
    logIn();
    // A guest id is "gt", 13 digits of clock and 4 more digits, 19 characters in all.
    const std::regex guest("gt\\d{13}\\d{4}");
    std::vector<std::string> ids;
    for (int i = 0; i < 2; ++i) {
        manager()->fbLogout();
        ids.push_back(backend().lastCall("start")->args[0]);
        EXPECT_TRUE(std::regex_match(ids.back(), guest)) << ids.back();
        EXPECT_EQ(manager()->getUserId(), ids.back());
        EXPECT_EQ(manager()->getUserName(), "Guest");
        EXPECT_FALSE(manager()->isLoggedIn());
    }
    // Two log-outs in quick succession must not share an id, since both would then be the same
    // user to the backend.
    EXPECT_NE(ids[0], ids[1]);
    // The first 15 characters are "gt" and the 13 clock digits. The last four digits are left out
    // of the comparison.
    EXPECT_EQ(ids[0].substr(0, 15), "gt1700000000124") << "the clock comes after the setup's guest login";
    EXPECT_EQ(sessionClass().countCalls("close"), 2u);
    EXPECT_EQ(data()->getFriendsWithoutMeCount(), 0) << "the local data went";

    // Offline the backend login only reports that it ended.
    gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_NONE);
    // The list is emptied after the log-outs, so the single event expected below can only come
    // from the offline login.
    heard.clear();
    const size_t starts = backend().countCalls("start");
    manager()->PIOLogin();
    EXPECT_EQ(backend().countCalls("start"), starts);
    EXPECT_EQ(heard, std::vector<std::string>{manager()->loginConnectionEnd});
}

// The state is set before Session::start, so the session already has its token when fbLogin runs.
// The login then opens nothing and adds no loading weight. Only the lack of a connection makes a
// difference, and it shows as a box.
TEST_F(FBManagerTest, ALoginWithATokenJustLoadedOnlyChecksTheConnection) {
    social().session().setInitialState(2);
    vavir::facebook::Session::start();
    manager()->fbLogin();
    EXPECT_EQ(sessionClass().countCalls("open"), 0u);
    EXPECT_EQ(loadingCount(), 0);
    EXPECT_TRUE(engine::getMessageBoxLog().empty());

    gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_NONE);
    manager()->fbLogin();
    EXPECT_EQ(sessionClass().countCalls("open"), 0u);
    EXPECT_EQ(titles(), std::vector<std::string>{"Connection problem"});
}

// The refusal arrives as a change of status, without the events of a finished connection. It takes
// the loading weight away itself and does not wait for the time-out.
TEST_F(FBManagerTest, ACancelledLoginEndsTheWaitOnceAndSaysSo) {
    social().session().setLoginSucceeds(false);
    manager()->fbLogin();
    step(2);
    EXPECT_FALSE(manager()->isLoggedIn());
    EXPECT_EQ(loadingCount(), 0);
    EXPECT_EQ(titles(), std::vector<std::string>{"Social log-in"});
    EXPECT_EQ(engine::getMessageBoxLog()[0].message,
              "The log-in was cancelled.\nYou can log in at any time\nfrom the game's settings.");
    EXPECT_EQ(heard, std::vector<std::string>{manager()->fbStatusChanged});

    // The time-out still tells the screens, and takes nothing away twice.
    waitForTheTimeOut();
    // The cancelled login already brought the weight to 0, so the time-out may announce itself but
    // must not subtract again. A second subtraction would leave the count at -1 and upset the next
    // wait.
    EXPECT_EQ(heard.back(), manager()->fbConnectionTimeOut);
    EXPECT_EQ(loadingCount(), 0);
    EXPECT_FALSE(managers::ConnectionStateManager::getInstance()->isLoading());
}

// With the answers held, the session opens but the user does not arrive, so only the clock can end
// the wait.
TEST_F(FBManagerTest, TheTimeOutEndsTheWaitButNotTheLogin) {
    graph().setHeld(true);
    manager()->fbLogin();
    waitForTheTimeOut();
    EXPECT_EQ(heard, std::vector<std::string>{manager()->fbConnectionTimeOut});
    EXPECT_EQ(loadingCount(), 0);
    EXPECT_FALSE(manager()->isLoggedIn());

    // The late answers are still used: the login completes after the time-out. Entry 0 of the
    // heard list is the time-out and entry 1 the connection's end, and the weight stays at 0
    // because it was already taken away.
    graph().releaseHeld();
    step(4);
    EXPECT_TRUE(manager()->isLoggedIn());
    EXPECT_EQ(heard[1], manager()->fbConnectionEnd);
    EXPECT_EQ(loadingCount(), 0);
}

// The user is already known from the first login, so reopening the session needs no new request
// for "me". The count taken before the reconnection must stay the same.
TEST_F(FBManagerTest, AKnownUserAfterAReconnectionIsNotFetchedAgain) {
    logIn();
    heard.clear();
    const size_t asked = graph().countReceived(0, "me");
    // The platform kept the session's token: the automatic login reopens it.
    social().session().report(5, {"public_profile", "user_friends"});
    step();
    manager()->fbAutoLogin();
    // The automatic login goes through openAuto, not through the open call of a login the player
    // starts.
    EXPECT_EQ(sessionClass().countCalls("openAuto"), 1u);
    step(2);
    EXPECT_EQ(graph().countReceived(0, "me"), asked);
    EXPECT_TRUE(heard.empty());
    waitForTheTimeOut();
    // No event marks the end of this reconnection, so its time-out keeps running and is heard
    // after seven seconds.
    EXPECT_EQ(heard, std::vector<std::string>{manager()->fbConnectionTimeOut});
}

// The message is idle while the dialog is open, accepted once it has sent, and new again if it is
// cancelled. The backend is told only after a sent dialog.
TEST_F(FBManagerTest, AGiftAnswersItsMessageAndTellsTheDialogsRecipient) {
    logIn();
    manager()->setPIOConnected(true);
    auto& messages = data()->getMessages();
    messages.push_back(
        {"555_1", "100002", "Bob Ray needs a life", DataManager::ASK_LIFE, DataManager::MSG_NEW});
    messages.push_back(
        {"556_1", "100003", "Cy Dee needs a life", DataManager::ASK_LIFE, DataManager::MSG_NEW});

    manager()->sendRequest("100002", DataManager::GIVE_LIFE, 0);
    EXPECT_EQ(messages[0].status, DataManager::MSG_IDLE);
    // An open gift dialog weighs 2 on the loading, where a login weighs 1. Both outcomes of the
    // dialog must bring it back to 0.
    EXPECT_EQ(loadingCount(), 2);
    const auto& dialog = social().dialogs().shown().back();
    // The request type travels in the data as "_t", here 3 for a life, and the text leaves out the
    // sender's name.
    EXPECT_EQ(dialog.params->describe(), R"({data={"_t":3}, message=sent you a life, to=100002})");
    // A backend merge puts a message in front before the dialog answers.
    messages.insert(messages.begin(),
                    {"557_1", "100004", "", DataManager::ASK_BOOSTER, DataManager::MSG_NEW});
    step();
    // The answered message has moved from index 0 to 1. An answer that trusted the old index would
    // accept the newcomer at the front instead.
    EXPECT_EQ(messages[1].status, DataManager::MSG_ACCEPTED);
    EXPECT_EQ(messages[0].status, DataManager::MSG_NEW);
    EXPECT_EQ(backend().lastCall("sendNotification")->args,
              (std::vector<std::string>{"send_life", "100002"}));
    EXPECT_EQ(java().cls("com/deltadna/DeltaDNA").lastCall("triggerSocial")->args,
              std::vector<std::string>{"SEND_REQUEST"});
    EXPECT_EQ(loadingCount(), 0);

    // A cancelled dialog sends nothing and gives the message back to the inbox.
    social().dialogs().setOutcome(4201);
    // The last argument is the message's index: after the insertion this sender's message stands
    // at 2.
    manager()->sendRequest("100003", DataManager::GIVE_BOOSTER, 2);
    EXPECT_EQ(messages[2].status, DataManager::MSG_IDLE);
    step();
    EXPECT_EQ(messages[2].status, DataManager::MSG_NEW);
    EXPECT_EQ(backend().countCalls("sendNotification"), 1u);
    EXPECT_EQ(loadingCount(), 0);
}

TEST_F(FBManagerTest, SeveralMessagesAreAnsweredInOneDialogAndAcceptedOnlyWhenItSends) {
    logIn();
    manager()->setPIOConnected(true);
    auto& messages = data()->getMessages();
    messages.push_back({"555_1", "100002", "", DataManager::ASK_LIFE, DataManager::MSG_NEW});
    messages.push_back({"556_1", "100003", "", DataManager::ASK_LIFE, DataManager::MSG_NEW});
    // Each answer pairs a sender with a message index. Index 7 lies beyond the two messages held,
    // so the third answer drops out of the dialog's recipients.
    const std::vector<managers::FBManager::Answer> both{{"100002", 0}, {"100003", 1}, {"100004", 7}};

    // Cancelled: both go back to the inbox, nothing was sent.
    social().dialogs().setOutcome(4201);
    manager()->sendRequests(both, DataManager::GIVE_LIFE);
    EXPECT_EQ(messages[0].status, DataManager::MSG_IDLE);
    EXPECT_EQ(messages[1].status, DataManager::MSG_IDLE);
    step();
    EXPECT_EQ(messages[0].status, DataManager::MSG_NEW);
    EXPECT_EQ(messages[1].status, DataManager::MSG_NEW);
    EXPECT_EQ(backend().countCalls("sendNotification"), 0u);

    // Sent: one dialog to both senders (a message that is not held is left out), both accepted.
    social().dialogs().setOutcome(0);
    manager()->sendRequests(both, DataManager::GIVE_LIFE);
    // The cancelled dialog was the first one shown and this is the second. Both recipients share
    // it, yet the backend gets two notifications, one for each.
    ASSERT_EQ(social().dialogs().shown().size(), 2u);
    EXPECT_EQ(social().dialogs().shown().back().params->getString("to"), "100002,100003");
    step();
    EXPECT_EQ(messages[0].status, DataManager::MSG_ACCEPTED);
    EXPECT_EQ(messages[1].status, DataManager::MSG_ACCEPTED);
    EXPECT_EQ(backend().countCalls("sendNotification"), 2u);
    EXPECT_EQ(loadingCount(), 0);
}

// The selection and the friend's sent mark change only after the dialog has answered, so the check
// follows a step.
TEST_F(FBManagerTest, AskingFriendsClearsTheSelectionAndSaysTheRequestWent) {
    logIn();
    UserData* bob = data()->getFriendByFBId("100002");
    ASSERT_NE(bob, nullptr);
    data()->addFriendToRequest(bob);
    manager()->sendRequestWithCount("100002", DataManager::ASK_LIFE, 1);
    EXPECT_EQ(social().dialogs().shown().back().params->getString("message"), "needs a life");
    step();
    EXPECT_TRUE(data()->getFriendsToRequest().empty());
    EXPECT_TRUE(bob->isSendedRequest());
    EXPECT_EQ(loadingCount(), 0);
    // Not logged in, nothing is asked.
    manager()->setLoggedIn(false);
    manager()->sendRequestWithCount("100002", DataManager::ASK_LIFE, 1);
    // The count is still the one dialog from before: without a login the call returns before
    // showing anything.
    EXPECT_EQ(social().dialogs().shown().size(), 1u);
}

TEST_F(FBManagerTest, SentInvitesClearTheSelection) {
    logIn();
    UserData* di = data()->getInvitableFriends().at(0);
    data()->addFriendToInvite(di);
    manager()->sendAllInvite();
    const auto& invite = social().dialogs().shown().back();
    EXPECT_TRUE(invite.invite);
    // An invitable friend is addressed by an opaque token, not by a user id.
    EXPECT_EQ(invite.params->getString("to"), "AVkxOpaqueToken_1");
    step();
    EXPECT_TRUE(data()->getFriendsToInvite().empty());
    EXPECT_TRUE(di->isSended());

    // A cancelled invite keeps the selection.
    social().dialogs().setOutcome(4201);
    data()->addFriendToInvite(di);
    manager()->sendInvite("AVkxOpaqueToken_1");
    step();
    // The selection survives a cancelled invite, so the player can try again without choosing the
    // friends anew.
    EXPECT_EQ(data()->getFriendsToInvite().size(), 1u);
}

TEST_F(FBManagerTest, EachRequestTypeHasItsTextWithoutTheName) {
    const std::pair<int, const char*> cases[] = {
        {0, "needs a life"},
        {1, "needs a booster"},
        {21, "needs help to open the road"},
        {22, "needs help to open the road"},
        {23, "needs help to open the road"},
        {3, "sent you a life"},
        {4, "sent you a booster"},
        {51, "helped you open the road"},
        {52, "helped you open the road"},
        {53, "helped you open the road"},
        {2, ""},
        {5, ""},
        {-1, ""},
    };
    // The road types come in threes with one text each, 21 to 23 for asking and 51 to 53 for
    // helping. The numbers 2 and 5 alone, like -1, match no type and give an empty text.
    for (const auto& [type, text] : cases)
        EXPECT_EQ(manager()->getMessageFromRequestType(type), text) << type;
}

}  // namespace
