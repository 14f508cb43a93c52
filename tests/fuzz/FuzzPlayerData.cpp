/*
 * Brings the engine, the Java world, the bridge and the data manager up in that order, inside the
 * initializer of a function-local static. The first call does the work and later ones return at
 * once, so the player's record carries over from one input to the next.
 */
#include "FuzzPlayerData.h"

#include <memory>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "game/bridge/jni/Helper.h"
#include "game/data/DataManager.h"
#include "game/services/FBManager.h"
#include "host/java/GameClasses.h"
#include "host/jvm/World.h"

namespace moxiban::fuzz {

void startPlayerData() {
    static const bool ready = [] {
        setUpEngine();
        // After the writable folder: the bundled strings the notices and the inbox are worded from.
        engine::FileUtils::getInstance()->addSearchPath(MOXIBAN_SOURCE_ASSETS "/");
        // Static, so the world outlives this initializer: the bridge is given its environment
        // below.
        static std::unique_ptr<host::jvm::World> world = std::make_unique<host::jvm::World>();
        host::java::HostSettings settings;
        settings.writablePath = engine::FileUtils::getInstance()->getWritablePath();
        host::java::installGameClasses(*world, settings);
        world->install();
        vavir::jni::Helper::initialize(world->getEnv());
        auto* social = managers::FBManager::getInstance();
        social->setUserId("100001");
        managers::DataManager::getInstance()->initDataManager();
        social->setPIOConnected(true);
        return true;
    }();
    (void)ready;
}

}  // namespace moxiban::fuzz
