/*
 * Records the game's analytics events and can play the service's part by sending an engagement
 * back. All the events but one are bare recording methods; a failed mission also triggers `engage`
 * when an answer has been set. The answer reaches the game through the native method declared on
 * the same class.
 */
#include "host/java/analytics/DeltaDNA.h"

#include "host/java/StandIns.h"

namespace host::java {

DeltaDNA::DeltaDNA(jvm::World& world) : world_(world) {
    jvm::Class& cls = defineRecordingClass(
        world, kClassName,
        {
            {"load", "(Ljava/lang/String;Ljava/lang/String;IIIIII)V"},
            {"triggerGameStartedEvent", "(IIIIII)V"},
            {"triggerMissionStart", "(Ljava/lang/String;ZIIIIIIII)V"},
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
    // Added apart from the list because it needs a body. The answer is looked up at each call, so
    // one set after construction still counts; without one, nothing is sent back.
    cls.addStaticMethod("triggerMissionFailed", "(Ljava/lang/String;ZLjava/lang/String;IIIIIIIIIIII)V",
                        [this](jvm::Call&) {
                            if (failureAnswer_) engage(*failureAnswer_);
                        });
    // The text and three integers of this signature must match, in order, the arguments `engage`
    // passes.
    cls.declareNative(kEngageEntryPoint, "(Ljava/lang/String;III)V");
}

void DeltaDNA::engage(const Engagement& answer) {
    // The answer is captured by value because the delivery runs after this call has returned, when
    // the caller's object may be gone. `this` is captured as a pointer, so the client must still
    // exist by then.
    world_.deliverLater([this, answer] {
        world_.callNative(kClassName, kEngageEntryPoint, answer.text, answer.boosterCount, answer.second,
                          answer.third);
    });
}

}  // namespace host::java
