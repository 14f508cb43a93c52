/*
 * Registers one recording stub, `send`, which takes seven strings and returns nothing; no native
 * callback is declared for it.
 */
#include "host/java/StandIns.h"

namespace host::java {

// Open-graph stories (records).
void defineOpenGraphAndroid(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/OpenGraphAndroid",
                         {
                             {"send",
                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                              "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
                         });
}

}  // namespace host::java
