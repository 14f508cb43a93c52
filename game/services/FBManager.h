#pragma once

#include <string>

namespace managers {

// The game's entry to the social network. This part holds the achievement pages; the login
// sequence, friends, requests and stories join it with the social layer.
class FBManager {
public:
    static FBManager* getInstance();

    // Custom events it raises (no payload).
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
    // Whether the friends list arrived.
    bool isFriendsReceived() const { return friendsReceived_; }
    // Starts the social login.
    void fbLogin();
    // Logged in: the app event of a level reached, and an open-graph story (action, object, title,
    // description, a fifth text that is not passed on, a last text).
    void sendAchievedLevel(int level);
    void shareOpenGraph(const std::string& action, const std::string& object, const std::string& title,
                        const std::string& description, const std::string& fifth, const std::string& last);
    // Logged in: posts (or deletes) the achievement page on the player's profile.
    void publishAchievement(const std::string& page);
    void deleteAchievement(const std::string& page);

private:
    FBManager() = default;

    bool loggedIn_ = false;
    bool friendsReceived_ = false;
};

}  // namespace managers
