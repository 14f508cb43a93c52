// From a fresh start to the map, into the frontier level through the truck and its pre-game screen, and
// back to the map after the win: the truck drives on and the next base is the current one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "desktop/LevelRun.h"
#include "desktop/StartPlay.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/events/FrontEndEventNames.h"
#include "game/frontend/map/MapBase.h"
#include "game/frontend/map/MapComp.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/menu/MainGameScene.h"
#include "game/frontend/pregame/PreGameScene.h"
#include "game/level/InGameScene.h"
#include "support/StartHost.h"

namespace {

// Steps a hosted game frame by frame and checks scenes, managers and widgets as they change. The
// first test reaches the level through simulated touches, hands play to a LevelRun until the win,
// then returns to the map and compares its bases with the user data. The second leaves the same
// trip to StartPlay and reads the printed transcript. Waiting goes through until(), and the map is
// looked up anew through map(), since its scene is left and entered again on the way.
class MapFlows : public moxiban::testing::StartHostTest {
protected:
    void TearDown() override {
        // The callback captures this fixture, so it must not stay registered after the fixture is
        // gone. The pointer is null in a test that never called countUnlocks().
        if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        StartHostTest::TearDown();
    }
    // Runs frames until done() holds or limit, in seconds of game time, is used up. The condition
    // is tested before each frame, so one that already holds costs no frame. With an interval of
    // 0.25, a limit of 2.0 allows 8 frames.
    template <typename Done>
    bool until(Done done, double limit) {
        const double interval = engine::Director::getInstance()->getAnimationInterval();
        for (int i = 0; i < static_cast<int>(limit / interval) && !done(); ++i)
            host->frame();
        // Asked once more after the loop, so a condition met by the very last frame still counts.
        return done();
    }
    // Null while another scene runs, which lets the tests wait for the map with until().
    MapComp* map() const { return running<MapScene>() ? running<MapScene>()->getMap() : nullptr; }
    // Call at most once per test: a second call would overwrite listener_, and TearDown would then
    // remove only the newer listener.
    void countUnlocks() {
        listener_ = engine::EventListenerCustom::create(frontend::eventNames().onUnlockLevelAnimation,
                                                        [this](engine::EventCustom*) { ++unlocks_; });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_,
                                                                                                 1);
    }
    int unlocks_ = 0;
    engine::EventListener* listener_ = nullptr;
};

