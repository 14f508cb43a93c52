#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"
#include "game/events/GameEventNames.h"
#include "game/services/SocialPlayerData.h"

class NotificationPopUp;

namespace vavir::facebook {
class Session;
class SessionError;
}  // namespace vavir::facebook

namespace managers {

// The game's single entry to the social network and the owner of the login sequence: the social login
// and the automatic login with their time-out, the backend login that follows (as the social user or as
// a guest), the fetch of the user, friends, invitable friends and app requests, the request and invite
// dialogs with their completions, achievement pages, app events and stories. It turns the social
// layer's notifications into the game's own events.
class FBManager {
public:
    // The tag of the login time-out's action on the running scene.
    static constexpr int kTimeOutTag = 345786;
    static constexpr float kTimeOutSeconds = 7.0f;
    // What the game asks the session for, and the platform's audience and behaviour codes.
    static inline const std::vector<std::string> kLoginPermissions{"user_friends"};
    static constexpr const char* kPublishPermission = "publish_actions";
    static constexpr int kAudience = 3;
    static constexpr int kBehaviour = 3;
    // A lost backend session is started again after a delay that doubles from the first to the cap
    // (seconds of the engine's clock); a connection starts it from the first again.
    static constexpr float kReconnectFirstDelay = 1.0f;
    static constexpr float kReconnectMaxDelay = 64.0f;
    static constexpr const char* kReconnectKey = "backendReconnect";

    static FBManager* getInstance();
    // Ends the instance with its listeners (tests: a fresh process).
    static void destroyInstance();
    ~FBManager();

    // The social manager's events (no payload, "fileDownloaded" excepted).
    const std::string loginConnectionEnd{"loginConnectionEnd"};
    const std::string fbConnectionEnd{"fbConnectionEnd"};
    const std::string fbConnectionTimeOut{"fbConnectionTimeOut"};
    const std::string fbStatusChanged{"fbStatusChanged"};
    const std::string fbFriendsReceived{"fbFriendsReceived"};
    const std::string fbInvitableFriendsReceived{"fbInvitableFriendsReceived"};
    const std::string fbRequestsReceived{"fbRequestsReceived"};
    const std::string fileDownloaded{"fileDownloaded"};

    // Whether the social user's details were fetched in this run.
    bool isLoggedIn() const { return loggedIn_; }
    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    // Whether the backend session is up (set when it reports its time, cleared when it goes).
    bool isPIOConnected() const { return pioConnected_; }
    void setPIOConnected(bool connected) { pioConnected_ = connected; }
    // Online, logged in and the backend up.
    bool isConnectedToFBAndPIO() const;
    // The social id (or the guest id) and name.
    const std::string& getUserId() const { return userId_; }
    void setUserId(const std::string& id) { userId_ = id; }
    const std::string& getUserName() const { return userName_; }
    void setUserName(const std::string& name) { userName_ = name; }
    bool isFriendsReceived() const { return friendsReceived_; }
    bool isInvitableReceived() const { return invitableReceived_; }
    bool isRequestsReceived() const { return requestsReceived_; }
    // Whether a login's pending-work weight is still on the connection indicator.
    bool isLoginPending() const { return loginPending_; }

    // The social login: online and with a session whose token is not just loaded, opens it with the
    // login screen, purges the social cache and starts the time-out.
    void fbLogin();
    // Reopens a session whose token was updated; else logs in to the backend.
    void fbAutoLogin();
    // 7 s after a login started "fbConnectionTimeOut" is raised (only with a running scene).
    void makeLoginTimeOut();
    // The backend login: as the social user when logged in, else as the run's guest (a new one after a
    // log-out).
    void PIOLogin();
    // The backend reported its time: the backend flag is set and the reconnection delay starts again.
    void onBackendConnected();
    // The backend session went: the flag is cleared and, online, the login runs again after the
    // reconnection delay (offline at once, which only raises "loginConnectionEnd").
    void onBackendDisconnected();
    // The delay of the next reconnection, and whether one is waiting.
    float getReconnectDelay() const { return reconnectDelay_; }
    bool isReconnectPending() const;
    // Closes the session, wipes the local data and goes on as a guest.
    void fbLogout();
    void fetchUserDetail();

