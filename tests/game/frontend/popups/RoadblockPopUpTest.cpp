// The roadblock popup: the first roadblock's tutorial one frame after showing, opening the roadblock
// and making the map again; one tutorial at a time; the helpers' frames; the ask button's log-in; the
// bought pass.
#include "game/frontend/popups/RoadblockPopUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/content/GameXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapFixture.h"
#include "game/level/tutorial/TapStep.h"
#include "game/services/FBManager.h"
#include "game/services/IAPManager.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

namespace {

using moxiban::testing::MapFixture;
using TouchType = engine::ui::Widget::TouchEventType;

// Opens the roadblock popup on a map whose frontier is the first roadblock's level and follows the
// ways out of it: the tutorial, the ask button with its log-in, and the bought pass. The player's
// roadblock count steers most of this: at 0 the tutorial starts on the first frame after showing,
// and from 1 on it does not. For that reason the tests watch closely when a frame runs and when
// they set the count. Opening the roadblock replaces the whole scene, so the old popup is of no
// use afterwards. No session exists unless a test sets one.
class RoadblockPopUpTest : public MapFixture {
protected:
    void TearDown() override {
        // FBManager is a singleton that outlives the test. A session left on would let a later
        // test's ask button skip the log-in it expects.
        managers::FBManager::getInstance()->setLoggedIn(false);
        MapFixture::TearDown();
    }
    // The map with the first roadblock's level as the frontier, and the popup opened on it.
    RoadblockPopUp* openRoadblock() {
        // The levels before the roadblock are won before the map is opened, so that the map is
        // built with that progress.
        won(GameXMLReader::getInstance()->getRoadblocks().front() - 1);
        if (!openMap()) return nullptr;
        seconds(0.5);
        // The popup is opened by the map's event rather than by a tap. No frame runs after it
        // here, so callers get the popup before its tutorial can start.
        dispatch(game()->names.activateRoadblockMap);
        return scene()->getRoadblockPopUp();
    }
    std::string askTitle(RoadblockPopUp* popup) const {
        return LayoutParts::getText(LayoutParts::find(popup->getLayout(), "askFriends_title"));
    }
    engine::ui::Widget* part(RoadblockPopUp* popup, const char* name) const {
        return LayoutParts::find(popup->getLayout(), name);
    }
    // A friend with that id, with a picture on the device or not.
    static void helper(const std::string& id, bool picture) {
        // The friend is added with or without a picture, so that a blue frame can come from a
        // missing picture and not just from an unknown id.
        managers::DataManager::getInstance()->addFriend(std::make_unique<UserData>(id, false, true));
        if (!picture) return;
        const std::string path = vavir::facebook::PhotoLoader::photoPath(id);
        // An ofstream creates the file but not its directories, so these come first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The content is no real image: a file at this path is enough for the frame to turn gold.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the popup looks for it.
        std::ofstream(path, std::ios::binary) << "picture";
    }
};

TEST_F(RoadblockPopUpTest, TheFirstRoadblocksTutorialStartsAFrameAfterShowingAndItsEndOpensItOnANewMap) {
    RoadblockPopUp* popup = openRoadblock();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isShown());
    // The tutorial depends on this: it runs only while no roadblock has been opened.
    ASSERT_EQ(me()->getRoadblock(), 0);
    EXPECT_EQ(popup->getTutorial(), nullptr) << "not at once";
    frames(1);
    ScriptedTutorial* tutorial = popup->getTutorial();
    ASSERT_NE(tutorial, nullptr) << "one frame after showing";
    EXPECT_EQ(tutorial->getName(), "Tutorial4");

    // The ask button while it runs starts no second tutorial.
    popup->onClickAsk(nullptr, TouchType::ENDED);
    // The same pointer as before, so the click neither replaced nor ended the running tutorial.
    EXPECT_EQ(popup->getTutorial(), tutorial);
    EXPECT_TRUE(popup->isShown());