TEST_F(MapFlows, FromAFreshStartThroughTheFirstLevelBackToTheMapWithTheNextBaseCurrent) {
    ASSERT_TRUE(until([this] { return running<MainGameScene>() != nullptr; }, 20.0));
    ASSERT_TRUE(tap("startBtn"));
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(until([] { return widget("continue_btn") != nullptr; }, 2.0)) << "page " << page;
        seconds(0.5);
        ASSERT_TRUE(tap("continue_btn")) << "page " << page;
        // until() looks before it runs a frame, so without this frame the wait for the second page
        // could be met by the button just tapped.
        frames(1);
    }
    ASSERT_TRUE(until([this] { return map() != nullptr; }, 2.0));
    UserData* me = managers::DataManager::getInstance()->getMe();
    EXPECT_EQ(map()->getCurrentLevel(), 1);
    seconds(0.3);
    ASSERT_TRUE(managers::GameManager::getInstance()->inputEnabled);

    // The truck plays the current level: the base bounces, then the level's screen.
    ASSERT_NE(map()->getTruck(), nullptr);
    engine::ui::Widget* truck = map()->getTruck()->getUI();
    const engine::Size size = truck->getContentSize();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // The touch calls below take screen coordinates, so the widget's centre goes from its own
    // space to world space and then to the screen. A widget of 100 by 60 gives the local point
    // (50, 30).
    const engine::Vec2 at =
        view->convertToScreen(truck->convertToWorldSpace({size.width / 2, size.height / 2}));
    // Begin and end share one touch id and one point, which makes a tap and not a drag.
    view->handleTouchBegin(1, at.x, at.y);
    view->handleTouchEnd(1, at.x, at.y);
    // Its pre-game screen first, which takes the play button once it is ready.
    ASSERT_TRUE(until([this] { return running<PreGameScene>() != nullptr; }, 1.0));
    EXPECT_EQ(LevelXMLReader::getInstance()->level, 1);
    ASSERT_TRUE(until([this] { return running<PreGameScene>()->isReady(); }, 2.0));
    ASSERT_TRUE(tap("playBtn"));
    ASSERT_TRUE(until([this] { return running<InGameScene>() != nullptr; }, 1.0));

    std::ostringstream transcript;
    moxiban::desktop::LevelRun run(*host, 0, &transcript);
    ASSERT_TRUE(run.follow());
    run.setAutoplay(true);
    // Everything after this needs a won level, so any outcome but WON ends the test here.
    ASSERT_EQ(run.runToEnd(24 * 600), moxiban::desktop::LevelRun::Outcome::WON);
    // The win raises this flag, and it is still up before the map is shown; the same flag is
    // checked again once the map has run.
    EXPECT_TRUE(managers::GameManager::getInstance()->newLevelUnlocked);
    // Kept from the run itself, to be compared later with both the user data and the base on the
    // map.
    const int stars = run.stars();
    ASSERT_GT(stars, 0);

    // Counting starts before the tap that leaves the level, so an unlock event sent soon after the
    // map appears is not missed.
    countUnlocks();
    moxiban::desktop::ScreenPrinter* place = nullptr;
    ASSERT_TRUE(until([&] { return run.screens().button("continue", place).has_value(); }, 10.0));
    seconds(1.0);
    // The button is looked up again after the extra second, so the tap goes to the widget present
    // at that moment and not to one kept from the wait.
    run.tap(run.screens().button("continue", place)->widget);
    ASSERT_TRUE(until([this] { return map() != nullptr; }, 3.0));

    EXPECT_FALSE(managers::GameManager::getInstance()->newLevelUnlocked) << "the map took the unlock";
    // The current level is already 2 while the unlock animation still runs; only the animation and
    // its event are waited for below.
    EXPECT_EQ(map()->getCurrentLevel(), 2);
    ASSERT_NE(map()->getUnlockAnimation(), nullptr);
    EXPECT_TRUE(map()->isAnimating());
    // The count must be exactly 1: two events within one frame would step past it and the wait
    // would fail.
    ASSERT_TRUE(until([this] { return unlocks_ == 1; }, 3.0));
    EXPECT_FALSE(map()->isAnimating());

    MapBase* won = map()->getBase(1);
    MapBase* next = map()->getBase(2);
    ASSERT_NE(won, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(won->getCurrentState(), MapBase::STATE_DONE);
    EXPECT_EQ(me->getStars(1), stars);
    EXPECT_EQ(won->getStars(), stars);
    EXPECT_EQ(next->getCurrentState(), MapBase::STATE_NORMAL);
    EXPECT_TRUE(next->getActive());
    // getLevels() counts from 0 while getBase() takes the level number, so index 1 is level 2. A
    // level at (300, 200) has the truck parked at (360, 210).
    const engine::Vec2 parked = map()->getLevels()[1].position + engine::Vec2(60, 10);
    EXPECT_EQ(map()->getTruck()->getPosition(), parked) << "the truck stands at level 2";
    seconds(0.3);
    EXPECT_TRUE(managers::GameManager::getInstance()->inputEnabled);
}

TEST_F(MapFlows, TheAutomaticStartPlaysTheFrontierLevelAndStopsBackOnTheMap) {
    // The input is empty, so no typed command can help the automatic player along.
    std::istringstream in;
    std::ostringstream out;
    moxiban::desktop::StartPlay play(*host, in, out, false);
    EXPECT_EQ(play.autoplay(), 0) << out.str();
    const std::string text = out.str();
    // The line break is part of the search, so a line such as "> level 10" would not match.
    EXPECT_NE(text.find("> level 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("level 1: won"), std::string::npos) << text;
    EXPECT_NE(text.find("back on the map after level 1; level 2 is the current one"), std::string::npos)
        << text;
    // The running scene is checked besides the transcript, so the text alone cannot pass the test.
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->getCurrentLevel(), 2);
}

}  // namespace
