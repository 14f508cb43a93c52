#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "game/services/facebook/SessionImpl.h"

namespace vavir::facebook {

// An error the platform reported with a state: "code" (int) and "message" (text).
class SessionError {
public:
    explicit SessionError(engine::ValueMap values) : values_(std::move(values)) {}

    const engine::ValueMap& getValues() const { return values_; }
    int getCode() const;
    std::string getMessage() const;

private:
    engine::ValueMap values_;
};

// The native mirror of the social network's login session, which lives on the Java side: the state,
// the granted permissions and the application id the platform reports, the requests forwarded to it,
// and the one status callback run on every state report. The platform creates the active session in
// answer to `start`; until then there is none, and callers treat that as a session that is not open.
class Session {
public:
    enum State {
        CREATED = 1,
        CREATED_TOKEN_LOADED = 2,
        OPENING = 3,
        OPENED = 4,
        OPENED_TOKEN_UPDATED = 5,
        CLOSED_LOGIN_FAILED = 6,
        CLOSED = 7,
    };
    // The name of a state number ("OPENED"), "UNKNOWN" for any other number.
    static const char* getStateName(int state);

    using StatusCallback = std::function<void(Session* session, SessionError* error)>;

    // Asks the platform to start its session; it answers with the init entry point before returning.
    static void start();
    static Session* getActiveSession();
    // The active session is in a state from which a log-in goes ahead by itself once the device is
    // online (its token loaded, opening or open).
    static bool canLogInByItself();
    // Makes the active session with the values. A second init updates the active session in place and
    // keeps its status callback, so whoever watches the login keeps watching.
    static Session* initActiveSession(int state, const std::string& appId,
                                      const std::vector<std::string>& permissions);
    // Ends the active session (tests: a fresh process).
    static void destroyActiveSession();

    Session();
    virtual ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void init(int state, const std::string& appId, const std::vector<std::string>& permissions);
    // Takes the reported state and permissions, then runs the status callback (every report, repeats
    // included).
    void updateState(int state, const std::vector<std::string>& permissions, SessionError* error);
    // Replaces the one status callback.
    void setStatusCallback(StatusCallback callback) { statusCallback_ = std::move(callback); }

    void open(bool allowLoginUI, const std::vector<std::string>& permissions, int audience, int behaviour);
    void openAuto(bool allowLoginUI, const std::vector<std::string>& permissions, int audience,
                  int behaviour);
    void close();
    void requestReadPermissions(const std::vector<std::string>& permissions);
    void requestPublishPermissions(const std::vector<std::string>& permissions);

    int getState() const { return state_; }
    const std::string& getAppId() const { return appId_; }
    const std::vector<std::string>& getPermissions() const { return permissions_; }
    bool isInitialised() const { return initialised_; }
    // States 4 and 5.
    bool isOpened() const;
    // States 6 and 7.
    bool isClosed() const;
    bool hasPermission(const std::string& name) const;

private:
    int state_ = 0;
    std::vector<std::string> permissions_;
    std::string appId_;
    bool initialised_ = false;
    StatusCallback statusCallback_;
    std::unique_ptr<SessionImpl> impl_;
};

}  // namespace vavir::facebook
