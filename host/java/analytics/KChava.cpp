/*
 * Defines the Java class with its recorded `send` and its native entry point, and queues scripted
 * attributions for that native.
 */
#include "host/java/analytics/KChava.h"

#include "host/java/StandIns.h"

namespace host::java {

KChava::KChava(jvm::World& world) : world_(world) {
    defineRecordingClass(world, kClassName, {{"send", "(Ljava/lang/String;Ljava/lang/String;)V"}})
        .declareNative(kAttributionEntryPoint,
                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                       "String;Ljava/lang/String;I)V");
}

void KChava::reportAttribution(const std::array<std::string, 6>& texts, int value) {
    // The texts and value are captured by copy because the call runs after this method has
    // returned; `this` is captured too, so the client must outlive the queued call.
    world_.deliverLater([this, texts, value] {
        world_.callNative(kClassName, kAttributionEntryPoint, texts[0], texts[1], texts[2], texts[3],
                          texts[4], texts[5], value);
    });
}

}  // namespace host::java
