#pragma once

#include <string>

namespace managers {

// The game's entry to the social network. This part holds the achievement pages; the login
// sequence, friends, requests and stories join it with the social layer.
class FBManager {
public:
    static FBManager* getInstance();

    // Whether the social user's details were fetched in this run.
    bool isLoggedIn() const { return loggedIn_; }
    // Logged in: posts (or deletes) the achievement page on the player's profile.
    void publishAchievement(const std::string& page);
    void deleteAchievement(const std::string& page);

private:
    FBManager() = default;

    bool loggedIn_ = false;
};

}  // namespace managers
