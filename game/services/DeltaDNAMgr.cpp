/*
 * Takes the analytics client's answer from Java and dispatches it inside the game as a custom
 * event.
 */
#include "game/services/DeltaDNAMgr.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/services/EventManager.h"

// The analytics service's answer to the game's events: what the player is offered.
extern "C" JNIEXPORT void JNICALL Java_com_deltadna_DeltaDNA_sendEngageResponse(JNIEnv* env, jclass,
                                                                                jstring text, jint boosters,
                                                                                jint second, jint third) {
    vavir::jni::Helper::runEntryPoint("DeltaDNA.sendEngageResponse", [&] {
        // Lives on the stack while the event carries only its address, so a listener must copy
        // what it wants to keep.
        managers::EngageResponse response{vavir::jni::Helper::jString2String(env, text), boosters, second,
                                          third};
        // Asking EventManager for the event's name also creates it if needed, so its listener
        // exists before the dispatch.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            managers::EventManager::getInstance()->onEngageMissionFailed, &response);
    });
}
