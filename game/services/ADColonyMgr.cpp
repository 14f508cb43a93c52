/*
 * Starts a rewarded video by a static Java call, and hands the Java side's report of its end to
 * EventManager::videoDone.
 */
#include "game/services/ADColonyMgr.h"

#include "engine/platform/JniHelper.h"
#include "game/bridge/jni/Helper.h"
#include "game/services/EventManager.h"

using vavir::jni::Helper;

void ADColonyMgr::showVideo() {
    Helper::callStaticVoid(Helper::classes.adColony, Helper::adColony.showVideo);
}

bool ADColonyMgr::isReachable() {
    // The call needs all three: a JNI environment, the class and the method handle.
    return engine::JniHelper::getEnv() != nullptr && Helper::classes.adColony != nullptr &&
           Helper::adColony.showVideo != nullptr;
}

extern "C" JNIEXPORT void JNICALL Java_com_adcolony_ADColonyEvents_videoADColonyDone(JNIEnv*, jclass) {
    Helper::runEntryPoint("ADColonyEvents.videoADColonyDone",
                          [] { managers::EventManager::getInstance()->videoDone(); });
}
