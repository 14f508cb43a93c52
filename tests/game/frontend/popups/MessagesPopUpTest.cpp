// The inbox on the map: paging by drags, the rows' look by kind and status, single answers and
// acceptances, accept-all, and what an empty inbox says.
#include "game/frontend/popups/MessagesPopUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupsFixture.h"
#include "engine/platform/MessageBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "game/data/msgItem.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"
#include "host/java/android/Bundle.h"

namespace {

using managers::DataManager;
using managers::msgItem;
using moxiban::testing::PopupsFixture;

// Drives the real inbox through touches and checks three things it leaves behind: how the rows
// look, the status of the messages in the shared DataManager list, and the request dialogs or
// message boxes that came up. A test first puts its messages in that list, then opens the inbox
// from the map's button, because the rows are filled from the list when the inbox is shown. Taps
// and drags then change the offset or the statuses, and a request that needs a dialog settles two
// frames later. The list, the session and the box log are reached through singletons or globals,
// so a test sets the session state it needs and counts boxes from a baseline.
class MessagesPopUpTest : public PopupsFixture {
protected:
    void SetUp() override {
        // The base must go first: it opens the map and logs the player in to both services, and
        // the friends are added on top of that.
        PopupsFixture::SetUp();
        addFriend("100002", "Bob Ray");
        addFriend("100003", "Cy Dee");
        // At 27 characters, this name is long enough for the test of shortened names.
        addFriend("100004", "Maximiliano-Alexandros Long");
    }
    // A reference to the live list, not a copy: what a test adds or clears here is what the inbox
    // reads, and what the inbox marks shows up in statuses().
    static std::vector<msgItem>& messages() { return data()->getMessages(); }
    // By default the message is open and carries the text "a message", which the test of names
    // expects to see unchanged on a gift's row.
    static void add(const std::string& id, const std::string& from, int type,
                    int status = DataManager::MSG_NEW, const std::string& text = "a message") {
        messages().push_back({id, from, text, type, status});
    }
    MessagesPopUp* openInbox() {
        // EXPECT and not ASSERT, since googletest's ASSERT macros work only in functions that
        // return void. The null result carries the failure on, so callers assert on it before they
        // use the inbox.
        EXPECT_TRUE(tap("inboxBtn"));
        seconds(0.3);
        MessagesPopUp* inbox = scene()->getMessagesPopUp();
        return inbox && inbox->isShown() ? inbox : nullptr;
    }
    // The ids of the messages the visible rows show.
    static std::vector<std::string> rows(MessagesPopUp* inbox) {
        std::vector<std::string> ids;
        for (size_t i = 0; i < MessagesPopUp::kRows.size(); ++i) {
            MessageItem* row = inbox->getRow(i);
            // Hidden rows are skipped before their index is used, as a row without a message need
            // not hold an index that is valid in the list. A visible row's index counts from the
            // start of the whole list, not from the offset.
            if (row->getRow()->isVisible())
                ids.push_back(messages()[static_cast<size_t>(row->getIndex())].id);
        }
        return ids;
    }
    // Both ends are included: ids(1, 7) gives m1 to m7, as many ids as there are rows.
    static std::vector<std::string> ids(int from, int to) {
        std::vector<std::string> list;
        for (int i = from; i <= to; ++i)
            list.push_back("m" + std::to_string(i));
        return list;
    }
    static bool visible(MessageItem* row, const char* name) {
        // The search starts at the row's own node because the same widget names occur in the other
        // rows too.
        return engine::ui::Helper::seekWidgetByName(row->getRow(), name)->isVisible();
    }
    // Statuses come back as plain numbers in list order. In the expectations below 0 is an open
    // message, 1 one that was taken or answered, and 3 a request waiting for its dialog.
    static std::vector<int> statuses() {
        std::vector<int> list;
        for (const msgItem& message : messages())
            list.push_back(message.status);
        return list;
    }
    static bool fullLivesShown() {
        NotificationPopUp* box = data()->getMessageBox();
        // The box may not exist yet, so the null check comes first. Icon 4 must be visible as
        // well: a notification that shows other icons does not count.
        return box && box->isShowed() && box->getIcon(4)->isVisible();
    }
};

TEST_F(MessagesPopUpTest, DragsMoveTheRowsOneMessageAtATimeWithinTheList) {
    for (int i = 1; i <= 10; ++i)
        add("m" + std::to_string(i), "100002", DataManager::ASK_LIFE);
    MessagesPopUp* inbox = openInbox();
    ASSERT_TRUE(inbox);
    EXPECT_EQ(rows(inbox), ids(1, 7));
    const engine::Vec2 at(320.0f, 500.0f);
    // With ten messages and seven rows the offset can go no further than 10 - 7 = 3, so the fourth
    // upward drag changes nothing. A drag down by 80 goes back to 2, and 20 is too short to move
    // the rows at all. Offsets carry over from one drag to the next, so the order of the entries
    // matters.
    const struct {
        float dy;
        int offset;
    } drags[] = {{80.0f, 1}, {80.0f, 2}, {80.0f, 3}, {80.0f, 3}, {-80.0f, 2}, {20.0f, 2}};
    for (const auto& drag : drags) {
        swipe(at, drag.dy);
        EXPECT_EQ(inbox->getOffset(), drag.offset);
        // Offset 3 has to show m4 to m10: the rows must follow the offset, not just the number
        // change.
        EXPECT_EQ(rows(inbox), ids(drag.offset + 1, drag.offset + 7));
    }
    // Hidden, it ignores drags.
    inbox->hidden();
    swipe(at, -80.0f);
    // The last drag left the offset at 2. A downward drag would have made it 1 if the hidden inbox
    // still listened.
    EXPECT_EQ(inbox->getOffset(), 2);
}

TEST_F(MessagesPopUpTest, EachRowLooksByItsKindAndStatus) {
    // Eight kinds for seven rows: the unknown kind 99 comes last so that it starts out below the
    // visible rows and can be scrolled into a used one. The title and the arrow go together:
    // "Send" with arrowR for requests, "Accept" with arrowL for gifts.
    const struct {
        int type;
        const char* icon;
        const char* background;
        const char* arrow;
        const char* title;
    } kinds[] = {{0, "hearthIcon", "redBg", "arrowR", "Send"},
                 {1, "boltIcon", "yellowBg", "arrowR", "Send"},
                 {21, "roadBlockIcon", "blueBg", "arrowR", "Send"},
                 {23, "roadBlockIcon", "blueBg", "arrowR", "Send"},
                 {3, "hearthIcon", "redBg", "arrowL", "Accept"},
                 {4, "boltIcon", "yellowBg", "arrowL", "Accept"},
                 {52, "roadBlockIcon", "blueBg", "arrowL", "Accept"},
                 {99, nullptr, nullptr, nullptr, ""}};
    for (const auto& kind : kinds)
        add("k" + std::to_string(kind.type), "100002", kind.type);
    MessagesPopUp* inbox = openInbox();
    ASSERT_TRUE(inbox);
    // Must stop at 7. The eighth entry holds null pointers, and comparing a std::string with a
    // null char pointer is undefined behaviour.
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(kinds[i].type);
        MessageItem* row = inbox->getRow(i);
        // All eight parts are checked on each row, the unwanted ones too, so a part left visible
        // by mistake fails just as a missing one does.
        for (const char* part :
             {"hearthIcon", "boltIcon", "roadBlockIcon", "redBg", "yellowBg", "blueBg", "arrowL", "arrowR"}) {
            const bool wanted = std::string(part) == kinds[i].icon ||
                                std::string(part) == kinds[i].background ||
                                std::string(part) == kinds[i].arrow;
            EXPECT_EQ(visible(row, part), wanted) << part;
        }
        EXPECT_EQ(
            LayoutParts::getText(engine::ui::Helper::seekWidgetByName(row->getRow(), "acceptBtn_title")),
            kinds[i].title);
        EXPECT_EQ(LayoutParts::getText(engine::ui::Helper::seekWidgetByName(row->getRow(), "userName_label")),
                  "Bob Ray");
    }
    // A kind the game does not know, on a row that showed another: no icon of the earlier kind stays.
    swipe(engine::Vec2(320.0f, 500.0f), 80.0f);
    // One step down puts kind 99 in row 6, which showed kind 52 with roadBlockIcon and blueBg
    // until now. Those two are the ones that could be left behind.
    MessageItem* last = inbox->getRow(6);
    for (const char* part : {"hearthIcon", "boltIcon", "roadBlockIcon", "redBg", "yellowBg", "blueBg"})
        EXPECT_FALSE(visible(last, part)) << part;

