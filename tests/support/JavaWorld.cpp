/*
 * Builds a Java world over a temporary folder, pins its device clock, then installs it;
 * destruction empties the main-thread queue before the world goes.
 */
#include "support/JavaWorld.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "host/java/GameClasses.h"
#include "host/java/app/DeviceHelper.h"

namespace moxiban::testing {

JavaWorld::JavaWorld(const std::function<void(host::java::HostSettings&)>& configure) {
    engine::MainThreadQueue::getInstance().clear();
    engine::FileUtils::getInstance()->setWritablePath(dir_.path());
    settings_.writablePath = dir_.path();
    // Runs after the default path is set, so it can replace it; the engine's own writable path
    // stays at the temporary folder.
    if (configure) configure(settings_);
    world_ = std::make_unique<host::jvm::World>();
    host::java::installGameClasses(*world_, settings_);
    auto& device = get<host::java::DeviceHelper>();
    device.setTimeStamp(kTimeStamp);
    device.setTickCount(kTickCount);
    world_->install();
}

JavaWorld::~JavaWorld() {
    engine::MainThreadQueue::getInstance().clear();
    world_.reset();
    engine::FileUtils::getInstance()->setWritablePath("");
}

}  // namespace moxiban::testing
