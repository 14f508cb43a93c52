/*
 * Joins the native session to its Java class in both directions. Outgoing requests pass through
 * `callSession`, which finds the static Java method by name and signature and calls it. Incoming
 * reports enter through the two exported functions, which convert the Java strings and arrays and
 * update the active session. The init has to arrive before a state report, or the report is
 * dropped.
 */
#include "game/services/facebook/SessionAndroid.h"

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "game/bridge/jni/Helper.h"
#include "game/services/facebook/Session.h"

namespace vavir::jni {
namespace {

constexpr const char* kOpenSignature = "(Z[Ljava/lang/String;II)V";
constexpr const char* kPermissionsSignature = "([Ljava/lang/String;)V";

// Looks the session method up now and calls it; a missing class or method is logged by the look-up.
template <typename... A>
void callSession(const char* method, const char* signature, const A&... args) {
    engine::JniMethodInfo info;
    // The request is dropped when the look-up fails, and the caller gets no sign of it.
    if (!engine::JniHelper::getStaticMethodInfo(info, SessionAndroid::kClass, method, signature)) return;
    Helper::callStaticVoid(info.classID, info.methodID, args...);
    // The class is a local reference, and native code that runs long before returning to Java
    // would pile these up, so it is released after each call.
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

// `nativeInit` runs inside this call, so the active session can be used once it returns.
void SessionAndroid::start() {
    callSession("start", "()V");
}

void SessionAndroid::open(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
                          int behaviour) {
    callSession("open", kOpenSignature, allowLoginUI, permissions, audience, behaviour);
}

void SessionAndroid::openAuto(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
                              int behaviour) {
    callSession("openAuto", kOpenSignature, allowLoginUI, permissions, audience, behaviour);
}

void SessionAndroid::close() {
    callSession("close", "()V");
}

void SessionAndroid::requestReadPermissions(const std::vector<std::string>& permissions) {
    callSession("requestReadPermissions", kPermissionsSignature, permissions);
}

void SessionAndroid::requestPublishPermissions(const std::vector<std::string>& permissions) {
    callSession("requestPublishPermissions", kPermissionsSignature, permissions);
}

}  // namespace vavir::jni

// JNI finds the function by this name, built from the Java package, class and method, so renaming
// either side alone breaks the link.
extern "C" JNIEXPORT void JNICALL Java_com_vavir_facebook_Session_nativeInit(JNIEnv* env, jclass, jint state,
                                                                             jstring appId,
                                                                             jobjectArray permissions) {
    using vavir::jni::Helper;
    Helper::runEntryPoint("Session.nativeInit", [&] {
        // Comes before the conversions below, which go through the same helper.
        Helper::initialize(env);
        vavir::facebook::Session::initActiveSession(state, Helper::jString2String(env, appId),
                                                    Helper::jStringArray2StringList(env, permissions));
    });
}

extern "C" JNIEXPORT void JNICALL
Java_com_vavir_facebook_Session_nativeUpdateState(JNIEnv* env, jclass, jint state, jobjectArray permissions) {
    using vavir::jni::Helper;
    Helper::runEntryPoint("Session.nativeUpdateState", [&] {
        auto* session = vavir::facebook::Session::getActiveSession();
        if (!session) {
            // A report before the init has no session to update.
            engine::log("Session.nativeUpdateState: no active session");
            return;
        }
        // This route carries no error object, so the status callback gets null and has to go by
        // the state, also for a failed login.
        session->updateState(state, Helper::jStringArray2StringList(env, permissions), nullptr);
    });
}