    // The status decides the button.
    messages().clear();
    add("s0", "100002", 3, DataManager::MSG_NEW);
    add("s1", "100002", 3, DataManager::MSG_ACCEPTED);
    add("s2", "100002", 3, DataManager::MSG_DONE);
    add("s3", "100002", 0, DataManager::MSG_IDLE);
    // Filling the rows again, rather than reopening the inbox, keeps s2 in the list: showing the
    // inbox drops done messages. The offset was 1 before this, yet row 0 must now show s0, so a
    // list shorter than the rows has to start from its top again.
    inbox->setData();
    const struct {
        bool button;
        bool enabled;
        bool check;
    } looks[] = {{true, true, false}, {true, false, false}, {false, false, true}, {true, false, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        MessageItem* row = inbox->getRow(i);
        EXPECT_EQ(row->getButton()->isVisible(), looks[i].button);
        // A done message has no button to press, so its enabled flag is left unchecked.
        if (looks[i].button) {
            EXPECT_EQ(row->getButton()->isEnabled(), looks[i].enabled);
        }
        EXPECT_EQ(visible(row, "acceptBtn_title"), looks[i].button);
        EXPECT_EQ(visible(row, "check"), looks[i].check);
    }
}

TEST_F(MessagesPopUpTest, NamesAreShortenedAtSixteenAndAStuckFriendsRequestReadsTheLocalText) {
    add("a", "100004", DataManager::ASK_BOOSTER, DataManager::MSG_NEW, "send a booster!");
    add("b", "999999", DataManager::GIVE_LIFE);
    MessagesPopUp* inbox = openInbox();
    ASSERT_TRUE(inbox);
    auto text = [inbox](size_t row, const char* name) {
        return LayoutParts::getText(engine::ui::Helper::seekWidgetByName(inbox->getRow(row)->getRow(), name));
    };
    // The dots count towards the sixteen: thirteen characters of the name are kept and three dots
    // follow.
    EXPECT_EQ(text(0, "userName_label"), "Maximiliano-A...");
    // The text sent with the request, "send a booster!", is not shown: the row puts the game's own
    // sentence in its place. The gift in row 1 keeps the text it came with.
    EXPECT_EQ(text(0, "inboxMssg_label"), "is stuck and needs a booster");
    // A sender who is no friend has no name.
    EXPECT_EQ(text(1, "userName_label"), "");
    EXPECT_EQ(text(1, "inboxMssg_label"), "a message");
}

TEST_F(MessagesPopUpTest, AcceptAllTakesTheLifeGiftsThatFitAndShowsTheFullLivesBoxOnce) {
    me()->consumeLife(false);
    me()->consumeLife(false);
    // Makes sure there is room for exactly two lives, as the expected statuses depend on it. The
    // player starts with the full five.
    ASSERT_EQ(me()->getLives(), 3);
    for (int i = 0; i < 4; ++i)
        add("g" + std::to_string(i), "100002", DataManager::GIVE_LIFE);
    MessagesPopUp* inbox = openInbox();
    ASSERT_TRUE(inbox);
    tapNode(inbox->getAllButton());
    // Gifts are taken in list order until the lives are full: 3 + 2 = 5, so the third and fourth
    // stay open. The outer parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_TRUE(fullLivesShown());
    // Taking a gift sends nothing to a friend, so no request dialog may come up.
    EXPECT_TRUE(dialogs().shown().empty());
    // Two stay open, so accept-all is there again.
    EXPECT_TRUE(inbox->getAllButton()->isEnabled());
}

TEST_F(MessagesPopUpTest, AcceptAllAnswersEveryOpenRequestInOneDialogAndMarksThemWhenItSends) {
    add("r1", "100002", DataManager::ASK_LIFE);
    add("r2", "100003", DataManager::ASK_LIFE);
    add("g1", "100003", DataManager::GIVE_BOOSTER);
    add("r3", "100004", DataManager::ASK_LIFE);
    add("r4", "100004", DataManager::ASK_BOOSTER);
    add("d1", "100002", DataManager::ASK_LIFE, DataManager::MSG_DONE);
    MessagesPopUp* inbox = openInbox();
    ASSERT_TRUE(inbox);
    // Shown, the done message went.
    ASSERT_EQ(messages().size(), 5u);
    tapNode(inbox->getAllButton());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const auto& params = dialogs().shown().back().params;
    // The recipients of the three life requests, joined by commas in list order. 100004 is there
    // for r3; its booster request r4 is not part of this dialog.
    EXPECT_EQ(params->getString("to").value_or(""), "100002,100003,100004");
    // A life request is answered by a message of type 3, the kind the table of looks shows as a
    // heart to accept. The closing brace in the search text keeps a longer number that starts with
    // 3 from matching.
    EXPECT_NE(params->describe().find("\"_t\":3}"), std::string::npos) << params->describe();
    // Waiting for the dialog; the gift is taken; a request of another kind waits for its own dialog.
    EXPECT_EQ(statuses(), (std::vector<int>{3, 3, 1, 3, 0}));
    frames(2);
    EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 1, 1, 0}));

    // A cancelled dialog gives the requests back.
    dialogs().setOutcome(4201);
    // Only r4 is still open, so this second tap asks for the booster request alone.
    tapNode(inbox->getAllButton());
    ASSERT_EQ(dialogs().shown().size(), 2u);
    // Read afresh from the log, since params above still refers to the first dialog.
    EXPECT_EQ(dialogs().shown().back().params->getString("to").value_or(""), "100004");
    frames(2);
    EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 1, 1, 0}));
}

