#pragma once

#include <string>

namespace managers {

// The game's entry to the social network: who the social user is, whether the player is logged in to
// the social network and to the backend, and the events of the login sequence. This part holds those
// and the achievement pages; the login sequence itself, friends, requests and stories join it with
// the social layer (which sets the flags and the user through the setters).
class FBManager {
public:
    static FBManager* getInstance();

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

    // Whether the friends list arrived.
    bool isFriendsReceived() const { return friendsReceived_; }
    // Starts the social login.
    void fbLogin();
    // Logged in: the app event of a level reached, and an open-graph story (action, object, title,
    // description, a fifth text that is not passed on, a last text).
    void sendAchievedLevel(int level);
    // Logged in: the social network's invite dialog for all invitable friends.
    void sendAllInvite();
    void shareOpenGraph(const std::string& action, const std::string& object, const std::string& title,
                        const std::string& description, const std::string& fifth, const std::string& last);
    // Logged in: posts (or deletes) the achievement page on the player's profile.
    void publishAchievement(const std::string& page);
    void deleteAchievement(const std::string& page);

private:
    FBManager() = default;

    bool loggedIn_ = false;
    bool pioConnected_ = false;
    std::string userId_;
    std::string userName_;
    bool friendsReceived_ = false;
};

}  // namespace managers