    seconds(0.2);
    // The cast gives null if the tutorial is at another kind of step, so the button is asked for
    // only after the check.
    auto* step = dynamic_cast<TapStep*>(tutorial->getStep());
    ASSERT_NE(step, nullptr);
    ASSERT_NE(step->getTapButton(), nullptr);
    // Kept for comparison only. Once the map is made again, the checks go through me(), scene()
    // and game(), as the popup, the tutorial and its step belonged to the old map.
    MapScene* before = scene();
    tapNode(step->getTapButton());
    seconds(1.0);
    EXPECT_EQ(me()->getRoadblock(), 1) << "opened without a purchase";
    ASSERT_NE(scene(), nullptr);
    EXPECT_NE(scene(), before) << "the map is made again";
    EXPECT_TRUE(scene()->getMap()->isAnimating()) << "and plays the roadblock's opening";
    EXPECT_EQ(game()->openedRoadblock, 1);
}

TEST_F(RoadblockPopUpTest, WithARoadblockOpenedAlreadyNoTutorialRuns) {
    RoadblockPopUp* popup = openRoadblock();
    ASSERT_NE(popup, nullptr);
    // Hidden before any frame has run, so the tutorial had no chance to start while the count was
    // still 0.
    popup->hidden();
    me()->setRoadblock(1, false, false);
    popup->show();
    // One frame more than the tutorial needs to start, so its absence is not just a matter of
    // timing.
    frames(2);
    EXPECT_EQ(popup->getTutorial(), nullptr);
    EXPECT_FALSE(popup->checkUnlockRoadblock());
    EXPECT_TRUE(popup->isShown());
}

// One round of the helpers test. The ids in helpers are separated by commas, and gold has one
// entry for each of the three frames, in the same order.
struct HelperFrames {
    const char* name;
    std::vector<std::pair<std::string, bool>> friends;  // id, picture on the device
    std::string helpers;
    std::vector<bool> gold;
};

TEST_F(RoadblockPopUpTest, HelpersWithAPictureTurnTheirFrameGoldTheOthersStayBlueAndOnlyThreeShow) {
    // A helper keeps its place even when it cannot be shown: "stranger,h1" leaves the first frame
    // blue and turns the second gold. With "h1,h2,h3,h4" the fourth id has no frame and is
    // dropped. Friends and picture files stay from round to round, which is why the friend without
    // a picture needs an id of its own, n1.
    const HelperFrames cases[] = {
        {"none", {}, "", {false, false, false}},
        {"one known with a picture", {{"h1", true}}, "h1", {true, false, false}},
        {"an id no friend has", {{"h1", true}}, "stranger,h1", {false, true, false}},
        {"a friend without a picture", {{"n1", false}, {"h2", true}}, "n1,h2", {false, true, false}},
        {"four ids show three",
         {{"h1", true}, {"h2", true}, {"h3", true}, {"h4", true}},
         "h1,h2,h3,h4",
         {true, true, true}},
    };
    RoadblockPopUp* popup = openRoadblock();
    ASSERT_NE(popup, nullptr);
    for (const HelperFrames& c : cases) {
        // Hiding and showing again makes the popup read the helpers anew. No frame runs in this
        // loop, so the tutorial stays out of it although the roadblock count is 0.
        popup->hidden();
        for (const auto& [id, picture] : c.friends)
            helper(id, picture);
        // The helpers are stored for roadblock 0, the one this popup was opened on, and must be
        // set before show().
        me()->setRBFriends(0, c.helpers, false, false);
        popup->show();
        // Within this loop the name hides the fixture's frames() method, so a frame cannot be run
        // from here by that name.
        engine::Node* frames = popup->getLayout()->getChildByTag(RoadblockPopUp::TAG_HELPERS);
        size_t pictures = 0;
        for (size_t n = 0; n < 3; ++n) {
            engine::Node* frame = frames->getChildByTag(RoadblockPopUp::kHelperFrames[n]);
            EXPECT_EQ(LayoutParts::find(frame, "userFrame_gold")->isVisible(), c.gold[n])
                << c.name << " " << n;
            EXPECT_EQ(LayoutParts::find(frame, "userFrame_blue")->isVisible(), !c.gold[n])
                << c.name << " " << n;
            pictures += c.gold[n] ? 1 : 0;
        }
        // ASSERT, because front() below must not be called on an empty list. The count also shows
        // that pictures from the round before were removed: after one picture for "h1", the round
        // "stranger,h1" must again have one and not two.
        ASSERT_EQ(popup->getPictures().size(), pictures)
            << c.name << ": a picture per gold frame, none left over";
        if (pictures > 0) {
            engine::Node* first = popup->getPictures().front().get();
            // The picture hangs beside the frames under their common node, not inside its own
            // frame.
            EXPECT_EQ(first->getParent(), frames) << c.name;
            EXPECT_EQ(first->getAnchorPoint(), engine::Vec2::ZERO);
        }
    }
}