TEST_F(MessagesPopUpTest, WithoutTheSocialNetworkOrTheBackendAcceptAllSaysThereIsNoConnection) {
    add("g1", "100002", DataManager::GIVE_BOOSTER);
    MessagesPopUp* inbox = openInbox();
    ASSERT_TRUE(inbox);
    const std::string problem = LocalizedString::getString("CONNECTION_PROBLEM");
    // Takes down one service at a time, first the social network and then the backend. logIn keeps
    // the internet status connected in both rounds, so the message comes from the missing service.
    for (bool socialUp : {false, true}) {
        logIn(socialUp, !socialUp);
        // The log keeps the boxes of earlier rounds, so the new one is found by counting from
        // here.
        const size_t boxes = engine::getMessageBoxLog().size();
        tapNode(inbox->getAllButton());
        ASSERT_EQ(engine::getMessageBoxLog().size(), boxes + 1);
        EXPECT_EQ(engine::getMessageBoxLog().back().title, problem);
        // The gift is still open, which also gives the second round the same start as the first.
        EXPECT_EQ(statuses(), std::vector<int>{0});
    }
}

TEST_F(MessagesPopUpTest, ARowAcceptsItsGiftOnlyWithTheBackendAndAnswersItsRequest) {
    add("g1", "100002", DataManager::GIVE_BOOSTER);
    add("g2", "100002", DataManager::GIVE_LIFE);
    add("r1", "100003", DataManager::ASK_ROADBLOCK_2);
    MessagesPopUp* inbox = openInbox();
    ASSERT_TRUE(inbox);

    // The backend is down: the gift stays open and the player is told.
    logIn(true, false);
    const size_t boxes = engine::getMessageBoxLog().size();
    tapNode(inbox->getRow(0)->getButton());
    EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(engine::getMessageBoxLog().size(), boxes + 1);
    // A single row names the backend's error, while accept-all in the same state reports a
    // connection problem.
    EXPECT_EQ(engine::getMessageBoxLog().back().title, LocalizedString::getString("ERROR_PLAYERIO"));

    logIn(true, true);
    tapNode(inbox->getRow(0)->getButton());
    EXPECT_EQ(statuses(), (std::vector<int>{1, 0, 0}));
    // The tap itself switches the button off; the inbox is not filled again by the test.
    EXPECT_FALSE(inbox->getRow(0)->getButton()->isEnabled());
    // Lives full: a life gift only says so.
    tapNode(inbox->getRow(1)->getButton());
    EXPECT_EQ(statuses(), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(fullLivesShown());
    data()->getMessageBox()->removeFromParent();

    tapNode(inbox->getRow(2)->getButton());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown().back().params->getString("to").value_or(""), "100003");
    // The answer to this roadblock request goes out as type 52, which the table of looks shows as
    // a roadblock gift to accept.
    EXPECT_NE(dialogs().shown().back().params->describe().find("\"_t\":52}"), std::string::npos);
    // The button is off while the dialog is still unanswered, so the same request cannot be sent
    // twice. The status becomes 1 two frames later, and the life gift above it stays open.
    EXPECT_FALSE(inbox->getRow(2)->getButton()->isEnabled());
    frames(2);
    EXPECT_EQ(statuses(), (std::vector<int>{1, 0, 1}));
}

