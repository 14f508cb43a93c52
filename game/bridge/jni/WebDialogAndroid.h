#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "game/bridge/jni/RequestCodes.h"

namespace vavir::jni {

// Web dialogs through the host web-dialog class. Each dialog takes a code; its callback waits under that
// code until the host answers through `Java_com_vavir_facebook_WebDialog_nativeCompleteAppRequest`.
class WebDialogAndroid {
public:
    using Callback = std::function<void(int error, const engine::ValueMap& result)>;

    // Shows the named dialog with the parameters; when the host cannot be reached the callback runs at
    // once with error -1. Answers the request code.
    static int32_t show(const std::string& name, const engine::ValueMap& params, const Callback& callback);
    static int32_t showInvite(const std::string& name, const engine::ValueMap& params,
                              const Callback& callback);
    // Runs, once, the callback waiting under the code with {"request": code}; an unknown code changes
    // nothing.
    static void complete(int64_t code, int error);

    static RequestCodes<Callback>& codes();
};

}  // namespace vavir::jni
