/*
 * Runs the whole game inside this process: the constructor builds the surroundings the game
 * expects, launches it, and the caller then steps it with frame(). Time is simulated, as elapsed_
 * grows only by the steps given, and the random time source is derived from it and the seed.
 * Optional parts, the social network and the backend, are connected before the launch and report
 * trouble through error_. finishLoading() should come before play, because it fixes the point from
 * which the random time counts. The destructor undoes the process-wide settings.
 */
#include "desktop/GameHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "desktop/PictureServer.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "game/app/GameApplication.h"
#include "game/board/BoardRandom.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/frontend/menu/MainGameScene.h"
#include "game/services/DownloadManager.h"
#include "game/services/FBManager.h"
#include "game/services/IAPManager.h"
#include "game/services/facebook/AppRequests.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/services/facebook/Session.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"
#include "host/backend/BackendServer.h"
#include "host/java/GameClasses.h"
#include "host/java/HostSettings.h"
#include "host/java/app/DeviceHelper.h"
#include "host/java/facebook/GraphService.h"
#include "host/java/facebook/SocialFixture.h"
#include "host/java/facebook/SocialSession.h"
#include "host/java/playerio/BackendClient.h"
#include "host/java/store/PurchasePlugin.h"
#include "host/jvm/World.h"
#include "host/vm/Bridge.h"

namespace moxiban::desktop {

namespace {

// What a process keeps: a host starts and ends like a fresh start of the game.
void resetProcessState() {
    // The game keeps its state in singletons that outlive a host, so without this a second host
    // would begin with the first one's progress, sessions and settings. It runs both before a host
    // is built and while it is torn down. A new singleton that holds game state needs its reset
    // here too.
    engine::Director::getInstance()->reset();
    managers::DataManager::destroyInstance();
    managers::DownloadManager::destroyInstance();
    managers::IAPManager::destroyInstance();
    managers::ConnectionStateManager::destroyInstance();
    managers::FBManager::destroyInstance();
    vavir::facebook::Facebook::destroyInstance();
    vavir::facebook::AppRequests::destroyInstance();
    vavir::facebook::PhotoLoader::destroyInstance();
    vavir::facebook::Session::destroyActiveSession();
    playeriosession::SessionPlayerIO::getInstance()->resetState();
    gameUtils::InetUtils::getInstance()->reset();
    auto* manager = managers::GameManager::getInstance();
    manager->resetGame();
    manager->setGameData(0, 0);
    manager->inputEnabled = true;
    manager->settingsEnabled = true;
    manager->newLevelUnlocked = false;
    manager->showRoadblockAnimation = true;
    manager->openedRoadblock = 0;
    manager->inLevel = false;
    LevelXMLReader::getInstance()->level = -1;
    gameUtils::ResolutionUtils::destroyInstance();
    gameUtils::SoundUtils::forgetAll();
    engine::ArmatureDataManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    LocalizedString::purge();
    gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(nullptr);
}

}  // namespace

const std::string GameHost::kDevelopmentBundleId = "com.and.quorvane.tarvello.dev";

GameHost::GameHost(const HostOptions& options) : options_(options) {
    resetProcessState();
    // Without trace an empty sink swallows the log, including messages logged later in this
    // constructor.
    if (!options_.trace) engine::setLogSink([](const std::string&) {});
    seed_ = options_.seed ? *options_.seed : static_cast<long>(std::time(nullptr));
    // The game reseeds from the time in seconds; here that time starts at the seed and follows the
    // simulated clock from the end of loading, so a seed fixes the whole run. The sum wraps: a seed near
    // the largest value goes on from the smallest rather than overflowing.
    BoardRandom::setTimeSource([this] {
        // While randomBase_ is negative it counts as 0, so the seconds run from the start of the
        // host. Once loading has ended at 4.0, a clock at 6.7 gives floor(2.7) = 2, and seed 100
        // yields 102.
        const double since = elapsed_ - std::max(randomBase_, 0.0);
        const auto seconds = static_cast<long>(std::floor(since));
        return static_cast<long>(static_cast<unsigned long>(seed_) + static_cast<unsigned long>(seconds));
    });

    auto* files = engine::FileUtils::getInstance();
    // The slash is added only to a folder that was given: "assets" becomes "assets/", while an
    // empty option stays empty and does not turn into the root folder.
    files->setSearchPaths({options_.assetsDir.empty() ? std::string() : options_.assetsDir + "/"});
    files->setWritablePath(options_.dataDir);

    host::java::HostSettings settings = host::java::HostSettings::fromEnvironment();
    // Read back from FileUtils, so the Java side and the engine write to the same place.
    settings.writablePath = files->getWritablePath();
    // Production takes the default bundle id even if the environment names another. Otherwise an
    // id from the environment stands, and the development id fills in when there is none.
    if (options_.production) {
        settings.bundleId = host::java::HostSettings().bundleId;
    } else if (!std::getenv("MOXIBAN_BUNDLE_ID")) {
        settings.bundleId = kDevelopmentBundleId;
    }
    world_ = std::make_unique<host::jvm::World>();
    host::java::installGameClasses(*world_, settings);
    host::java::PurchasePlugin::Outcome outcome = host::java::PurchasePlugin::Outcome::Succeed;
    if (!host::java::PurchasePlugin::parseOutcome(options_.purchases, outcome))
        engine::log("GameHost: '%s' is no purchase outcome; purchases succeed", options_.purchases.c_str());
    world_->find<host::java::PurchasePlugin>()->setOutcome(outcome);
    // The world is reached in one of two ways: through a bridge to a real Java VM when one is
    // given, or by installing itself.
    if (options_.javaVm) {
        bridge_ = std::make_unique<host::vm::Bridge>(*world_, options_.javaVm, options_.javaNatives);
    } else {
        world_->install();
    }
    // Both steps look up classes in world_, so they follow installGameClasses(). They come before
    // the launch so that the game finds the addresses already set.
    if (!options_.socialFixture.empty()) startSocialNetwork();
    if (!options_.backendDir.empty()) startBackend();

    engine::GLView* view = engine::GLView::createWithFrameSize(
        "Moxiban",
        engine::Size(static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)));
    view->setEscapeIsBack(true);
    engine::Director::getInstance()->setOpenGLView(view);
    // The game ends its process through the director; here that ends the run.
    engine::Director::getInstance()->setEndHandler([this] { ++endCount_; });

