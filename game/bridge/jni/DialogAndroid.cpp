/*
 * Opens share dialogs in the host and brings each answer back to the callback of the call that
 * asked. A presentation stores its callback in one shared registry and sends the code to Java; the
 * exported entry point at the end later hands that code back. A failed call goes through the same
 * completion, so callers handle one kind of result.
 */
#include "game/bridge/jni/DialogAndroid.h"

#include "engine/base/Log.h"
#include "game/bridge/jni/Helper.h"

namespace vavir::jni {
namespace {

// The callback is registered first, because the code travels with the call and an answer given
// during the call must already find it. When the call fails, the callback has run before this
// returns the code.
int32_t present(jmethodID method, const engine::ValueMap& params, const DialogAndroid::Callback& callback) {
    int32_t code = DialogAndroid::codes().add(callback);
    // The cast matters: the host methods take a J, and a plain int would cross as a 32-bit jint.
    if (!Helper::callStaticVoid(Helper::classes.dialog, method, static_cast<jlong>(code), params)) {
        DialogAndroid::complete(code, false, "", "", -1);
    }
    return code;
}

}  // namespace

RequestCodes<DialogAndroid::Callback>& DialogAndroid::codes() {
    static RequestCodes<Callback> registry;
    return registry;
}

bool DialogAndroid::canPresentShareDialog() {
    return Helper::callStatic<bool>(Helper::classes.dialog, Helper::dialog.canPresentShareDialog)
        .value_or(false);
}

bool DialogAndroid::canPresentShareOpenGraphActionDialog() {
    return Helper::callStatic<bool>(Helper::classes.dialog,
                                    Helper::dialog.canPresentShareOpenGraphActionDialog)
        .value_or(false);
}

int32_t DialogAndroid::presentShareDialog(const engine::ValueMap& params, const Callback& callback) {
    return present(Helper::dialog.presentShareDialog, params, callback);
}

int32_t DialogAndroid::presentShareOpenGraphActionDialog(const engine::ValueMap& params,
                                                         const Callback& callback) {
    return present(Helper::dialog.presentShareOpenGraphActionDialog, params, callback);
}

void DialogAndroid::complete(int64_t code, bool didCancel, const std::string& completionGesture,
                             const std::string& postId, int error) {
    // Taking the callback out of the registry makes a second answer with the same code end at the
    // next line.
    std::optional<Callback> callback = codes().take(code);
    if (!callback) return;
    engine::ValueMap result{{"didCancel", engine::Value(didCancel)},
                            {"completionGesture", engine::Value(completionGesture)},
                            {"postId", engine::Value(postId)}};
    (*callback)(facebook::GraphObject::create(engine::Value(std::move(result))), error);
}

}  // namespace vavir::jni

// Java finds this function by its exported name, so package, class and method there must change
// together with it.
extern "C" JNIEXPORT void JNICALL
Java_com_vavir_facebook_Dialog_nativeCompleteDialog(JNIEnv* env, jclass, jlong code, jboolean didCancel,
                                                    jstring completionGesture, jstring postId, jint error) {
    vavir::jni::Helper::runEntryPoint("Dialog.nativeCompleteDialog", [&] {
        vavir::jni::DialogAndroid::complete(code, didCancel != JNI_FALSE,
                                            vavir::jni::Helper::jString2String(env, completionGesture),
                                            vavir::jni::Helper::jString2String(env, postId), error);
    });
}
