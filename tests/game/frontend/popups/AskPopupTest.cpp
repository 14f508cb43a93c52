// The ask-friends popup on the map: the two paged grids, choosing friends, the cap of one dialog, the
// request each mode sends, and the back key.
#include "game/level/popups/AskPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupsFixture.h"
#include "engine/platform/AudioEngine.h"
#include "game/data/GameManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/NotificationPopUp.h"
#include "host/java/android/Bundle.h"

namespace {

using moxiban::testing::PopupsFixture;

// The cases add their friends first and open the popup afterwards, so the grids are filled from
// data already in place. List 0 is the upper grid with the playing friends, list 1 the lower one
// with the invitable friends.
class AskPopupTest : public PopupsFixture {
protected:
    // "openAsk" with the mode, and the quarter second the map waits.
    AskPopup* openAsk(std::string mode) {
        // The event carries a pointer to this function's own string, which lives until openAsk
        // returns, so the mode has to be read by then.
        dispatch(game()->names.openAsk, &mode);
        // Longer than the quarter second, so the popup is up when it is asked for below.
        seconds(0.3);
        AskPopup* ask = scene()->getAskPopup();
        // Null stands for a popup that is missing as well as for one that is hidden, so a single
        // ASSERT_TRUE in the case covers both.
        return ask && ask->isShown() ? ask : nullptr;
    }
    // The names the grid's visible cells show, in order.
    static std::vector<std::string> shown(AskPopup* ask, int list) {
        std::vector<std::string> names;
        for (size_t i = 0; i < AskPopup::kCells; ++i) {
            InviteItem* cell = ask->getCell(list, i);
            // A cell past the last friend is left out. The name is read from the label and not
            // from the data, so it is the form drawn: "Invitable One" comes back as "Invitable".
            if (cell->getCell()->isVisible() && cell->getData())
                names.push_back(LayoutParts::getText(
                    engine::ui::Helper::seekWidgetByName(cell->getCell(), "userName_holder")));
        }
        return names;
    }
    // Both ends are included: 4 and 8 give the five names F4 to F8.
    static std::vector<std::string> friendsNamed(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i)
            names.push_back("F" + std::to_string(i));
        return names;
    }
    // The ids run 20000, 20001, 20002 and so on, beside the names F0, F1, F2. The send case
    // compares its dialog's "to" list with these ids.
    static void addPlaying(int count) {
        for (int i = 0; i < count; ++i)
            addFriend("2000" + std::to_string(i), "F" + std::to_string(i));
    }
};

// The grid has six cells in rows of two, so with nine friends the first index goes 0, 2, 4, 6. At
// 6 the cells hold F6 to F8, and a fourth swipe stays there.
TEST_F(AskPopupTest, UpwardSwipesPageTheUpperGridARowAtATimeAndStopAtTheLastRows) {
    addPlaying(9);
    addFriend("AVk1", "Invitable One", false);
    AskPopup* ask = openAsk("lifes");
    ASSERT_TRUE(ask);
    EXPECT_EQ(shown(ask, 0), friendsNamed(0, 5));
    EXPECT_EQ(shown(ask, 1), std::vector<std::string>{"Invitable"});

    // 0.6 of the visible height lies in the upper grid's band; the touch at 0.4 further down lies
    // in the lower one's.
    const engine::Vec2 upper(320.0f, visibleHeight() * 0.6f);
    const struct {
        int first;
        std::vector<std::string> names;
    } swipes[] = {
        {2, friendsNamed(2, 7)}, {4, friendsNamed(4, 8)}, {6, friendsNamed(6, 8)}, {6, friendsNamed(6, 8)}};
    for (const auto& expected : swipes) {
        swipe(upper, 40.0f);
        EXPECT_EQ(ask->getFirst1(), expected.first);
        EXPECT_EQ(shown(ask, 0), expected.names);
    }
    // Down again; a short move and a touch in the other grid's band move nothing.
    swipe(upper, -40.0f);
    EXPECT_EQ(shown(ask, 0), friendsNamed(4, 8));
    swipe(upper, 5.0f);
    swipe(engine::Vec2(320.0f, visibleHeight() * 0.4f), 40.0f);
    // Both indexes are checked: the lower grid has one friend and stays at 0 even though the long
    // swipe was in its own band.
    EXPECT_EQ(ask->getFirst1(), 4);
    EXPECT_EQ(ask->getFirst2(), 0);
}

TEST_F(AskPopupTest, SendIsEnabledOnlyWithAFriendChosenAndAnAskedFriendIsGreyAndStaysUnchosen) {
    addPlaying(2);
    // Index 1 of this list is the friend the grid puts in cell 1, and the mark is set before the
    // popup opens, so that cell is grey from the start.
    UserData* asked = data()->getFriendsWithoutMe()[1];
    asked->isSendedRequest(true);
    AskPopup* ask = openAsk("lifes");
    ASSERT_TRUE(ask);
    EXPECT_FALSE(ask->getSendButton()->isEnabled());

    InviteItem* first = ask->getCell(0, 0);
    InviteItem* grey = ask->getCell(0, 1);
    EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(grey->getCell(), "greyBg")->isVisible());
    EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(grey->getCell(), "brownBg")->isVisible());
    tapNode(grey->getTouchArea());
    EXPECT_FALSE(grey->isSelected());
    EXPECT_FALSE(ask->getSendButton()->isEnabled());

    tapNode(first->getTouchArea());
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(first->getCell(), "check")->isVisible());
    EXPECT_EQ(data()->getFriendsToRequest().size(), 1u);
    EXPECT_TRUE(ask->getSendButton()->isEnabled());
    // A second tap on the same cell takes the friend out of the request list again, and with the
    // list empty the button goes off.
    tapNode(first->getTouchArea());
    EXPECT_TRUE(data()->getFriendsToRequest().empty());
    EXPECT_FALSE(ask->getSendButton()->isEnabled());
}

