/*
 * Answers `showVideo` with a later native call, never from inside it; `watches_` is read when the
 * video is requested.
 */
#include "host/java/ads/ADColony.h"

namespace host::java {

ADColony::ADColony(jvm::World& world) : world_(world) {
    world.defineClass(kClassName).addStaticMethod("showVideo", "()V", [this](jvm::Call&) {
        if (!watches_) return;
        world_.deliverLater([this] { world_.callNative(kEventsClassName, kDoneEntryPoint); });
    });
    world.defineClass(kEventsClassName).declareNative(kDoneEntryPoint, "()V");
}

}  // namespace host::java
