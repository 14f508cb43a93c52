#include "game/app/GameApplication.h"

#include <string>
#include <utility>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/bridge/jni/Helper.h"
#include "game/content/GameXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/frontend/map/MapScene.h"
#include "game/level/InGameScene.h"
#include "game/services/facebook/Session.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"

namespace {

// The loading scene's sheets (description, texture) and skeletal animations, in its order.
const std::pair<const char*, const char*> kSheets[] = {
    {"maps/map_0.plist", "maps/map_0.pvr.ccz"},
    {"maps/map_1.plist", "maps/map_1.pvr.ccz"},
    {"maps/map_2.plist", "maps/map_2.pvr.ccz"},
    {"maps/map_3.plist", "maps/map_3.pvr.ccz"},
    {"publish/atlas_0.plist", "publish/atlas_0.pvr.ccz"},
    {"publish/atlas_1.plist", "publish/atlas_1.pvr.ccz"},
    {"fx/fx_0.plist", "fx/fx_0.pvr.ccz"},
    {"publish/customers/customers.plist", "publish/customers/customers.pvr.ccz"},
};
const char* const kArmatures[] = {
    "fx/orderPanel_vfx.xml",   "fx/foodBoard_vfx.xml", "fx/obstacles_vfx.xml",
    "fx/boosters_vfx.xml",     "fx/starsWin_db.xml",   "fx/worldMap_vfx.xml",
    "fx/kitchenFever_vfx.xml", "fx/blender_vfx.xml",   "fx/rottenFood.xml",
};
constexpr int kCustomerAnimations = 14;

}  // namespace

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

void GameApplication::loadStartContent() {
    auto* files = engine::FileUtils::getInstance();
    for (const auto& [sheet, texture] : kSheets) {
        if (files->isFileExist(sheet))
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, texture);
    }
    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file : kArmatures) {
        if (files->isFileExist(file)) armatures->addArmatureFileInfo(file);
    }
    for (int n = 1; n <= kCustomerAnimations; ++n) {
        const std::string file = "publish/customers/cust" + std::to_string(n) + "_animations.xml";
        if (files->isFileExist(file)) armatures->addArmatureFileInfo(file);
    }
    GameXMLReader::getInstance()->load("game.xml");
    managers::DataManager::getInstance()->initDataManager();
    // The connectivity's change event starts the automatic login (social or backend).
    playeriosession::SessionPlayerIO::getInstance()->setConnection();
}

bool GameApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // The Java side answers the session start with the session's init, which also sets up the method
    // table the bridge calls through.
    vavir::facebook::Session::start();
    if (!vavir::facebook::Session::getActiveSession()) {
        engine::log("GameApplication: the social session did not start; the bridge starts without it");
        vavir::jni::Helper::initialize(engine::JniHelper::getEnv());
    }
    // The build environment follows from the package identifier the device reports.
    gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(&CommonUtils::getBundleId);
    gameUtils::ResolutionUtils::getInstance();
    SceneFactory::setLevelSceneMaker(&InGameScene::createScene);
    SceneFactory::setMapSceneMaker(&MapScene::createScene);
    // The loading scene takes this place once the front end exists; until then the first scene is
    // empty, its loading is done at once, and whoever starts the application opens the screen it
    // wants.
    director->runWithScene(engine::Scene::create());
    loadStartContent();
    // Development builds show the engine's statistics (the debug console joins with its own work).
    director->setDisplayStats(!gameUtils::EnvironmentUtils::getInstance()->isProd());

    auto* backKey = engine::EventListenerKeyboard::create();
    backKey->onKeyReleased = [](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            managers::GameManager::getInstance()->names.backButton);
    };
    listeners_.add(backKey, 1);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    auto* director = engine::Director::getInstance();
    director->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.didEnterBakcground);
    director->stopAnimation();
    gameUtils::SoundUtils::pauseAll();
    managers::ConnectionStateManager::getInstance()->setInBackground(true);
}

void GameApplication::applicationWillEnterForeground() {
    auto* director = engine::Director::getInstance();
    director->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.willEnterForeground);
    director->startAnimation();
    gameUtils::SoundUtils::resumeAll();
    managers::ConnectionStateManager::getInstance()->setInBackground(false);
}