    application_ = std::make_unique<GameApplication>();
    application_->initGLContextAttrs();
    // The port has to be set before the launch call below.
    if (options_.consolePort) application_->setDebugConsolePort(*options_.consolePort);
    application_->applicationDidFinishLaunching();
}

void GameHost::startBackend() {
    auto settings = backend::BackendSettings::withBuildKeys();
    settings.dataDir = options_.backendDir;
    settings.contentDir = (std::filesystem::path(options_.backendDir) / "content").string();
    // The backend's time is the device's, so a fixed device clock fixes the game's.
    auto* device = world_->find<host::java::DeviceHelper>();
    settings.clock = [device] { return static_cast<int64_t>(device->timeStamp()); };
    // Only the low 32 bits of the seed are used here; where long has 64 bits, seeds that differ
    // only above them give the backend the same value.
    settings.randomSeed = static_cast<uint32_t>(seed_);
    backend_ = std::make_unique<backend::BackendServer>(settings);
    // Port 0 means that listening failed. The client then gets no address and the constructor
    // carries on, so the caller learns of it from error_.
    if (backend_->start() == 0) {
        error_ = "the backend server could not listen on 127.0.0.1";
        return;
    }
    world_->find<host::java::BackendClient>()->setUrl(backend_->url());
}

void GameHost::startSocialNetwork() {
    // An empty text means the fixture loaded. On failure no picture server is made and the photo
    // loader keeps its settings.
    error_ = host::java::loadSocialFixture(options_.socialFixture, *world_->find<host::java::SocialSession>(),
                                           *world_->find<host::java::GraphService>());
    if (!error_.empty()) return;
    // Without a folder of its own, a fixture at "data/social.json" takes its pictures from
    // "data/pictures".
    const std::string folder =
        options_.socialPictures.empty()
            ? (std::filesystem::path(options_.socialFixture).parent_path() / "pictures").string()
            : options_.socialPictures;
    pictures_ = std::make_unique<PictureServer>(folder);
    // resetProcessState() destroys this loader, so these settings are lost unless they are made
    // after it, as in the constructor.
    auto* loader = vavir::facebook::PhotoLoader::getInstance();
    loader->setGraphBase(pictures_->base());
    // The loopback server speaks plain http.
    loader->setAllowHttp(true);
}

GameHost::~GameHost() {
    engine::Director::getInstance()->reset();
    application_.reset();
    // The game's teardown still reaches its Java classes (the database closes).
    resetProcessState();
    // The bridge was built on *world_, so it has to go before the world does.
    bridge_.reset();
    world_.reset();
    pictures_.reset();
    backend_.reset();
    // The time source holds a pointer to this host and must not outlast it.
    BoardRandom::setTimeSource(nullptr);
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({});
    files->setWritablePath("");
    engine::setLogSink(nullptr);
}

void GameHost::frame() {
    frame(static_cast<float>(engine::Director::getInstance()->getAnimationInterval()));
}

void GameHost::frame(float dt) {
    // The clock moves before the loop runs, so game code that reseeds during this frame already
    // sees the frame's time.
    elapsed_ += dt;
    engine::Director::getInstance()->mainLoop(dt);
}

// Steps the game until the running scene's first child is the main menu, or until maxFrames frames
// have passed. False means the frames ran out; another call goes on from there. Once loaded,
// further calls run no frame.
bool GameHost::finishLoading(int maxFrames) {
    auto menuRuns = [] {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() &&
               dynamic_cast<MainGameScene*>(scene->getChildren().front()) != nullptr;
    };
    for (int i = 0; i < maxFrames && !loaded_; ++i) {
        frame();
        loaded_ = menuRuns();
    }
    // Set only once. Counting from here keeps the number of loading frames from shifting the
    // random times of play.
    if (loaded_ && randomBase_ < 0.0) randomBase_ = elapsed_;
    return loaded_;
}

}  // namespace moxiban::desktop
