#include "host/java/StandIns.h"

namespace host::java {

// Rewarded video (records).
void defineAdColony(jvm::World& world) {
    defineRecordingClass(world, "com/adcolony/ADColony",
                         {
                             {"showVideo", "()V"},
                         });
}

}  // namespace host::java
