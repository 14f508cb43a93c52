#include "host/java/StandIns.h"

namespace host::java {

// Graph requests (records; the graph service comes with the social layer). The answer comes back
// through the game's `nativeCallback`.
void defineRequest(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/Request",
                         {
                             {"request", "(JLjava/lang/String;Landroid/os/Bundle;I)V"},
                         })
        .declareNative("nativeCallback", "(JILjava/lang/String;Ljava/lang/String;)V");
}

}  // namespace host::java
