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
    // A level started: its number as text and the flag (always false).
    void triggerMissionStart(const std::string& level, bool flag);
    // A level left before its end: the reason is "retry" or "toMap".
    void triggerMissionAbandon(const std::string& level, bool flag, const std::string& reason);
    // A level won, with its stars (0 to 3) and the money earned.
    void triggerMissionComplete(const std::string& level, bool flag, int stars, int money);
    // An option of a settings or pause screen ("ingameOptions", then what was done).
    void triggerOptions(const std::string& screen, const std::string& option);
    // A button tap: (category, action, "Button", the screen's context). A hook with no effect.
    void triggerUIInteraction(const std::string& category, const std::string& action, const std::string& kind,
                              const std::string& context);
    // May show an interstitial at the named location.
    void showInter(const std::string& location);
    // The advertising network's page of more applications.
    void showMoreApps();

    // Loading steps of the analytics side; they have nothing to do.
    void loadCB() {}
    void loadMail() {}
    // The game started (the main menu): the player's state. Attribution: the stored install data, once
    // it arrived.
    void triggerGameStartedEvent();
    void triggerAttributionAndroid();

    // A social action: "SEND_REQUEST" or "OPEN_GRAPH".
    void triggerSocial(const std::string& kind);
    // The player asked friends for lives or for roadblock help.
    void triggerLifeRequested(int count);
    void triggerRoadblockRequested(int count);

    // An achievement unlocked: its game-services identifier and its social page.
    void triggerAchievement(const std::string& name, const std::string& page);

private:
    EventManager() = default;
};

}  // namespace managers
