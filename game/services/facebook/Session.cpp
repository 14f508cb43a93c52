/*
 * Keeps one active session that mirrors the login state held on the Java side. Requests such as
 * `open` and `close` go out through `impl_` and change no field here; the new state and
 * permissions arrive later through `updateState`, which stores them and runs the status callback.
 * `start` has to come first, since the session is made only when the platform answers with its
 * init values.
 */
#include "game/services/facebook/Session.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/services/facebook/SessionAndroid.h"

namespace vavir::facebook {
namespace {

// Holds null until the first init and again after `destroyActiveSession`.
std::unique_ptr<Session>& active() {
    static std::unique_ptr<Session> session;
    return session;
}

}  // namespace

// A missing "code" gives 0.
int SessionError::getCode() const {
    auto it = values_.find("code");
    return it == values_.end() ? 0 : it->second.asInt();
}

std::string SessionError::getMessage() const {
    auto it = values_.find("message");
    return it == values_.end() ? std::string() : it->second.asString();
}

const char* Session::getStateName(int state) {
    static const char* const names[] = {"CREATED", "CREATED_TOKEN_LOADED", "OPENING",
                                        "OPENED",  "OPENED_TOKEN_UPDATED", "CLOSED_LOGIN_FAILED",
                                        "CLOSED"};
    // Guards the table, whose order has to follow the enum. State 4 reads index 4 - 1 = 3,
    // "OPENED", while 0, the value before an init, and 8 are both out of range.
    if (state < CREATED || state > CLOSED) return "UNKNOWN";
    return names[state - CREATED];
}

// Static because it runs before there is a session to call it on.
void Session::start() {
    jni::SessionAndroid::start();
}

Session* Session::getActiveSession() {
    return active().get();
}

bool Session::canLogInByItself() {
    Session* session = getActiveSession();
    if (!session) return false;
    switch (session->getState()) {
        case CREATED_TOKEN_LOADED:
        case OPENING:
        case OPENED:
        case OPENED_TOKEN_UPDATED:
            return true;
        default:
            return false;
    }
}

Session* Session::initActiveSession(int state, const std::string& appId,
                                    const std::vector<std::string>& permissions) {
    // Only the first init allocates, so pointers handed out earlier stay valid through later ones.
    if (!active()) active() = std::make_unique<Session>();
    active()->init(state, appId, permissions);
    return active().get();
}

void Session::destroyActiveSession() {
    // Pointers from `getActiveSession` dangle after this, and the status callback is lost with the
    // session.
    active().reset();
}

Session::Session() : impl_(std::make_unique<jni::SessionAndroid>()) {}

// Does not run the status callback; only `updateState` does.
void Session::init(int state, const std::string& appId, const std::vector<std::string>& permissions) {
    initialised_ = true;
    state_ = state;
    appId_ = appId;
    permissions_ = permissions;
}

void Session::updateState(int state, const std::vector<std::string>& permissions, SessionError* error) {
    // Both fields are stored before the callback runs, so a callback that asks `isOpened` or
    // `hasPermission` sees the new report. An unknown number is stored as well and logged as
    // "UNKNOWN".
    state_ = state;
    permissions_ = permissions;
    engine::log("Session: %s", getStateName(state));
    if (statusCallback_) statusCallback_(this, error);
}

void Session::open(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
                   int behaviour) {
    impl_->open(allowLoginUI, permissions, audience, behaviour);
}

void Session::openAuto(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
                       int behaviour) {
    impl_->openAuto(allowLoginUI, permissions, audience, behaviour);
}

void Session::close() {
    impl_->close();
}

void Session::requestReadPermissions(const std::vector<std::string>& permissions) {
    impl_->requestReadPermissions(permissions);
}

void Session::requestPublishPermissions(const std::vector<std::string>& permissions) {
    impl_->requestPublishPermissions(permissions);
}

bool Session::isOpened() const {
    return state_ == OPENED || state_ == OPENED_TOKEN_UPDATED;
}

bool Session::isClosed() const {
    return state_ == CLOSED_LOGIN_FAILED || state_ == CLOSED;
}

// An exact, case-sensitive match against the permissions last reported.
bool Session::hasPermission(const std::string& name) const {
    return std::find(permissions_.begin(), permissions_.end(), name) != permissions_.end();
}

}  // namespace vavir::facebook
