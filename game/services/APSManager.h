#pragma once

#include <string>

#include "game/events/CustomListeners.h"

namespace managers {

// The local notification that tells the player when every life is back. Device registration for
// remote notices does nothing on this platform.
class APSManager {
public:
    static APSManager* getInstance();

    bool isAvailable() const { return false; }
    const std::string& getDeviceToken() const { return deviceToken_; }
    void registerDevice() {}
    // Schedules the notice for the moment the player's lives are full again, replacing an earlier
    // one. With full lives nothing is scheduled: the notice already set still tells the truth.
    void scheduleRefillLives();

private:
    APSManager();

    std::string deviceToken_;
    gameUtils::CustomListeners listeners_;
};

}  // namespace managers
