#include "host/java/StandIns.h"

namespace host::java {

// Install attribution (records).
void defineKochava(jvm::World& world) {
    defineRecordingClass(world, "com/kochava/KChava",
                         {
                             {"send", "(Ljava/lang/String;Ljava/lang/String;)V"},
                         });
}

}  // namespace host::java
