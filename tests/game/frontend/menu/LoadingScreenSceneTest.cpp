/*
 * Checks the start of the game up to the main menu. The version check runs alone in a small Java
 * world, where a stored version that differs from the bundle's must clear the downloaded files.
 * The scene tests use a started host: they look first at what is ready before any frame has run,
 * then step through the preloader's jobs until the menu replaces the loading screen.
 */
#include "game/frontend/menu/LoadingScreenScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/content/GameXMLReader.h"
#include "game/content/MapXMLReader.h"
#include "game/content/ResourcesXMLReader.h"
#include "game/frontend/menu/MainGameScene.h"
#include "game/services/DownloadManager.h"
#include "game/services/FBManager.h"
#include "host/java/app/DBHelper.h"
#include "host/java/app/DeviceHelper.h"
#include "host/jvm/World.h"
#include "support/JavaWorld.h"
#include "support/StartHost.h"

namespace {

TEST(LoadingVersionCheck, ANewVersionDeletesTheInstalledDownloads) {
    const struct {
        const char* stored;  // null: nothing stored (a first start)
        bool removes;
    } cases[] = {{nullptr, true}, {"1.0.0", false}, {"0.9.7", true}};
    for (const auto& c : cases) {
        // Each case gets its own Java world with bundle version 1.0.0, so files and settings of
        // one case do not reach the next.
        moxiban::testing::JavaWorld java(
            [](host::java::HostSettings& settings) { settings.bundleVersion = "1.0.0"; });
        // The settings are a singleton; dropping it makes getInstance() build a new one for this
        // case's world. The same call at the end keeps it from outliving that world.
        engine::UserDefault::destroyInstance();
        auto* settings = engine::UserDefault::getInstance();
        if (c.stored) settings->setStringForKey(LoadingScreenScene::kLastVersionKey, c.stored);
        const std::string installed = java.get<host::java::DeviceHelper>().finalDir() + "level_1.xml";
        // An ofstream does not create missing directories, so without this the file would never
        // exist and the check for its removal would prove nothing.
        std::filesystem::create_directories(std::filesystem::path(installed).parent_path());
        std::ofstream(installed) << "<level/>";

        EXPECT_EQ(LoadingScreenScene::checkVersion(), c.removes) << (c.stored ? c.stored : "nothing stored");
        EXPECT_EQ(std::filesystem::exists(installed), !c.removes) << (c.stored ? c.stored : "nothing stored");
        // The current version is stored in every case, so the next start finds a match and keeps
        // its downloads.
        EXPECT_EQ(settings->getStringForKey(LoadingScreenScene::kLastVersionKey), "1.0.0");
        engine::UserDefault::destroyInstance();
    }
}

class LoadingScreenSceneTest : public moxiban::testing::StartHostTest {
protected:
    // Null once another scene is running, which the tests use to see that the loading screen has
    // gone.
    LoadingScreenScene* loading() const { return running<LoadingScreenScene>(); }
};

TEST_F(LoadingScreenSceneTest, WhatTheFirstStepNeedsIsReadOnTheWayIn) {
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_GT(GameXMLReader::getInstance()->getTotalLevels(), 0);
    EXPECT_TRUE(host->world().find<host::java::DBHelper>()->isOpen()) << "the player's data started";
    EXPECT_NE(MapXMLReader::getInstance()->getBasePos(1), engine::Vec2::ZERO);
    // Images, sheets and armatures of the menus and levels.
    EXPECT_EQ(loading()->getPreloader()->getTotalJobs(), 21 + 8 + 23);
    // Listening for downloads begins only when loading is complete; the next test sees it turned
    // on.
    EXPECT_FALSE(managers::DownloadManager::getInstance()->isListening());
}

TEST_F(LoadingScreenSceneTest, TheMenuTakesOverOnceWhenEverythingIsLoaded) {
    // The reference keeps the loading screen alive after the menu has replaced it, since its
    // preloader and complete() are still used below.
    engine::RefPtr<LoadingScreenScene> scene = loading();
    ASSERT_TRUE(scene);
    // One step for each of the 52 jobs and a last one, every fourth frame: the last step comes at
    // frame 212, and the menu enters at the next.
    frames(212);
    EXPECT_EQ(loading(), scene.get());
    frames(1);
    ASSERT_NE(running<MainGameScene>(), nullptr);
    EXPECT_EQ(scene->getPreloader()->getFinishedJobs(), 52);
    EXPECT_TRUE(managers::DownloadManager::getInstance()->isListening());
    EXPECT_FALSE(ResourcesXMLReader::getInstance()->getLocalResources().empty())
        << "the packaged descriptor was read";
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("maps/map_3.plist"));
    EXPECT_TRUE(
        engine::ArmatureDataManager::getInstance()->isFileLoaded("publish/customers/cust14_animations.xml"));

    MainGameScene* menu = running<MainGameScene>();
    // A second completion must be ignored. The 30 frames give a wrongly requested scene time to
    // enter, and the pointer comparison would tell it from the first menu.
    scene->complete();
    frames(30);
    EXPECT_EQ(running<MainGameScene>(), menu) << "no second menu";
}

}  // namespace
