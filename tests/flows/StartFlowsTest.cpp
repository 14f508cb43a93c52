// The game started as a device starts it, on the engine's clock: the application object, the loading
// scene, the main menu, the first story and the map, then later starts and the back key.
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "game/app/GameApplication.h"
#include "game/board/BoardDefs.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/menu/LoadingScreenScene.h"
#include "game/frontend/menu/MainGameScene.h"
#include "game/level/InGameScene.h"
#include "host/java/app/DBHelper.h"
#include "host/jvm/World.h"
#include "support/LevelHost.h"
#include "support/StartHost.h"

namespace {

class StartFlows : public moxiban::testing::StartHostTest {
protected:
    // Frames until `done` holds, at most `limit` seconds; answers whether it did.
    template <typename Done>
    bool until(Done done, double limit = 20.0) {
        const double interval = engine::Director::getInstance()->getAnimationInterval();
        // The condition is tested before each frame, so one that already holds runs none. With an
        // interval of 1/60 s a limit of 2.0 allows about 120 frames.
        for (int i = 0; i < static_cast<int>(limit / interval) && !done(); ++i)
            host->frame();
        // Asked once more because the loop may have ended on its count, and the last frame run may
        // be the one that made it true.
        return done();
    }
    // Null has two meanings: another scene is running, or the menu runs with no story open.
    StoryBoard* story() const {
        return running<MainGameScene>() ? running<MainGameScene>()->getStory() : nullptr;
    }
    // Sends only the key's release, straight to the view, and runs no frame, so two calls in a row
    // fall within the same frame.
    static void back() {
        engine::Director::getInstance()->getOpenGLView()->handleKeyReleased(
            engine::EventKeyboard::KeyCode::KEY_BACK);
    }
};

TEST_F(StartFlows, AFirstStartLeadsThroughTheFirstStoryToTheMapAndALaterOneStraightThere) {
    ASSERT_NE(running<LoadingScreenScene>(), nullptr);
    ASSERT_TRUE(until([this] { return running<MainGameScene>() != nullptr; }));
    // -1 stands for a story not seen yet; the same call has to give something else once both pages
    // are done.
    EXPECT_EQ(managers::DataManager::getInstance()->getMe()->getStory(1), -1);

    ASSERT_TRUE(tap("startBtn"));
    ASSERT_TRUE(until([this] { return story() != nullptr; }, 2.0));
    for (int page = 1; page <= 2; ++page) {
        // getPageCount() follows the page being shown, not a total: 1 on the first pass, 2 on the
        // second.
        EXPECT_EQ(story()->getPageCount(), page);
        seconds(0.5);
        ASSERT_TRUE(tap("continue_btn")) << "page " << page;
        frames(1);
    }
    ASSERT_TRUE(until([this] { return running<MapScene>() != nullptr; }, 1.0));
    EXPECT_NE(managers::DataManager::getInstance()->getMe()->getStory(1), -1);
    // until() stops at the first frame that has the map, so this is read before any more time
    // passes. A wait in between would miss the state with input off.
    EXPECT_FALSE(managers::GameManager::getInstance()->inputEnabled)
        << "the map's input comes on 0.3 s later";
    seconds(0.3);
    EXPECT_TRUE(managers::GameManager::getInstance()->inputEnabled);

    // The game started again over the same data: the story was seen.
    startHost();
    ASSERT_TRUE(host->finishLoading());
    ASSERT_TRUE(tap("startBtn"));
    ASSERT_TRUE(until([this] { return running<MapScene>() != nullptr; }, 1.5));
    EXPECT_EQ(story(), nullptr);
}

TEST_F(StartFlows, TheBackKeyOnTheMenuEndsTheGameOnceWithTheDatabaseClosed) {
    ASSERT_TRUE(host->finishLoading());
    back();
    // The second release comes before any frame has run; the end must still be counted once.
    back();
    frames(10);
    EXPECT_EQ(host->endCount(), 1);
    EXPECT_FALSE(host->world().find<host::java::DBHelper>()->isOpen());
    EXPECT_NE(running<MainGameScene>(), nullptr) << "an ended game has no more frames";
}

TEST_F(StartFlows, TheBackKeyOnTheMapEndsTheGame) {
    ASSERT_TRUE(host->finishLoading());
    // Stores story 1 in advance, so the start button leads straight to the map as it does on a
    // later start.
    managers::DataManager::getInstance()->getMe()->setStory(1, true, false);
    ASSERT_TRUE(tap("startBtn"));
    ASSERT_TRUE(until([this] { return running<MapScene>() != nullptr; }, 1.5));
    // Lets the map's 0.3 s without input pass before the key is sent.
    seconds(0.3);
    back();
    EXPECT_EQ(host->endCount(), 1);
}

class BackgroundFlows : public moxiban::testing::LevelHostTest {};

TEST_F(BackgroundFlows, ARunningLevelStopsInTheBackgroundAndGoesOnInTheForeground) {
    open(1);
    ASSERT_TRUE(untilPlayable());
    InGameScene* level = run->scene();
    ASSERT_NE(level, nullptr);
    std::vector<std::string> sent;
    // The pointers lead to the manager's own strings, so the copies captured by the listeners stay
    // valid after the loop's list is gone.
    for (const std::string* name : {&managers::GameManager::getInstance()->names.didEnterBakcground,
                                    &managers::GameManager::getInstance()->names.willEnterForeground}) {
        auto* listener = engine::EventListenerCustom::create(
            *name, [&sent, name](engine::EventCustom*) { sent.push_back(*name); });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    // A finger is on the board when the application leaves.
    const engine::Vec2 cell = engine::Director::getInstance()->getOpenGLView()->convertToScreen(
        level->getBoard()->getTilesLayer()->convertToWorldSpace(board::cellCenter(27)));
    engine::Director::getInstance()->getOpenGLView()->handleTouchBegin(1, cell.x, cell.y);
    // Without a chain under way here, the later check that it was dropped would prove nothing.
    ASSERT_TRUE(level->getBoard()->getHandling()->isSelecting());
    const unsigned frames = engine::Director::getInstance()->getTotalFrames();
    host->application().applicationDidEnterBackground();
    EXPECT_FALSE(level->getBoard()->getHandling()->isSelecting()) << "the chain under way is dropped";
    runFor(5.0f);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames) << "no frame runs in the background";
    host->application().applicationWillEnterForeground();
    runFor(1.0f);
    EXPECT_GT(engine::Director::getInstance()->getTotalFrames(), frames);
    // The same scene object must still be running: the level is resumed, not opened again.
    EXPECT_EQ(run->scene(), level);
    EXPECT_TRUE(run->acceptsChain()) << "the level goes on";
    // Comparing the whole list also shows that each event was sent exactly once, with the
    // background one first.
    EXPECT_EQ(sent,
              (std::vector<std::string>{managers::GameManager::getInstance()->names.didEnterBakcground,
                                        managers::GameManager::getInstance()->names.willEnterForeground}));
}

}  // namespace
