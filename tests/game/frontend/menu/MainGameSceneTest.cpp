/*
 * Drives the main menu through a started host, with taps, key releases, custom events and changes
 * of the connection. Play leads to the first story or to the map, and the connect button moves
 * between idle, connecting and connected, taking the play button's state with it. Login and
 * connection live in singletons and in the simulated Java side, so a test that needs them at the
 * start sets them before it opens the menu.
 */
#include "game/frontend/menu/MainGameScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/menu/DummyLoadingScene.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/Session.h"
#include "game/utils/InetUtils.h"
#include "host/java/app/ConnectivityHelper.h"
#include "host/java/app/DBHelper.h"
#include "host/jvm/World.h"
#include "support/StartHost.h"

namespace {

using State = MainFBButton::State;

class MainGameSceneTest : public moxiban::testing::StartHostTest {
protected:
    // The login flag sits in a singleton, so a test that logs in would otherwise hand a logged-in
    // player to the next one. It is cleared while the host still runs.
    void TearDown() override {
        managers::FBManager::getInstance()->setLoggedIn(false);
        StartHostTest::TearDown();
    }

    MainGameScene* menu() const { return running<MainGameScene>(); }
    // Runs the loading screen to its end. A failed ASSERT returns only from this helper, not from
    // the test that called it.
    void openMenu() { ASSERT_TRUE(host->finishLoading()); }
    static void dispatch(const std::string& name) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    }
    bool playEnabled() const { return menu()->getPlayButton()->getButton()->isEnabled(); }
};

// A new player has not seen story 1, so play shows it instead of the map. All three buttons go off
// with the tap, so nothing else can start during the wait.
TEST_F(MainGameSceneTest, TheFirstPlayShowsTheFirstStoryASecondLater) {
    openMenu();
    ASSERT_TRUE(tap("startBtn"));
    EXPECT_FALSE(playEnabled());
    EXPECT_FALSE(menu()->getMoreButton()->getButton()->isEnabled()) << "at once";
    EXPECT_FALSE(menu()->getFBButton()->getButton()->isEnabled()) << "at once";
    // One frame short of a second, which is 23 frames at 24 a second; the single frame after it
    // completes the second.
    seconds(1.0 - 1.0 / 24);
    EXPECT_EQ(menu()->getStory(), nullptr);
    frames(1);
    ASSERT_NE(menu()->getStory(), nullptr);
    EXPECT_EQ(menu()->getStory()->getPageCount(), 1);
}

TEST_F(MainGameSceneTest, LaterPlaysGoStraightToTheMap) {
    openMenu();
    // Marks story 1 as seen, the only difference from the first play.
    managers::DataManager::getInstance()->getMe()->setStory(1, true, false);
    ASSERT_TRUE(tap("startBtn"));
    seconds(1.0);
    EXPECT_EQ(menu()->getStory(), nullptr);
    // The change is asked for when the second is over, and the map enters on the following frame.
    frames(1);
    EXPECT_NE(running<MapScene>(), nullptr);
}

TEST_F(MainGameSceneTest, MoreGamesOpensThePageAndRestsThreeSeconds) {
    openMenu();
    ASSERT_TRUE(tap("moreGames_btn"));
    EXPECT_EQ(host->world().getClass("com/chartboost/CBoost").countCalls("OnShowMoreApps"), 1u);
    engine::ui::Button* more = menu()->getMoreButton()->getButton();
    EXPECT_FALSE(more->isEnabled());
    // The result of this tap is of no interest; the call count after it shows that the disabled
    // button opened no second page.
    tap("moreGames_btn");
    EXPECT_EQ(host->world().getClass("com/chartboost/CBoost").countCalls("OnShowMoreApps"), 1u);
    seconds(3.0);
    EXPECT_TRUE(more->isEnabled());
}

