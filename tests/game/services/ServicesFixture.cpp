/*
 * Builds the world in which the service tests run and takes it down again. SetUp starts the
 * engine, the bundled content and the Java world, drops saved settings and earlier service
 * instances, and hands a scripted player to the state holder. A test then acts on the services,
 * lets a frame pass with `deliver` and reads the recorded Java calls. TearDown removes the
 * services and the player before the Java world is destroyed.
 */
#include "ServicesFixture.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/UserDefault.h"
#include "game/bridge/jni/Helper.h"
#include "game/services/EventManager.h"
#include "game/services/RateManager.h"
#include "game/services/RatePrompt.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"

namespace moxiban::testing {

void ServicesFixture::SetUp() {
    EngineFixture::SetUp();
    assets_ = std::make_unique<BundledAssets>();
    java_ = std::make_unique<JavaWorld>();
    engine::UserDefault::destroyInstance();
    LocalizedString::purge();
    vavir::jni::Helper::initialize(java_->env());
    gameUtils::InetUtils::getInstance()->reset();
    managers::EventManager::destroyInstance();
    managers::RateManager::destroyInstance();
    auto scripted = std::make_unique<ScriptedPlayer>();
    // The bare pointer is taken before the move empties `scripted`. It stays usable until TearDown
    // installs null, which is why `player` is cleared there as well.
    player = scripted.get();
    managers::PlayerState::install(std::move(scripted));
}

void ServicesFixture::TearDown() {
    managers::EventManager::destroyInstance();
    managers::RateManager::destroyInstance();
    RatePrompt::setListener(nullptr);
    managers::PlayerState::install(nullptr);
    player = nullptr;
    gameUtils::InetUtils::getInstance()->reset();
    engine::UserDefault::destroyInstance();
    java_.reset();
    assets_.reset();
    EngineFixture::TearDown();
}

std::vector<std::vector<std::string>> ServicesFixture::calls(const std::string& className,
                                                             const std::string& method) {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : java_->cls(className).getCalls(method))
        out.push_back(call.args);
    return out;
}

std::vector<std::string> ServicesFixture::methods(const std::string& className) {
    std::vector<std::string> out;
    for (const auto& call : java_->cls(className).getCalls())
        out.push_back(call.method);
    return out;
}

void ServicesFixture::deliver() {
    step();
}

}  // namespace moxiban::testing
