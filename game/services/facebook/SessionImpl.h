#pragma once

#include <string>
#include <vector>

namespace vavir::facebook {

// What the session asks of the platform: its login interface and the permission requests. The
// platform answers later through the session's state reports.
class SessionImpl {
public:
    virtual ~SessionImpl() = default;

    // `allowLoginUI` lets the platform show its login screen; audience and behaviour are the
    // platform's own codes.
    virtual void open(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
                      int behaviour) = 0;
    virtual void openAuto(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
                          int behaviour) = 0;
    virtual void close() = 0;
    virtual void requestReadPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void requestPublishPermissions(const std::vector<std::string>& permissions) = 0;
};

}  // namespace vavir::facebook
