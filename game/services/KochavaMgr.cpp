/*
 * Carries purchase reports out to the Java attribution client and brings its findings back. `send`
 * goes out through a static Java call, while the native entry point converts the Java strings and
 * hands them with the number to the event manager, so nothing is stored here.
 */
#include "game/services/KochavaMgr.h"

#include "game/bridge/jni/Helper.h"
#include "game/services/EventManager.h"

void KochavaMgr::send(const std::string& name, const std::string& price) {
    using vavir::jni::Helper;
    Helper::callStaticVoid(Helper::classes.kochava, Helper::kochava.send, name, price);
}

// The attribution of this install, as the attribution service reports it.
extern "C" JNIEXPORT void JNICALL Java_com_kochava_KChava_nativeProcessMsg(JNIEnv* env, jclass, jstring t1,
                                                                           jstring t2, jstring t3, jstring t4,
                                                                           jstring t5, jstring t6,
                                                                           jint value) {
    vavir::jni::Helper::runEntryPoint("KChava.nativeProcessMsg", [&] {
        using vavir::jni::Helper;
        // A braced list is evaluated left to right, so the texts are converted and stored in the
        // order t1 to t6; swapping two of them would still compile.
        managers::EventManager::getInstance()->triggerAttribution(
            {Helper::jString2String(env, t1), Helper::jString2String(env, t2),
             Helper::jString2String(env, t3), Helper::jString2String(env, t4),
             Helper::jString2String(env, t5), Helper::jString2String(env, t6)},
            value);
    });
}
