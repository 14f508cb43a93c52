#include "host/java/StandIns.h"

namespace host::java {

// Graph requests (records; the graph service comes with the social layer).
void defineRequest(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/Request",
                         {
                             {"request", "(JLjava/lang/String;Landroid/os/Bundle;I)V"},
                         });
}

}  // namespace host::java
