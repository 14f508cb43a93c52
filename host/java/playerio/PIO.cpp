#include "host/java/StandIns.h"

namespace host::java {

// The backend client (records; the backend model comes with the backend session).
void definePlayerIO(jvm::World& world) {
    defineRecordingClass(world, "com/playerio/PIO",
                         {
                             {"start", "(Ljava/lang/String;Ljava/lang/String;)V"},
                             {"sendSyncLevels", "(Ljava/lang/String;)V"},
                             {"sendSyncBoosters", "(Ljava/lang/String;)V"},
                             {"sendSyncPowers", "(Ljava/lang/String;)V"},
                             {"sendSyncRBFriends", "(Ljava/lang/String;)V"},
                             {"sendSyncMessages", "(Ljava/lang/String;)V"},
                             {"sendSyncMagicFood", "(Ljava/lang/String;)V"},
                             {"sendSyncLifes", "(I)V"},
                             {"sendSyncRoadblock", "(I)V"},
                             {"sendGetFriendData", "(Ljava/lang/String;)V"},
                             {"sendSyncSpender", "(ZI)V"},
                             {"sendSyncWhats", "(ZI)V"},
                             {"sendSyncStory", "(ZI)V"},
                             {"sendSyncVideoBooster", "(ZI)V"},
                             {"sendSyncBoosterIntro", "(ZII)V"},
                             {"sendNotification", "(Ljava/lang/String;Ljava/lang/String;)V"},
                             {"sendClearData", "()V"},
                             {"disconnect", "()V"},
                             {"buyUsingPlayerIO", "(Ljava/lang/String;)V"},
                             {"initResourceDownload", "(Ljava/lang/String;)V"},
                             {"writeError", "(Ljava/lang/String;)V"},
                             {"getMinSpace", "()I"},
                         });
}

}  // namespace host::java
