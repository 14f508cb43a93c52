/*
 * Connects the game to the engine's application events: launch, going to the background and coming
 * back. The launch sets up the services and scene makers before the first scene, and the debug
 * console and back key after it. Leaving and returning mirror each other: the game's listeners get
 * a custom event first, then animation, sound and the connection manager are switched.
 */
#include "game/app/GameApplication.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "game/bridge/jni/Helper.h"
#include "game/data/GameManager.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/menu/LoadingScreenScene.h"
#include "game/frontend/pregame/PreGameScene.h"
#include "game/level/InGameScene.h"
#include "game/services/DownloadManager.h"
#include "game/services/facebook/Session.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"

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

bool GameApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // The build environment follows from the package identifier the device reports.
    gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(&CommonUtils::getBundleId);
    managers::DownloadManager::getInstance();
    // The Java side answers the session start with the session's init, which also sets up the method
    // table the bridge calls through.
    vavir::facebook::Session::start();
    // A missing session does not stop the launch. Its init would have set up the bridge's method
    // table, so the bridge is initialized directly here instead.
    if (!vavir::facebook::Session::getActiveSession()) {
        engine::log("GameApplication: the social session did not start; the bridge starts without it");
        vavir::jni::Helper::initialize(engine::JniHelper::getEnv());
    }
    gameUtils::ResolutionUtils::getInstance();
    // The makers are set before the loading scene runs, so that a scene change started from it
    // finds them in SceneFactory.
    SceneFactory::setLevelSceneMaker(&InGameScene::createScene);
    SceneFactory::setMapSceneMaker(&MapScene::createScene);
    SceneFactory::setPreGameSceneMaker(&PreGameScene::createScene);
    director->runWithScene(LoadingScreenScene::createScene());
    // The development aids depend on the build environment, so this must stay after
    // setBundleIdSource above.
    director->setDisplayStats(gameUtils::EnvironmentUtils::getInstance()->hasDevelopmentAids());
    openDebugConsole();

    auto* backKey = engine::EventListenerKeyboard::create();
    backKey->onKeyReleased = [](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            managers::GameManager::getInstance()->names.backButton);
    };
    listeners_.add(backKey, 1);
    return true;
}

void GameApplication::openDebugConsole() {
#if MOXIBAN_DEV_AIDS
    // The aids must be both compiled in and allowed by the environment; otherwise debugConsole_
    // stays null, which callers of getDebugConsole must expect.
    if (!gameUtils::EnvironmentUtils::getInstance()->hasDevelopmentAids()) return;
    debugConsole_ = std::make_unique<gameUtils::DebugConsole>(debugConsolePort_);
#endif
}

void GameApplication::applicationDidEnterBackground() {
    auto* director = engine::Director::getInstance();
    // Listeners are told while animation and sound have not yet been stopped here, so the event
    // must stay ahead of these calls if they are to act before the pause.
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
