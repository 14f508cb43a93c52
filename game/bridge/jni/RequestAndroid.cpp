/*
 * Sends graph requests to the host's request class and routes each answer, by its numeric code,
 * back to the callback registered for it, with the JSON text turned into a graph object on the
 * way.
 */
#include "game/bridge/jni/RequestAndroid.h"

#include "engine/base/Log.h"
#include "game/bridge/jni/Helper.h"
#include "game/bridge/values/JsonUtils.h"

namespace vavir::jni {

RequestCodes<RequestAndroid::Callback>& RequestAndroid::codes() {
    static RequestCodes<Callback> registry;
    return registry;
}

int32_t RequestAndroid::request(const std::string& graphPath, const engine::ValueMap& params, int method,
                                const Callback& callback) {
    // Registered before the host call, so an answer arriving during that call already finds its
    // callback.
    int32_t code = codes().add(callback);
    if (!Helper::callStaticVoid(Helper::classes.request, Helper::request.request, static_cast<jlong>(code),
                                graphPath, params, method)) {
        // The callback runs here before the caller has received the code.
        complete(code, -1, "");
    }
    return code;
}

void RequestAndroid::complete(int64_t code, int error, const std::string& json) {
    std::optional<Callback> callback = codes().take(code);
    if (!callback) return;
    bool ok = false;
    // Text that does not parse, such as the "" of the failure path, gives the empty value, so the
    // callback still gets an object, one without properties.
    engine::Value result = utils::JsonUtils::parse(json, ok);
    (*callback)(error, facebook::GraphObject::create(result));
}

}  // namespace vavir::jni

extern "C" JNIEXPORT void JNICALL Java_com_vavir_facebook_Request_nativeCallback(JNIEnv* env, jclass,
                                                                                 jlong code, jint error,
                                                                                 jstring, jstring json) {
    vavir::jni::Helper::runEntryPoint("Request.nativeCallback", [&] {
        vavir::jni::RequestAndroid::complete(code, error, vavir::jni::Helper::jString2String(env, json));
    });
}
