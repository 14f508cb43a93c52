/*
 * Registers the four static event methods of the Java class as recording stubs; no native callback
 * is declared, so nothing here reports back to the game.
 */
#include "host/java/StandIns.h"

namespace host::java {

// Social app events (records).
void defineEventsAndroid(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/EventsAndroid",
                         {
                             {"achievedLevel", "(I)V"},
                             {"completedTutorial", "(I)V"},
                             {"customEvent", "(Ljava/lang/String;)V"},
                             {"purchaseCompleted", "(ILjava/lang/String;Ljava/lang/String;)V"},
                         });
}

}  // namespace host::java