TEST_F(AskPopupTest, TheCapOfFiftyCountsTheSelectionOfTheCellsOwnMode) {
    addPlaying(1);
    for (int i = 0; i < 50; ++i)
        addFriend("AVk" + std::to_string(i), "Inv" + std::to_string(i), false);
    AskPopup* ask = openAsk("lifes");
    ASSERT_TRUE(ask);
    // Fifty friends chosen to invite do not stop a request.
    for (UserData* user : data()->getInvitableFriends())
        data()->addFriendToInvite(user);
    // The invite list holds 50 here, but a cell of list 0 is held against the request list, which
    // is still empty.
    tapNode(ask->getCell(0, 0)->getTouchArea());
    EXPECT_TRUE(ask->getCell(0, 0)->isSelected());
    // Unchosen again, so that the request list is empty before exactly 50 are put in it below.
    tapNode(ask->getCell(0, 0)->getTouchArea());

    // Fifty to ask do.
    for (UserData* user : data()->getInvitableFriends())
        data()->addFriendToRequest(user);
    // With 50 already in the list this friend would be the 51st, so the tap neither selects the
    // cell nor makes the list longer.
    tapNode(ask->getCell(0, 0)->getTouchArea());
    EXPECT_FALSE(ask->getCell(0, 0)->isSelected());
    EXPECT_EQ(data()->getFriendsToRequest().size(), 50u);
}

TEST_F(AskPopupTest, SendAsksTheChosenFriendsWithTheModesTypeAndCloses) {
    addPlaying(3);
    // The roadblock type is 21 plus the roadblock count, held at 23: counts 2 and 3 both give 23.
    // The "lifes" mode gives 0.
    const struct {
        const char* mode;
        int roadblocks;
        int type;
    } cases[] = {{"lifes", 0, 0},
                 {"roadblock", 0, 21},
                 {"roadblock", 1, 22},
                 {"roadblock", 2, 23},
                 {"roadblock", 3, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.roadblocks));
        // The count has to be set before the popup opens for this case, as the type is read right
        // after it.
        me()->setRoadblock(c.roadblocks, false, false);
        // The friends asked in the case before may be asked again.
        for (UserData* user : data()->getFriendsWithoutMe())
            user->isSendedRequest(false);
        AskPopup* ask = openAsk(c.mode);
        ASSERT_TRUE(ask);
        EXPECT_EQ(ask->requestType(), c.type);
        tapNode(ask->getCell(0, 0)->getTouchArea());
        tapNode(ask->getCell(0, 2)->getTouchArea());
        // The dialogs of earlier cases stay in the list, so the count is compared with the one
        // before this send.
        const size_t before = dialogs().shown().size();
        tapNode(ask->getSendButton());
        ASSERT_EQ(dialogs().shown().size(), before + 1);
        const auto& params = dialogs().shown().back().params;
        // Cells 0 and 2 were tapped, so 20001 between them must be missing.
        EXPECT_EQ(params->getString("to").value_or(""), "20000,20002");
        // The closing brace is part of the text searched for, so a type of 2 could not pass for
        // 21.
        EXPECT_NE(params->describe().find("\"_t\":" + std::to_string(c.type) + "}"), std::string::npos)
            << params->describe();
        EXPECT_FALSE(ask->isShown());
        EXPECT_TRUE(game()->inputEnabled);
        frames(2);
        // The box saying the request went.
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            // Hidden so that the box of this case is not left over the map for the next one.
            if (auto* box = dynamic_cast<NotificationPopUp*>(child)) box->hide();
        }
    }
}

// A listener added at each showing and never removed would close the popup several times for one
// key press. Three showings followed by one key would then log more than one sound.
TEST_F(AskPopupTest, TheBackKeyClosesThePopupOnceHoweverOftenItWasShown) {
    addPlaying(1);
    AskPopup* ask = nullptr;
    for (int i = 0; i < 3; ++i) {
        ask = openAsk("lifes");
        ASSERT_TRUE(ask);
        tapNode(ask->getCell(0, 0)->getTouchArea());
        // The first two rounds end with the close button. The third leaves the popup open with a
        // friend chosen, for the key to close and to clear.
        if (i < 2) tapNode(engine::ui::Helper::seekWidgetByName(ask->getLayout(), "closeXBtn"));
        EXPECT_TRUE(data()->getFriendsToRequest().empty() || i == 2);
    }
    // The taps above made sounds too; cleared, the log holds just what the key causes.
    engine::AudioEngine::clearLog();
    const int ends = host->endCount();
    dispatch(game()->names.backButton);
    EXPECT_FALSE(ask->isShown());
    EXPECT_TRUE(data()->getFriendsToRequest().empty());
    EXPECT_EQ(engine::AudioEngine::getPlayLog().size(), 1u);
    // The map under it did not take the key.
    EXPECT_EQ(host->endCount(), ends);
}

}  // namespace
