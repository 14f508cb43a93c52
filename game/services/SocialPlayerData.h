#pragma once

#include <string>
#include <vector>

namespace managers {

// The kinds of the requests friends send each other (the inbox messages' kinds): asks for a life, a
// booster or help at roadblocks 1 to 3, and gifts of a life, a booster or roadblock help.
namespace requestkind {
inline constexpr int ASK_LIFE = 0;
inline constexpr int ASK_BOOSTER = 1;
inline constexpr int ASK_ROADBLOCK_1 = 21;
inline constexpr int ASK_ROADBLOCK_2 = 22;
inline constexpr int ASK_ROADBLOCK_3 = 23;
inline constexpr int GIVE_LIFE = 3;
inline constexpr int GIVE_BOOSTER = 4;
inline constexpr int GIVE_ROADBLOCK_1 = 51;
inline constexpr int GIVE_ROADBLOCK_2 = 52;
inline constexpr int GIVE_ROADBLOCK_3 = 53;
}  // namespace requestkind

// What the social manager needs of the player's data, which stands on a floor above it: the data
// manager hands itself in when it starts (`FBManager::setPlayerData`) and takes itself back when it
// ends.
class SocialPlayerData {
public:
    virtual ~SocialPlayerData() = default;

    // A social log-out: the local data goes and the player starts again as a guest.
    virtual void clearLocalData() = 0;
    // The inbox message at an index: its id ("" when there is none), the index of an id (-1 when
    // none is held), set aside for this visit, accepted.
    virtual std::string messageIdAt(int index) const = 0;
    virtual int findMessage(const std::string& id) const = 0;
    virtual void idleMessageAt(int index) = 0;
    virtual void removeMessageAt(int index) = 0;
    // The backend synchronisation of the player's data.
    virtual void sync() = 0;
    // The ids of the friends the player chose to invite; the selections once the invites or requests
    // went.
    virtual std::vector<std::string> friendsToInviteIds() const = 0;
    virtual void removeFriendsToInvite() = 0;
    virtual void removeFriendsToRequest() = 0;
};

}  // namespace managers
