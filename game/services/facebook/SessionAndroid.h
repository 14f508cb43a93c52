#pragma once

#include <string>
#include <vector>

#include "game/services/facebook/SessionImpl.h"

namespace vavir::jni {

// The session's requests as calls on the Java session class "com/vavir/facebook/Session", each looked
// up at the call. The class answers through `nativeInit` and `nativeUpdateState`.
class SessionAndroid : public facebook::SessionImpl {
public:
    static constexpr const char* kClass = "com/vavir/facebook/Session";

    // `start` "()V": the Java side answers with `nativeInit` before it returns.
    static void start();

    void open(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
              int behaviour) override;
    void openAuto(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
                  int behaviour) override;
    void close() override;
    void requestReadPermissions(const std::vector<std::string>& permissions) override;
    void requestPublishPermissions(const std::vector<std::string>& permissions) override;
};

}  // namespace vavir::jni
