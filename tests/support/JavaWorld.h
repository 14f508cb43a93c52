#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>

#include "host/java/HostSettings.h"
#include "host/jvm/World.h"
#include "support/TempDir.h"

namespace moxiban::testing {

// A fresh Java world with the game's classes, installed as the process's VM, over a temporary writable
// folder that is also the engine's. The device clock and tick counter are fixed. Undone when it goes.
class JavaWorld {
public:
    // `configure` may change the settings before the classes are installed.
    explicit JavaWorld(const std::function<void(host::java::HostSettings&)>& configure = {});
    ~JavaWorld();
    JavaWorld(const JavaWorld&) = delete;
    JavaWorld& operator=(const JavaWorld&) = delete;

    static constexpr jlong kTimeStamp = 1700000000;
    static constexpr jlong kTickCount = 5000;

    host::jvm::World& world() { return *world_; }
    JNIEnv* env() { return world_->getEnv(); }
    const std::string& writablePath() const { return dir_.path(); }
    const host::java::HostSettings& settings() const { return settings_; }
    host::jvm::Class& cls(const std::string& name) { return world_->getClass(name); }
    // The C++ state of a host class (aborts when the world has none).
    template <typename T>
    T& get() {
        T* service = world_->find<T>();
        if (!service) host::jvm::fatal("moxiban::testing::JavaWorld", "no such host class state");
        return *service;
    }

private:
    TempDir dir_;
    host::java::HostSettings settings_;
    std::unique_ptr<host::jvm::World> world_;
};

}  // namespace moxiban::testing
