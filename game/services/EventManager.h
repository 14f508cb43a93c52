#pragma once

#include <string>

namespace managers {

// The analytics facade the game reports to. Forwarding to the analytics client on the Java side
// joins with the online services.
class EventManager {
public:
    static EventManager* getInstance();

    // Whether the advertising side can offer a rewarded video (the data manager applies the game's
    // own rules first).
    bool canShowVideo() const { return true; }

    // A level lost: its number as text, the flag (always false) and the reason ("orderEnd" or
    // "customersGone").
    void triggerMissionFailed(const std::string& level, bool flag, const std::string& reason);

    // An achievement unlocked: its game-services identifier and its social page.
    void triggerAchievement(const std::string& name, const std::string& page);

private:
    EventManager() = default;
};

}  // namespace managers
