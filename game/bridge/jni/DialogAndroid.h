#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "game/bridge/jni/RequestCodes.h"
#include "game/bridge/values/GraphObject.h"

namespace vavir::jni {

// Share dialogs through the host dialog class. Each presentation takes a code; its callback waits under
// that code until the host answers through `Java_com_vavir_facebook_Dialog_nativeCompleteDialog`.
class DialogAndroid {
public:
    using Callback = std::function<void(facebook::GraphObject* result, int error)>;

    static bool canPresentShareDialog();
    static bool canPresentShareOpenGraphActionDialog();
    // When the host cannot be reached the callback runs at once with error -1. Answer the request code.
    static int32_t presentShareDialog(const engine::ValueMap& params, const Callback& callback);
    static int32_t presentShareOpenGraphActionDialog(const engine::ValueMap& params,
                                                     const Callback& callback);
    // Runs, once, the callback waiting under the code with {"didCancel", "completionGesture", "postId"};
    // an unknown code changes nothing.
    static void complete(int64_t code, bool didCancel, const std::string& completionGesture,
                         const std::string& postId, int error);

    static RequestCodes<Callback>& codes();
};

}  // namespace vavir::jni
