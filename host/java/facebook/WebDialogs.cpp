/*
 * Scripts the web and share dialogs. A show call settles its outcome at once from the current
 * settings and schedules one completion that carries the caller's code back. Settings changed
 * afterwards therefore affect only later dialogs.
 */
#include "host/java/facebook/WebDialogs.h"

#include "host/java/android/Bundle.h"

namespace host::java {

WebDialogs::WebDialogs(jvm::World& world) : world_(world) {
    jvm::Class& cls = world.defineClass(kClass);
    cls.declareNative("nativeCompleteAppRequest", "(JILjava/lang/String;Ljava/lang/String;)V");
    // Both methods share a signature and a handler; the captured `invite` tells them apart in the
    // log.
    for (bool invite : {false, true}) {
        cls.addStaticMethod(
            invite ? "showInvite" : "show", "(JLjava/lang/String;Landroid/os/Bundle;)V",
            [this, invite](jvm::Call& call) {
                Shown dialog{call.longArg(0), invite, call.stringArg(1).value_or(""),
                             call.objectArgAs<BundleObject>(2)};
                shown_.push_back(dialog);
                const int error = outcome_;
                // Only successes use up a number: outcomes 0, 1, 0 give "req1", "" and "req2".
                const std::string requestId = error == 0 ? "req" + std::to_string(++requests_) : "";
                // A null bundle and a bundle without "to" both report empty recipients.
                const std::string to = dialog.params ? dialog.params->getString("to").value_or("") : "";
                world_.deliverLater([this, code = dialog.code, error, requestId, to] {
                    world_.callNative(kClass, "nativeCompleteAppRequest", code, error, requestId, to);
                });
            });
    }
}

ShareDialogs::ShareDialogs(jvm::World& world) : world_(world) {
    jvm::Class& cls = world.defineClass(kClass);
    cls.declareNative("nativeCompleteDialog", "(JZLjava/lang/String;Ljava/lang/String;I)V");
    cls.addStaticMethod("canPresentShareDialog", "()Z",
                        [this](jvm::Call& call) { call.returnBool(canPresent_); });
    // The two methods share one post counter, so ids run on across them.
    for (const char* method : {"presentShareDialog", "presentShareOpenGraphActionDialog"}) {
        cls.addStaticMethod(method, "(JLandroid/os/Bundle;)V", [this](jvm::Call& call) {
            const jlong code = call.longArg(0);
            const bool cancelled = cancels_;
            const std::string postId = cancelled ? "" : "post" + std::to_string(++posts_);
            world_.deliverLater([this, code, cancelled, postId] {
                // The error is 0 even for a cancel, which shows in the flag, the "cancel" text and
                // the empty post id.
                world_.callNative(kClass, "nativeCompleteDialog", code, cancelled,
                                  cancelled ? "cancel" : "post", postId, 0);
            });
        });
    }
}

}  // namespace host::java
