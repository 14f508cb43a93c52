// The invite popup: twelve invitable friends paged by swipes, select-all up to one dialog's fifty, and
// the invite dialog for the friends chosen.
#include "game/frontend/popups/InvitePopup.h"

#include <gtest/gtest.h>

#include <string>

#include "PopupsFixture.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "host/java/android/Bundle.h"

namespace {

using moxiban::testing::PopupsFixture;

// The popup is built by hand here and not by the map, so make does the owner's part: it adds the
// popup to the scene and starts its updates.
class InvitePopupTest : public PopupsFixture {
protected:
    InvitePopup* make() {
        InvitePopup* popup = InvitePopup::createWithUI(
            engine::ui::LayoutReader::createNodeWithSceneFile(InvitePopup::kLayout), scene()->getTopBar());
        if (!popup) return nullptr;
        scene()->addChild(popup, MapScene::kPopupZ);
        // Its owner would run its frame step.
        popup->scheduleUpdate();
        return popup;
    }
    // Ids and names share the index: AVk0 is Inv0. The cases rely on cells showing the friends in
    // this order.
    static void addInvitable(int count) {
        for (int i = 0; i < count; ++i)
            addFriend("AVk" + std::to_string(i), "Inv" + std::to_string(i), false);
    }
};

TEST_F(InvitePopupTest, SelectAllTakesUpToFiftyAndSendOpensTheInviteDialog) {
    // Ten more than one dialog takes, so select-all has to stop at 50.
    addInvitable(60);
    InvitePopup* invite = make();
    ASSERT_TRUE(invite);
    invite->show(false);
    EXPECT_FALSE(invite->getSendButton()->isEnabled());
    tapNode(engine::ui::LayoutReader::getGUIComponent(invite->getLayout()
                                                          ->getChildByTag(InvitePopup::TAG_INVITE_PANEL)
                                                          ->getChildByTag(InvitePopup::TAG_SELECT_ALL)));
    EXPECT_TRUE(invite->getSelectAllBox()->isSelected());
    EXPECT_EQ(data()->getFriendsToInvite().size(), 50u);
    EXPECT_TRUE(invite->getCell(0)->isSelected());
    EXPECT_TRUE(invite->getSendButton()->isEnabled());

    // A cell tapped unchecks the box; the send invites the friends chosen.
    tapNode(invite->getCell(0)->getTouchArea());
    EXPECT_FALSE(invite->getSelectAllBox()->isSelected());
    // The friend taken out is AVk0, the first of the 50.
    EXPECT_EQ(data()->getFriendsToInvite().size(), 49u);
    tapNode(invite->getSendButton());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().shown().back().invite);
    // A search with rfind from position 0 asks whether the text starts with these ids. The list
    // begins at AVk1 because AVk0 was taken out.
    EXPECT_EQ(dialogs().shown().back().params->getString("to").value_or("").rfind("AVk1,AVk2,", 0), 0u);
    EXPECT_FALSE(invite->isShown());
    EXPECT_TRUE(game()->inputEnabled);
}

TEST_F(InvitePopupTest, SwipesPageTwelveCellsAndFewerThanElevenFriendsStartAtTheFirst) {
    addInvitable(15);
    InvitePopup* invite = make();
    ASSERT_TRUE(invite);
    invite->show(true);
    // The swipe needs a point in world coordinates, while the grid's part is known in the popup's
    // own.
    const engine::Vec2 inside = invite->convertToWorldSpace(engine::Vec2(320.0f, 400.0f));
    // Two friends to a row: 15 friends in twelve cells go to 2, 4 and 6, and the fourth swipe
    // stays at 6.
    for (int first : {2, 4, 6, 6}) {
        swipe(inside, 60.0f);
        EXPECT_EQ(invite->getFirst(), first);
    }
    // From first index 6, cell 8 holds friend 14, the last one. Cell 9 would need friend 15, which
    // does not exist, so it is hidden.
    EXPECT_EQ(invite->getCell(8)->getData()->getName(), "Inv14");
    EXPECT_FALSE(invite->getCell(9)->getCell()->isVisible());
    // Outside the grid's part nothing moves.
    swipe(invite->convertToWorldSpace(engine::Vec2(320.0f, 100.0f)), -60.0f);
    EXPECT_EQ(invite->getFirst(), 6);
    swipe(inside, -60.0f);
    EXPECT_EQ(invite->getFirst(), 4);
    // Kept off for the caller.
    invite->hidden();
    // This popup was shown with true and leaves the input off when it is hidden. The one shown
    // with false in the case before gave it back.
    EXPECT_FALSE(game()->inputEnabled);
}

}  // namespace
