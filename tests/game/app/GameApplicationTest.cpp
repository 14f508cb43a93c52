/*
 * Launches the application over a simulated Java world and checks what the launch leaves behind:
 * key routing, the build environment, the pause in the background and the first scene. A test
 * creates the Java world before the application because launching calls into it, and as locals
 * they go in reverse order, the application first. The game's singletons outlive a test body, so
 * the fixture's teardown resets several of them for the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "game/app/GameApplication.h"
#include "game/bridge/jni/Helper.h"
#include "game/data/DataManager.h"
#include "game/frontend/menu/LoadingScreenScene.h"
#include "game/services/DownloadManager.h"
#include "game/services/facebook/Session.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/ResolutionUtils.h"
#include "host/java/app/DBHelper.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"

namespace {

class GameApplicationTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The bundled assets become the only search path, after the base set-up, so that a launch
        // finds its content there.
        engine::FileUtils::getInstance()->setSearchPaths({moxiban::testing::BundledAssets::folder()});
    }

    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths({});
        managers::DataManager::destroyInstance();
        managers::DownloadManager::destroyInstance();
        gameUtils::ResolutionUtils::destroyInstance();
        // The environment object is kept, unlike the managers destroyed above, so its bundle id
        // source is dropped instead; a source left in place would carry over to the next test.
        gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(nullptr);
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(GameApplicationTest, SendsBackButtonOnlyForTheBackKey) {
    moxiban::testing::JavaWorld java;
    int backs = 0;
    director()->getEventDispatcher()->addCustomEventListener("backButton",
                                                             [&](engine::EventCustom*) { ++backs; });
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    using Key = engine::EventKeyboard::KeyCode;
    // The event belongs to the release: the count is still 0 after the press and 1 after the
    // release, and the two other keys leave it at 1.
    view()->handleKeyPressed(Key::KEY_BACK);
    EXPECT_EQ(backs, 0);
    view()->handleKeyReleased(Key::KEY_BACK);
    EXPECT_EQ(backs, 1);
    view()->handleKeyReleased(Key::KEY_ESCAPE);
    view()->handleKeyReleased(Key::KEY_BACKSPACE);
    EXPECT_EQ(backs, 1);
}

TEST_F(GameApplicationTest, TheBuildEnvironmentFollowsThePackageTheDeviceReports) {
    struct Case {
        std::string bundleId;
        bool production;
    };
    // The ids differ only in their ending: the plain one must count as production, the one with
    // ".dev" as development.
    const Case cases[] = {{"com.and.quorvane.tarvello", true}, {"com.and.quorvane.tarvello.dev", false}};
    for (const Case& c : cases) {
        moxiban::testing::JavaWorld java(
            [&](host::java::HostSettings& settings) { settings.bundleId = c.bundleId; });
        GameApplication application;
        // Port 0 does not switch the console off: the development case below still expects one
        // where the aids are built.
        application.setDebugConsolePort(0);
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        EXPECT_EQ(gameUtils::EnvironmentUtils::getInstance()->isProd(), c.production) << c.bundleId;
        EXPECT_EQ(gameUtils::EnvironmentUtils::getInstance()->isDev(), !c.production) << c.bundleId;
        // The statistics and the console only where the build has its aids, and never in production.
        const bool aids = !c.production && gameUtils::EnvironmentUtils::kDevelopmentAidsBuilt;
        EXPECT_EQ(director()->isDisplayStats(), aids) << c.bundleId;
        EXPECT_EQ(application.getDebugConsole() != nullptr, aids) << c.bundleId;
        // The next pass launches again in the same process, so the data manager goes while the
        // Java world it was started under still exists.
        managers::DataManager::destroyInstance();
    }
}

TEST_F(GameApplicationTest, BackgroundStopsTheFramesAndForegroundStartsThem) {
    moxiban::testing::JavaWorld java;
    std::vector<std::string> sent;
    for (const char* name : {"didEnterBakcground", "willEnterForeground"}) {
        // The name is captured by value because the loop variable ends with each pass, while the
        // shared vector keeps the order in which the two events arrive.
        director()->getEventDispatcher()->addCustomEventListener(
            name, [&sent, name](engine::EventCustom*) { sent.push_back(name); });
    }
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // The calls run in the platform's order, background first; the final comparison fails if an
    // event is missing, sent twice or swapped.
    application.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(managers::ConnectionStateManager::getInstance()->isInBackground());
    application.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(managers::ConnectionStateManager::getInstance()->isInBackground());
    EXPECT_EQ(sent, (std::vector<std::string>{"didEnterBakcground", "willEnterForeground"}));
}

TEST_F(GameApplicationTest, TheSessionAnswersItsStartBeforeTheLoadingSceneRuns) {
    moxiban::testing::JavaWorld java;
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_EQ(java.cls("com/vavir/facebook/Session").countCalls("start"), 1u);
    vavir::facebook::Session* session = vavir::facebook::Session::getActiveSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getState(), vavir::facebook::Session::CREATED);
    EXPECT_EQ(session->getAppId(), java.settings().socialAppId);
    // The loading scene opened the database through the method table the answer set up.
    EXPECT_EQ(vavir::jni::Helper::getMissingCount(), 0);
    EXPECT_TRUE(java.get<host::java::DBHelper>().isOpen());
    // The scene chosen at launch is looked up only after one frame has let the director take it
    // up.
    step(1);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    // The loading screen is the first child of the running scene, not the scene itself, hence the
    // cast on the child.
    EXPECT_NE(dynamic_cast<LoadingScreenScene*>(director()->getRunningScene()->getChildren().front()),
              nullptr);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 24.0);
}
