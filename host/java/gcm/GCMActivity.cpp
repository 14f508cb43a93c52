/*
 * Keeps the latest refill notice scheduled by the game and fetches notice texts by calling
 * straight into the game's native method.
 */
#include "host/java/gcm/GCMActivity.h"

namespace host::java {

GCMActivity::GCMActivity(jvm::World& world) : world_(world) {
    jvm::Class& cls = world.defineClass(kClassName);
    cls.addStaticMethod("scheduleRefillLives", "(Ljava/lang/String;I)V", [this](jvm::Call& call) {
        scheduled_ = Notice{call.stringArg(0).value_or(""), call.intArg(1)};
    });
    cls.declareNative(kTextEntryPoint, "(Ljava/lang/String;)Ljava/lang/String;");
}

std::string GCMActivity::textFor(const std::string& key) {
    // Tested first so that an unregistered native gives "" instead of being called.
    if (!world_.hasNative(kClassName, kTextEntryPoint)) return "";
    return jvm::World::stringValue(world_.callNative<jstring>(kClassName, kTextEntryPoint, key)).value_or("");
}

}  // namespace host::java
