#include "host/java/gcm/GCMActivity.h"

namespace host::java {

GCMActivity::GCMActivity(jvm::World& world) : world_(world) {
    world.defineClass(kClassName)
        .addStaticMethod("scheduleRefillLives", "(Ljava/lang/String;I)V", [this](jvm::Call& call) {
            scheduled_ = Notice{call.stringArg(0).value_or(""), call.intArg(1)};
        });
}

std::string GCMActivity::textFor(const std::string& key) {
    if (!world_.hasNative(kClassName, kTextEntryPoint)) return "";
    return jvm::World::stringValue(world_.callNative<jstring>(kClassName, kTextEntryPoint, key)).value_or("");
}

}  // namespace host::java
