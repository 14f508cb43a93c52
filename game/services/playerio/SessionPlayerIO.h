#pragma once

#include <string>

#include "engine/base/Ref.h"

class NotificationPopUp;

namespace engine {
class Node;
}

namespace playeriosession {

class BackendPlayerData;

// The game's side of the backend session: each operation is one call on the backend client of the
// Java side (through `playerioMgr`). The backend answers through the message bridge
// (`PlayerIOMessages`), whose handlers are the player's data's.
class SessionPlayerIO : public engine::Ref {
public:
    static SessionPlayerIO* getInstance();
    ~SessionPlayerIO() override;
    // Back to a fresh process's state: no marks waiting, no update said (tests, the runner's host).
    void resetState();

    // Starts the backend session for the user (a social id or a guest id) in the build environment's
    // game; the backend answers with its time once connected.
    void startSession(const std::string& userId);
    // The synchronisation payloads. Those the backend answers with data raise the connection
    // indicator's messages mark until the answer arrives.
    void sendSyncLevels(const std::string& payload);
    void sendSyncBoosters(const std::string& payload);
    void sendSyncPowers(const std::string& payload);
    void sendSyncRBFriends(const std::string& payload);
    void sendSyncMessages(const std::string& payload);
    void sendSyncMagicFood(const std::string& payload);
    void sendSyncLifes(int livesClock);
    void sendSyncRoadblock(int roadblocks);
    void sendSyncSpender(bool flag, int value);
    void sendSyncWhats(bool flag, int whatsNewId);
    void sendSyncStory(bool flag, int value);
    void sendVideoBooster(bool flag, int time);
    void sendSyncBoosterIntro(bool flag, int boosterId, int value);
    // Asks for a friend's level records (answered through the message bridge).
    void sendGetFriendData(const std::string& friendId);
    // Tells a friend of a gift: "send_life" or "send_booster".
    void sendNotification(const std::string& kind, const std::string& to);
    // Asks the backend to forget the player's data.
    void sendClearData();
    // Asks the backend client for a file; it arrives through "fileDownloaded".
    void initResourceDownload(const std::string& name);
    void writeError(const std::string& text);
    // Megabytes the download manager leaves free.
    int getMinSpace();
    // Asks the connectivity helper for the device's connection and hands the answer to the
    // connection status.
    void setConnection();

    // One answer the messages mark waited for has arrived (no mark is taken more than once).
    void answerArrived();
    // The session went: the marks still waiting go.
    void dropPendingAnswers();
    int getPendingAnswers() const { return pendingAnswers_; }

    // Set when the backend says this version is too old (its message bridge); never cleared.
    bool isNeedsUpdate() const { return needsUpdate_; }
    void setNeedsUpdate(bool needsUpdate) { needsUpdate_ = needsUpdate; }
    // The update notice on `parent`: not closable, its button opens the store page.
    void showNeedsUpdate(engine::Node* parent);
    NotificationPopUp* getUpdateBox() const { return updateBox_.get(); }

    // The player's data the backend's messages change (borrowed: the data manager hands itself in
    // while it lives; null before).
    static void setPlayerData(BackendPlayerData* data) { playerData_ = data; }
    static BackendPlayerData* getPlayerData() { return playerData_; }

private:
    SessionPlayerIO();
    void expectAnswer();

    static inline BackendPlayerData* playerData_ = nullptr;

    bool needsUpdate_ = false;
    int pendingAnswers_ = 0;
    engine::RefPtr<NotificationPopUp> updateBox_;
};

}  // namespace playeriosession