TEST_F(RoadblockPopUpTest, WithoutASessionAskLogsInAndTheButtonWaitsForTheLogInsEnd) {
    me()->setRoadblock(0, false, false);
    RoadblockPopUp* popup = openRoadblock();
    ASSERT_NE(popup, nullptr);
    frames(1);
    // The tutorial is over for this test: a roadblock counts as opened, the popup stays.
    me()->setRoadblock(1, false, false);
    EXPECT_EQ(askTitle(popup), LocalizedString::getString("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT"));
    popup->onClickAsk(nullptr, TouchType::ENDED);
    EXPECT_TRUE(popup->isConnecting());
    EXPECT_EQ(askTitle(popup), LocalizedString::getString("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING"));
    // Switched off while the log-in runs, so a second tap cannot start another one.
    EXPECT_FALSE(part(popup, "askBtn")->isEnabled());
    EXPECT_FALSE(part(popup, "askBtn")->isBright());

    // A log-in that ended without a session gives the button back to try again.
    dispatch(managers::FBManager::getInstance()->loginConnectionEnd);
    // The event came without setLoggedIn(true), so it tells the popup that the attempt is over,
    // not that it worked. The title goes back to the offer to connect.
    EXPECT_FALSE(popup->isConnecting());
    EXPECT_TRUE(part(popup, "askBtn")->isEnabled());
    EXPECT_EQ(askTitle(popup), LocalizedString::getString("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT"));

    popup->onClickAsk(nullptr, TouchType::ENDED);
    // The session must be set before the event is sent, since the popup looks at it when the event
    // arrives.
    managers::FBManager::getInstance()->setLoggedIn(true);
    dispatch(managers::FBManager::getInstance()->loginConnectionEnd);
    EXPECT_EQ(askTitle(popup), LocalizedString::getString("LIVE_POPUP_BTN_ASK_FRIEND_IDLE"));
    EXPECT_TRUE(part(popup, "askBtn")->isEnabled());
    EXPECT_TRUE(part(popup, "askBtn")->isBright());

    // With the session the button asks friends for roadblock help.
    record(game()->names.openAsk);
    // Declared before the listener, which holds a reference to it: locals are destroyed in reverse
    // order, so the string outlives the listener.
    std::string mode;
    gameUtils::CustomListeners listener;
    listener.add(game()->names.openAsk, [&mode](engine::EventCustom* event) {
        // The event carries a pointer to the sender's string, so the text is copied while the
        // event is being handled.
        mode = *static_cast<const std::string*>(event->getUserData());
    });
    popup->onClickAsk(nullptr, TouchType::ENDED);
    EXPECT_FALSE(popup->isShown());
    // Checked without running a frame: the event has to be sent within the click itself.
    EXPECT_EQ(mode, "roadblock");
}

TEST_F(RoadblockPopUpTest, ABoughtPassOpensTheRoadblockOnANewMap) {
    // The store has listed its products.
    managers::IAPManager::getInstance();
    frames(2);
    RoadblockPopUp* popup = openRoadblock();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LayoutParts::getText(part(popup, "price_label")), "$0.99") << "the store's price of the pass";
    // Taken before the tap, as the purchase replaces the scene and the old one could no longer be
    // asked for.
    MapScene* before = scene();
    // Bought before the first frame: the pass, not the tutorial, opens this roadblock.
    tapNode(part(popup, "refillBtn"));
    seconds(1.0);
    EXPECT_EQ(me()->getRoadblock(), 1) << "the store granted the pass";
    EXPECT_NE(scene(), before) << "the map is made again";
}

}  // namespace
