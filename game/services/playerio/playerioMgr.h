#pragma once

#include <string>

namespace playeriosession {

// The thin caller of the backend client on the Java side ("com/playerio/PIO"): each operation is one
// static call through the bridge's cached handles; texts cross as host strings made for the call and
// deleted after it.
class playerioMgr {
public:
    static playerioMgr* getInstance();
    virtual ~playerioMgr() = default;

    void start(const std::string& userId, const std::string& gameId);
    void sendSyncLevels(const std::string& payload);
    void sendSyncBoosters(const std::string& payload);
    void sendSyncPowers(const std::string& payload);
    void sendSyncRBFriends(const std::string& payload);
    void sendSyncMessages(const std::string& payload);
    void sendSyncMagicFood(const std::string& payload);
    void sendSyncLifes(int livesClock);
    void sendSyncRoadblock(int roadblocks);
    void sendGetFriendData(const std::string& friendId);
    void sendSyncSpender(bool flag, int value);
    void sendSyncWhats(bool flag, int value);
    void sendSyncStory(bool flag, int value);
    void sendSyncVideoBooster(bool flag, int value);
    void sendSyncBoosterIntro(bool flag, int boosterId, int value);
    void sendNotification(const std::string& kind, const std::string& to);
    void sendClearData();
    void disconnect();
    void buyUsingPlayerIO(const std::string& product);
    void initResourceDownload(const std::string& name);
    void writeError(const std::string& text);
    // Megabytes to keep free (0 when the client does not answer).
    int getMinSpace();

private:
    playerioMgr() = default;
};

}  // namespace playeriosession
