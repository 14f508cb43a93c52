/*
 * Opens the host's web dialogs and reports their completion: both kinds register a callback under
 * a code and call their host method, and the host's answer, or a failed call, takes that callback
 * out and runs it.
 */
#include "game/bridge/jni/WebDialogAndroid.h"

#include "engine/base/Log.h"
#include "game/bridge/jni/Helper.h"

namespace vavir::jni {
namespace {

int32_t present(jmethodID method, const std::string& name, const engine::ValueMap& params,
                const WebDialogAndroid::Callback& callback) {
    // The code must exist before the call, since the host receives it as its first argument and
    // answers with it.
    int32_t code = WebDialogAndroid::codes().add(callback);
    if (!Helper::callStaticVoid(Helper::classes.webDialog, method, static_cast<jlong>(code), name, params)) {
        WebDialogAndroid::complete(code, -1);
    }
    return code;
}

}  // namespace

RequestCodes<WebDialogAndroid::Callback>& WebDialogAndroid::codes() {
    static RequestCodes<Callback> registry;
    return registry;
}

int32_t WebDialogAndroid::show(const std::string& name, const engine::ValueMap& params,
                               const Callback& callback) {
    return present(Helper::webDialog.show, name, params, callback);
}

int32_t WebDialogAndroid::showInvite(const std::string& name, const engine::ValueMap& params,
                                     const Callback& callback) {
    return present(Helper::webDialog.showInvite, name, params, callback);
}

void WebDialogAndroid::complete(int64_t code, int error) {
    // The entry is removed before the callback runs, so a second answer for the same code finds
    // nothing. Codes outside 32 bits find nothing either, so the cast to int below loses no
    // digits: code 7 reports {"request": 7}.
    std::optional<Callback> callback = codes().take(code);
    if (!callback) return;
    (*callback)(error, engine::ValueMap{{"request", engine::Value(static_cast<int>(code))}});
}

}  // namespace vavir::jni

extern "C" JNIEXPORT void JNICALL Java_com_vavir_facebook_WebDialog_nativeCompleteAppRequest(
    JNIEnv*, jclass, jlong code, jint error, jstring, jstring) {
    vavir::jni::Helper::runEntryPoint("WebDialog.nativeCompleteAppRequest",
                                      [&] { vavir::jni::WebDialogAndroid::complete(code, error); });
}
