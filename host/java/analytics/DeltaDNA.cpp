#include "host/java/StandIns.h"

namespace host::java {

// Analytics (records).
void defineDeltaDNA(jvm::World& world) {
    defineRecordingClass(
        world, "com/deltadna/DeltaDNA",
        {
            {"load", "(Ljava/lang/String;Ljava/lang/String;IIIIII)V"},
            {"triggerGameStartedEvent", "(IIIIII)V"},
            {"triggerMissionStart", "(Ljava/lang/String;ZIIIIIIII)V"},
            {"triggerMissionFailed", "(Ljava/lang/String;ZLjava/lang/String;IIIIIIIIIIII)V"},
            {"triggerMissionAbandon", "(Ljava/lang/String;ZLjava/lang/String;IIIIIIIIIII)V"},
            {"triggerMissionComplete", "(Ljava/lang/String;ZIIIIIIIIIIII)V"},
            {"triggerOptions", "(Ljava/lang/String;Ljava/lang/String;)V"},
            {"triggerTransaction",
             "(Ljava/lang/String;ILjava/lang/String;ILjava/lang/String;Ljava/lang/String;Ljava/lang/"
             "String;IIILjava/lang/String;)V"},
            {"triggerAchievement", "(Ljava/lang/String;Ljava/lang/String;IIIIII)V"},
            {"triggerShopEntered", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;III)V"},
            {"triggerInviteSent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
            {"triggerInviteReceived", "(Ljava/lang/String;Ljava/lang/String;)V"},
            {"triggerSocial", "(Ljava/lang/String;)V"},
            {"triggerLifeRequest", "(IIIIIII)V"},
            {"triggerRoadblockRequest", "(IIIIIII)V"},
            {"triggerLifeReceived", "(IIIIIILjava/lang/String;)V"},
            {"triggerRoadblockReceived", "(IIIIIILjava/lang/String;)V"},
            {"triggerAttribution",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
             "String;Ljava/lang/String;I)V"},
            {"triggerSimpleEvent", "(Ljava/lang/String;)V"},
        });
}

}  // namespace host::java