    // Answers the inbox message at `messageIndex` with a request of `type` to `to`.
    void sendRequest(const std::string& to, int type, int messageIndex);
    // One inbox message to answer: its sender and its index.
    struct Answer {
        std::string to;
        int messageIndex = 0;
    };
    // Answers the messages with one request of `type` to all their senders; each is set aside while
    // the dialog runs and accepted only when the dialog sends.
    void sendRequests(const std::vector<Answer>& answers, int type);
    // Asks the friends in `to` for lives (type 0) or roadblock help (21 to 23).
    void sendRequestWithCount(const std::string& to, int type, int count);
    void sendInvite(const std::string& ids);
    // Invites every friend the player selected.
    void sendAllInvite();

    // Logged in: posts (or deletes) the achievement page on the player's profile.
    void publishAchievement(const std::string& page);
    void deleteAchievement(const std::string& page);
    // Logged in: the app events.
    void sendAchievedLevel(int level);
    void sendTutorialCompleted(int tutorial);
    void sendCustomevent(const std::string& name);
    void sendPurchaseCompleted(int amount, const std::string& text1, const std::string& text2);
    // Logged in: an open-graph story (action, object, title, description, a fifth text that is not
    // passed on, a last text).
    void shareOpenGraph(const std::string& action, const std::string& object, const std::string& title,
                        const std::string& description, const std::string& fifth, const std::string& last);

    // The text of a request type without its "[X]" ("" for a type without one).
    std::string getMessageFromRequestType(int type) const;

    // The guest id's sources: the clock in milliseconds since the epoch and the seed of its number
    // (tests fix them; empty restores the real clock and the platform's random device).
    void setGuestIdSources(std::function<int64_t()> clockMs, std::function<uint32_t()> seed);
    // "gt" + the milliseconds + a number from 1000 to 9999.
    std::string makeGuestId() const;

    // The player's data the manager answers messages of and clears at a log-out (borrowed: the data
    // manager hands itself in while it lives; null before).
    static void setPlayerData(SocialPlayerData* data) { playerData_ = data; }

    // The build's settings of the social layer.
    static const char* getAppNamespace();
    static const char* getShortLink();
    static const char* getAchievementPages();

private:
    FBManager();

    void watchSession(vavir::facebook::Session* session);
    void statusCallback(vavir::facebook::Session* session, vavir::facebook::SessionError* error);
    void onSessionStateChanged();
    void onSessionStateChangedOff();
    void onUserDetailFetched();
    void onFriendsFetched();
    void onInvitableFriendsFetched();
    void onRequestsFetched();
    // Removes the login's pending-work weight, once per login.
    void endLoginWait();
    void dispatch(const std::string& name) const;
    NotificationPopUp* getMessageBox();
    void achievementRequest(const std::string& page, int method);

    static inline SocialPlayerData* playerData_ = nullptr;  // borrowed: the data manager's

    const GameEventNames names_;
    bool loggedIn_ = false;
    bool friendsReceived_ = false;
    bool invitableReceived_ = false;
    bool requestsReceived_ = false;
    bool pioConnected_ = false;
    bool loginPending_ = false;
    std::string userId_;
    std::string userName_;
    // The guest id of this run, kept across reconnections.
    std::string guestId_;
    float reconnectDelay_ = kReconnectFirstDelay;
    std::function<int64_t()> clockMs_;
    std::function<uint32_t()> seed_;
    engine::RefPtr<NotificationPopUp> messageBox_;
    gameUtils::CustomListeners listeners_;
};

}  // namespace managers
