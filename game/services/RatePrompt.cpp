/*
 * Links the Java rating prompt with a single native listener. `init` and `show` call out to Java;
 * the player's answer arrives later through the native entry points, which pass through `tell` to
 * whichever listener is registered at that moment. The listener should therefore be set before the
 * prompt is shown.
 */
#include "game/services/RatePrompt.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "game/bridge/jni/Helper.h"
#include "game/bridge/jni/HostClasses.h"
#include "game/utils/JavaCallHelpers.h"

namespace {

// A function-local static starts as null on first use, whatever order the files initialise in.
RatePromptListener*& listener() {
    static RatePromptListener* current = nullptr;
    return current;
}

// Runs an answer of the prompt on its listener, if one is set.
template <typename F>
void tell(const char* entryPoint, F&& answer) {
    vavir::jni::Helper::runEntryPoint(entryPoint, [&] {
        // Read when the answer arrives, not when the prompt was shown, so a listener removed in
        // between is not called.
        if (RatePromptListener* current = listener()) {
            answer(*current);
        } else {
            engine::log("%s: nobody listens to the rating prompt", entryPoint);
        }
    });
}

}  // namespace

void RatePrompt::setListener(RatePromptListener* current) {
    // There is one slot: a new listener replaces the former one without telling it.
    listener() = current;
}

RatePromptListener* RatePrompt::getListener() {
    return listener();
}

void RatePrompt::init() {
    JavaCallHelpers::callVoid("init", vavir::jni::hostclass::kRatePrompt);
}

void RatePrompt::show(bool force) {
    JavaCallHelpers::callVoid("show", vavir::jni::hostclass::kRatePrompt, force);
}

extern "C" JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(RatePrompt, nativeOnDisplayAlert)(JNIEnv*, jclass) {
    tell("RatePrompt.nativeOnDisplayAlert", [](RatePromptListener& l) { l.onDisplayAlert(); });
}

extern "C" JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(RatePrompt, nativeOnDeclineToRate)(JNIEnv*, jclass) {
    tell("RatePrompt.nativeOnDeclineToRate", [](RatePromptListener& l) { l.onDeclineToRate(); });
}

extern "C" JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(RatePrompt, nativeOnRate)(JNIEnv*, jclass) {
    tell("RatePrompt.nativeOnRate", [](RatePromptListener& l) { l.onRate(); });
}

extern "C" JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(RatePrompt, nativeOnRemindLater)(JNIEnv*, jclass) {
    tell("RatePrompt.nativeOnRemindLater", [](RatePromptListener& l) { l.onRemindLater(); });
}
