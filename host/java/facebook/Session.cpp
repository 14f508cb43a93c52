#include "host/java/StandIns.h"

namespace host::java {

// The social-network session (records; the scripted session states come with the social layer).
void defineSession(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/Session",
                         {
                             {"start", "()V"},
                             {"open", "(Z[Ljava/lang/String;II)V"},
                             {"openAuto", "(Z[Ljava/lang/String;II)V"},
                             {"close", "()V"},
                             {"requestReadPermissions", "([Ljava/lang/String;)V"},
                             {"requestPublishPermissions", "([Ljava/lang/String;)V"},
                         });
}

}  // namespace host::java