TEST_F(MessagesPopUpTest, AnEmptyInboxSaysWhyByTheSession) {
    // Searches the running scene on each call instead of keeping the labels, so it reads what is
    // on screen after the second opening too.
    auto line = [](int i) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return LayoutParts::getText(
            engine::ui::Helper::seekWidgetByName(scene, "mssgNotAvailable_description_" + std::to_string(i)));
    };
    MessagesPopUp* inbox = openInbox();
    ASSERT_TRUE(inbox);
    EXPECT_FALSE(inbox->getAllButton()->isEnabled());
    EXPECT_EQ(line(0), "");
    // With a session there is a single sentence, and it goes on the middle of the three lines; the
    // outer two must be empty.
    EXPECT_EQ(line(1), LocalizedString::getString("MESSAGE_POPUP_NO_MSG_AVAILABLE"));
    EXPECT_EQ(line(2), "");
    inbox->hidden();

    logIn(false, true);
    // The inbox was hidden before the session changed and is opened again here, as the reason is
    // chosen for the session it is shown with.
    inbox = openInbox();
    ASSERT_TRUE(inbox);
    // The labels count from 0 and the text keys from 1: label 0 shows MESSAGE_POPUP_NO_FB_LINE1.
    // Without the social network all three lines are used.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(line(i), LocalizedString::getString("MESSAGE_POPUP_NO_FB_LINE" + std::to_string(i + 1)));
    EXPECT_EQ(
        LayoutParts::getText(engine::ui::Helper::seekWidgetByName(inbox->getLayout(), "mssgInviteBtn_title")),
        LocalizedString::getString("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT"));
}

}  // namespace
