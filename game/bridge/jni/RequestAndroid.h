#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "game/bridge/jni/RequestCodes.h"
#include "game/bridge/values/GraphObject.h"

namespace vavir::jni {

// Graph requests through the host request class. Each request takes a code; its callback waits under
// that code until the host answers through `Java_com_vavir_facebook_Request_nativeCallback`.
class RequestAndroid {
public:
    using Callback = std::function<void(int error, facebook::GraphObject* result)>;

    // Asks the host for the graph path with the parameters and the method (0 GET, 1 POST, 2 DELETE).
    // When the host cannot be reached the callback runs at once with error -1 and an empty result, since
    // no answer will come. Answers the request code.
    static int32_t request(const std::string& graphPath, const engine::ValueMap& params, int method,
                           const Callback& callback);
    // Runs, once, the callback waiting under the code with the JSON answer parsed; an unknown code
    // changes nothing.
    static void complete(int64_t code, int error, const std::string& json);

    static RequestCodes<Callback>& codes();
};

}  // namespace vavir::jni
