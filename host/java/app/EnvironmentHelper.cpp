/*
 * Declares the game's production query as a native and calls it anew on each request, caching
 * nothing; the check for a registered native comes first, so its absence reads as not production.
 */
#include "host/java/app/EnvironmentHelper.h"

#include "host/java/app/HostPackage.h"

namespace host::java {

std::string EnvironmentHelper::className() {
    return hostClassName("EnvironmentHelper");
}

EnvironmentHelper::EnvironmentHelper(jvm::World& world) : world_(world) {
    world.defineClass(className()).declareNative(kProductionEntryPoint, "()Z");
}

bool EnvironmentHelper::isProductionBuild() {
    if (!world_.hasNative(className(), kProductionEntryPoint)) return false;
    return world_.callNative<jboolean>(className(), kProductionEntryPoint) != JNI_FALSE;
}

}  // namespace host::java
