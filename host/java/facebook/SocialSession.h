#pragma once

#include <string>
#include <vector>

#include "host/jvm/World.h"

namespace host::java {

// The social network's login session, "com/vavir/facebook/Session", scripted: `start` answers with the
// game's `nativeInit` before it returns; the login interface, the permission requests and the close
// answer later, on the game thread, through `nativeUpdateState` (opening 3, then opened 4 with the
// permissions granted or failed 6; a permission request 5; a close 7). The access token it holds never
// leaves the Java side.
class SocialSession {
public:
    static constexpr const char* kClass = "com/vavir/facebook/Session";

    SocialSession(jvm::World& world, std::string appId);

    // What `start` reports: a token already loaded (2) or updated (5) means the player logged in before.
    void setInitialState(int state, std::vector<std::string> permissions = {});
    // Whether the next login succeeds (else the player cancels it).
    void setLoginSucceeds(bool succeeds) { loginSucceeds_ = succeeds; }
    // Reports a state to the game at the next frame, as the platform does when it changes.
    void report(int state, std::vector<std::string> permissions);

    int state() const { return state_; }
    const std::vector<std::string>& permissions() const { return permissions_; }
    const std::string& appId() const { return appId_; }
    // A token is held from a successful login until the close; the graph service checks it.
    bool hasToken() const { return !token_.empty(); }

private:
    void login(const std::vector<std::string>& requested);

    jvm::World& world_;
    std::string appId_;
    int state_ = 1;
    std::vector<std::string> permissions_;
    bool loginSucceeds_ = true;
    std::string token_;
    int tokens_ = 0;
};

}  // namespace host::java