// The steps form one sequence on one menu: each starts from the state the step before left behind,
// so they cannot be reordered or run alone.
TEST_F(MainGameSceneTest, TheConnectButtonFollowsTheLogin) {
    openMenu();
    MainFBButton* connect = menu()->getFBButton();
    auto* social = managers::FBManager::getInstance();
    // What each step leaves: the connect button's state and enabled flag, and the play button's.
    const struct {
        const char* step;
        std::function<void()> act;
        State state;
        bool connectEnabled;
        bool playEnabled;
    } steps[] = {
        {"at start, online", [] {}, State::IDLE, true, true},
        {"tap connect", [] { tap("fbBtn"); }, State::CONNECTING, false, false},
        {"time-out", [] { dispatch(managers::FBManager::getInstance()->fbConnectionTimeOut); }, State::IDLE,
         true, true},
        {"tap again", [] { tap("fbBtn"); }, State::CONNECTING, false, false},
        {"status change", [] { dispatch(managers::FBManager::getInstance()->fbStatusChanged); }, State::IDLE,
         true, true},
        {"tap a third time", [] { tap("fbBtn"); }, State::CONNECTING, false, false},
        {"login ends without a session, 5 s",
         [this] {
             dispatch(managers::FBManager::getInstance()->loginConnectionEnd);
             // Past the five seconds after which the login is looked at. Without a session the
             // button stays in its connecting state, and the next step goes on from there.
             seconds(6.0);
         },
         State::CONNECTING, false, false},
        {"login ends with a session, 5 s",
         [this, social] {
             social->setLoggedIn(true);
             dispatch(social->loginConnectionEnd);
             // Five seconds and one frame, so that the delayed check has run for certain.
             seconds(5.0 + 1.0 / 24);
         },
         State::CONNECTED, false, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(connect->getState(), s.state) << s.step;
        EXPECT_EQ(connect->getButton()->isEnabled(), s.connectEnabled) << s.step;
        // The turning icon is tied to the connecting state alone, so it needs no column of its own
        // in the table.
        EXPECT_EQ(connect->getRefreshIcon()->isVisible(), s.state == State::CONNECTING) << s.step;
        EXPECT_EQ(playEnabled(), s.playEnabled) << s.step;
    }
    // Once connected, the button disappears and play moves down, the same picture as for a player
    // logged in from the start.
    EXPECT_FALSE(connect->getButton()->isVisible());
    EXPECT_TRUE(menu()->getPlayButton()->isLowered());
}

// What happens when the connection returns depends on the session: with a loaded token or an open
// session the menu goes on connecting by itself, otherwise it offers the button again.
TEST_F(MainGameSceneTest, OfflineTheConnectButtonWaitsForTheConnection) {
    using Session = vavir::facebook::Session;
    const struct {
        int sessionState;
        State afterConnection;
    } cases[] = {
        {Session::CREATED, State::IDLE},
        {Session::CREATED_TOKEN_LOADED, State::CONNECTING},
        {Session::OPENED, State::CONNECTING},
        {Session::CLOSED, State::IDLE},
    };
    for (const auto& c : cases) {
        // A fresh host for each case, as the menu must be opened offline every time.
        startHost();
        // Set before the menu opens, because the buttons take their first state from the
        // connection they find.
        host->world().find<host::java::ConnectivityHelper>()->setStatus(0);
        openMenu();
        ASSERT_FALSE(gameUtils::InetUtils::getInstance()->hasInet());
        MainFBButton* connect = menu()->getFBButton();
        EXPECT_FALSE(connect->getButton()->isEnabled());
        // The session changes while still offline, so the menu meets the new state only when the
        // connection comes back.
        Session::getActiveSession()->updateState(c.sessionState, {}, nullptr);
        host->world().find<host::java::ConnectivityHelper>()->setStatus(1);
        // The menu needs a frame to notice the returned connection.
        frames(1);
        EXPECT_EQ(connect->getState(), c.afterConnection) << c.sessionState;
        EXPECT_EQ(connect->getButton()->isEnabled(), c.afterConnection == State::IDLE) << c.sessionState;
        EXPECT_EQ(playEnabled(), c.afterConnection == State::IDLE) << c.sessionState;
    }
}

TEST_F(MainGameSceneTest, LoggedInAtStartPlayStandsLowerAndConnectIsGone) {
    managers::FBManager::getInstance()->setLoggedIn(true);
    openMenu();
    const engine::ui::Widget* layoutPlay = widget("startBtn");
    MainPlayButton* play = menu()->getPlayButton();
    EXPECT_TRUE(play->isLowered());
    // 430 is the height the layout gives the play button; the button moves the layout's own
    // widget, so the shift can be read there.
    EXPECT_EQ(layoutPlay->getPositionY(), 430.0f - MainPlayButton::kLoweredBy);
    EXPECT_EQ(menu()->getFBButton()->getState(), State::CONNECTED);
    EXPECT_FALSE(widget("fbBtn")->isVisible());
    EXPECT_FALSE(widget("fbTxt")->isVisible());
}

// Ending must close the database and write the settings file before the host goes. The second key
// release shows that the end is asked for only once.
TEST_F(MainGameSceneTest, TheBackKeyEndsTheGameOnceWithItsDataClosed) {
    openMenu();
    auto* view = engine::Director::getInstance()->getOpenGLView();
    view->handleKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(host->endCount(), 1);
    EXPECT_FALSE(host->world().find<host::java::DBHelper>()->isOpen());
    EXPECT_TRUE(std::filesystem::exists(data.file("UserDefault.xml")));
    view->handleKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    frames(5);
    EXPECT_EQ(host->endCount(), 1);
}

TEST_F(MainGameSceneTest, TheStopOnTheWayToTheMapReplacesItselfOnceAfterHalfASecond) {
    openMenu();
    engine::Director::getInstance()->replaceScene(DummyLoadingScene::createScene());
    // It enters at the next frame and counts that frame's time.
    frames(12);
    // After 12 frames of 1/24 s, half a second, the stop is done but still the running scene; its
    // replacement enters on the next frame.
    DummyLoadingScene* stop = running<DummyLoadingScene>();
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isDone()) << "half a second has passed";
    frames(1);
    MapScene* map = running<MapScene>();
    ASSERT_NE(map, nullptr);
    // Another second on, the same map must still be there: a stop that replaced itself twice would
    // have put a second one in its place.
    frames(24);
    EXPECT_EQ(running<MapScene>(), map);
}

}  // namespace
