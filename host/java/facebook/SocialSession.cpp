/*
 * Scripts the login session. `start` calls the game straight away with the stored state, while
 * logins, permission requests and closes go through `report`, which changes the state at once and
 * tells the game later. The token is made by a login or an initial state and emptied by a failed
 * login or a close.
 */
#include "host/java/facebook/SocialSession.h"

#include <algorithm>

namespace host::java {
namespace {

constexpr const char* kOpenSignature = "(Z[Ljava/lang/String;II)V";
constexpr const char* kPermissionsSignature = "([Ljava/lang/String;)V";
constexpr int kOpening = 3;
constexpr int kOpened = 4;
constexpr int kTokenUpdated = 5;
constexpr int kLoginFailed = 6;
constexpr int kClosed = 7;

}  // namespace

SocialSession::SocialSession(jvm::World& world, std::string appId) : world_(world), appId_(std::move(appId)) {
    jvm::Class& cls = world.defineClass(kClass);
    cls.declareNative("nativeInit", "(ILjava/lang/String;[Ljava/lang/String;)V");
    cls.declareNative("nativeUpdateState", "(I[Ljava/lang/String;)V");
    cls.addStaticMethod("start", "()V", [this](jvm::Call&) {
        world_.callNative(kClass, "nativeInit", state_, appId_, permissions_);
    });
    auto open = [this](jvm::Call& call) { login(call.stringArrayArg(1)); };
    cls.addStaticMethod("open", kOpenSignature, open);
    cls.addStaticMethod("openAuto", kOpenSignature, open);
    cls.addStaticMethod("close", "()V", [this](jvm::Call&) {
        // The token goes before the game hears of the close, so graph requests made in between
        // already get error 190.
        token_.clear();
        report(kClosed, {});
    });
    auto request = [this](jvm::Call& call) {
        // New permissions are merged into the held ones without duplicates: holding {a} and asking
        // for {b, a} reports {a, b}.
        std::vector<std::string> granted = permissions_;
        for (const std::string& permission : call.stringArrayArg(0)) {
            if (std::find(granted.begin(), granted.end(), permission) == granted.end())
                granted.push_back(permission);
        }
        report(kTokenUpdated, granted);
    };
    cls.addStaticMethod("requestReadPermissions", kPermissionsSignature, request);
    cls.addStaticMethod("requestPublishPermissions", kPermissionsSignature, request);
}

// Nothing is sent to the game here; the next `start` hands these values over.
void SocialSession::setInitialState(int state, std::vector<std::string> permissions) {
    state_ = state;
    permissions_ = std::move(permissions);
    // A session whose token was kept from an earlier run holds one already.
    if (state == 2 || state == kOpened || state == kTokenUpdated)
        token_ = "token-" + std::to_string(++tokens_);
}

void SocialSession::login(const std::vector<std::string>& requested) {
    // Both reports of a login are queued within this call, so `state()` already gives the final
    // result when it returns.
    report(kOpening, {});
    if (!loginSucceeds_) {
        token_.clear();
        report(kLoginFailed, {});
        return;
    }
    token_ = "token-" + std::to_string(++tokens_);
    // The basic permission is granted whether asked for or not: {"user_friends"} becomes
    // {"public_profile", "user_friends"}.
    std::vector<std::string> granted{"public_profile"};
    for (const std::string& permission : requested) {
        if (std::find(granted.begin(), granted.end(), permission) == granted.end())
            granted.push_back(permission);
    }
    report(kOpened, granted);
}

void SocialSession::report(int state, std::vector<std::string> permissions) {
    // The state the Java side holds changes now; the game hears of it on its own thread.
    state_ = state;
    // This copy has to come before the lambda's capture, which moves the parameter away.
    permissions_ = permissions;
    world_.deliverLater([this, state, permissions = std::move(permissions)] {
        world_.callNative(kClass, "nativeUpdateState", state, permissions);
    });
}

}  // namespace host::java
