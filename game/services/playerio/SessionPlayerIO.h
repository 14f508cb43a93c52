#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class NotificationPopUp;

namespace playeriosession {

// The game's side of the backend session: each operation is one call on the backend client of the
// Java side. The synchronisation payloads and the message bridge join with the backend layer.
class SessionPlayerIO : public engine::Ref {
public:
    static SessionPlayerIO* getInstance();

    // Starts the backend session for the user (a social id or a guest id) in the build environment's
    // game; the backend answers with its time once connected.
    void startSession(const std::string& userId);
    // Tells a friend of a gift: "send_life" or "send_booster".
    void sendNotification(const std::string& kind, const std::string& to);
    // Asks for a friend's level records (answered through the message bridge).
    void sendGetFriendData(const std::string& friendId);
    void sendSyncWhats(bool flag, int whatsNewId);
    void sendVideoBooster(bool flag, int time);
    void sendSyncBoosterIntro(bool flag, int boosterId, int value);
    // The player's purchases so far.
    void sendSyncSpender(bool flag, int spender);
    // Asks the backend to forget the player's data.
    void sendClearData();
    // Asks the connectivity helper for the device's connection and hands the answer to the
    // connection status.
    void setConnection();
    // Asks the backend client for a content file; it arrives through "fileDownloaded".
    void initResourceDownload(const std::string& name);

    // Set when the backend says this version is too old (its message bridge); never cleared.
    bool isNeedsUpdate() const { return needsUpdate_; }
    void setNeedsUpdate(bool needsUpdate) { needsUpdate_ = needsUpdate; }
    // The update notice on `parent`: not closable, its button opens the store page.
    void showNeedsUpdate(engine::Node* parent);

private:
    SessionPlayerIO() = default;
    ~SessionPlayerIO() override;

    bool needsUpdate_ = false;
    // The update notice, once shown.
    engine::RefPtr<NotificationPopUp> updateBox_;
};

}  // namespace playeriosession
