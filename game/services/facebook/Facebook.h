#pragma once

#include <string>
#include <vector>

#include "game/bridge/values/Data.h"
#include "game/services/facebook/GraphUser.h"

namespace vavir::facebook {

// The game's side of the social network: the cache of the user and friends ("facebook.plist" in the
// writable folder, kept across runs) and the posting of the player's score. The session, the fetches
// that fill the cache and the invites join with the social layer.
class Facebook {
public:
    static constexpr const char* kCacheFile = "facebook.plist";
    static constexpr const char* kUserId = "__user_id__";
    static constexpr const char* kProfiles = "__profiles__";
    static constexpr const char* kInvitableProfiles = "__profilesinvitable__";
    static constexpr const char* kDirtyScore = "__dirty_score__";

    // Made on first use, reading the cache file (an empty cache when there is none).
    static Facebook* getInstance();
    // Drops the instance; the next one reads the file again (tests).
    static void destroyInstance();
    virtual ~Facebook() = default;

    // Every cached profile but the user's, as new autoreleased objects.
    std::vector<GraphUser*> getFriends() const;
    std::vector<GraphUserInvitable*> getInvitableFriends() const;

    // Keeps the score as waiting, reads the score the network holds for the player and posts the new
    // one unless the held one is as high.
    void postScore(int score);
    int getDirtyScore() const { return cache_.getInt(kDirtyScore); }
    void setDirtyScore(int score);
    void clearDirtyScore();

private:
    Facebook();

    void doPostScore(int score);

    data::Data cache_;
};

}  // namespace vavir::facebook
