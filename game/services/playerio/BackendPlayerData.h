#pragma once

#include <cstdint>
#include <string>

namespace playeriosession {

// What the backend's messages change in the player's data, which stands on a floor above the backend
// session: the data manager hands itself in when it starts (`SessionPlayerIO::setPlayerData`) and takes
// itself back when it ends. Payloads are the backend's text records.
class BackendPlayerData {
public:
    virtual ~BackendPlayerData() = default;

    // A friend's level records (level,score,stars,state;).
    virtual void updateFriendData(const std::string& friendId, const std::string& payload) = 0;
    virtual void getSyncLevels(const std::string& payload) = 0;
    virtual void getSyncLifes(int livesClock) = 0;
    virtual void getSyncRoadblock(int roadblocks) = 0;
    virtual void getSyncBoosters(const std::string& payload) = 0;
    virtual void getSyncPowers(const std::string& payload) = 0;
    virtual void getSyncRBFriends(const std::string& payload) = 0;
    virtual void getSyncMessages(const std::string& payload) = 0;
    virtual void getSyncSpender(int spender) = 0;
    virtual void getSyncWhats(int whatsNewId) = 0;
    virtual void getSyncStory(int story) = 0;
    virtual void getSyncBoosterIntro(int boosterId, int state) = 0;
    virtual void getSyncMagicFood(const std::string& payload) = 0;
    virtual void setActualWhastNew(int whatsNewId) = 0;
    // The session value of the backend's time record, which seeds the requests' signatures.
    virtual void setHashSeed(int seed) = 0;
    virtual void setCurrentTimeStamp(int64_t seconds, bool fromServer) = 0;
    // The signature of a request's text.
    virtual std::string getHash(const std::string& text) const = 0;
};

}  // namespace playeriosession
