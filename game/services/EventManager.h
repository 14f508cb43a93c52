#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"

class NotificationPopUp;

namespace managers {

// What "on_engage_mission_failed" carries: the analytics service's offer to the player (the text is
// not used).
struct EngageResponse {
    std::string text;
    int boosterCount = 0;
    int second = 0;
    int third = 0;
};

// The facade the game reports to and asks for ads. Each event goes to the analytics client
// (`DeltaDNAMgr`) with the player's state added (`PlayerState`: friends, frontier, lives and boosters,
// and for a level its moves, customers, first goal, moves used and money); a purchase goes to the
// attribution client (`KochavaMgr`) first. It keeps the install's attribution until the main menu
// sends it, grants what the analytics service's engagement answers offer, applies the interstitial
// rule and starts rewarded videos.
class EventManager {
public:
    // The most boosters one engagement answer grants, unless configured otherwise.
    static constexpr int kDefaultMaxEngagementBoosters = 10;
    static constexpr int kEngagementBooster = 5002;

    // The locations and interface names the screens report and show ads at.
    struct Names {
        const std::string ingameOptions{"ingameOptions"};
        const std::string mapOptions{"mapOptions"};
        const std::string button{"Button"};
        const std::string inGame{"InGame"};
        const std::string preGame{"PreGame"};
        const std::string mainMenu{"MainMenu"};
        const std::string map{"Map"};
        const std::string mainMenuScreen{"Main Menu"};
        const std::string gameScreen{"Game Screen"};
        const std::string quests{"Quests"};
        const std::string pause{"Pause"};
        const std::string levelStart{"Level Start"};
        const std::string levelComplete{"Level Complete"};
        const std::string iapStore{"IAP Store"};
        const std::string gameOver{"Game Over"};
        const std::string settings{"Settings"};
        const std::string quit{"Quit"};
    };

    // The six texts and the number the attribution service reports.
    using AttributionTexts = std::array<std::string, 6>;

    static EventManager* getInstance();
    // Ends the instance (its listener and message box go); the next `getInstance` starts afresh
    // (tests).
    static void destroyInstance();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    const Names names;
    const std::string onEngageMissionFailed{"on_engage_mission_failed"};

    // The analytics client starts and stops on the Java side.
    void load() {}
    void loadCB() {}
    void loadMail() {}
    void unload() {}
    void startDDNA() {}

    // Levels are passed as their number in decimal text; the flag is always false.
    void triggerGameStartedEvent();
    void triggerMissionStart(const std::string& level, bool flag);
    // A level lost: the reason is "orderEnd" or "customersGone".
    void triggerMissionFailed(const std::string& level, bool flag, const std::string& reason);
    // A level left before its end: the reason is "retry" or "toMap".
    void triggerMissionAbandon(const std::string& level, bool flag, const std::string& reason);
    // A level won, with its stars (0 to 3) and the money earned.
    void triggerMissionComplete(const std::string& level, bool flag, int stars, int money);
    // An option of a settings or pause screen ("ingameOptions", then what was done).
    void triggerOptions(const std::string& screen, const std::string& option);
    // A purchase (the price in cents): to attribution first, then to analytics.
    void triggerTransaction(const std::string& name, int price, const std::string& currency, int quantity,
                            const std::string& t1, const std::string& t2, const std::string& t3,
                            const std::string& t4);
    // An achievement unlocked: its game-services identifier and its social page.
    void triggerAchievement(const std::string& name, const std::string& page);
    // A shop opened: (shop, shop, shop and place).
    void triggerShopEntered(const std::string& a, const std::string& b, const std::string& c);
    void triggerInviteSent(const std::string& a, const std::string& b, const std::string& c);
    // An invite arrived through the social network ("FACEBOOK") from a friend.
    void triggerInviteReceived(const std::string& network, const std::string& from);
    // A social action: "SEND_REQUEST" or "OPEN_GRAPH".
    void triggerSocial(const std::string& kind);
    // The player asked friends for lives or for roadblock help.
    void triggerLifeRequested(int count);
    void triggerRoadblockRequested(int count);
    // A friend's life or roadblock help arrived.
    void triggerLifeReceived(const std::string& from);
    void triggerRoadblockReceived(const std::string& from);
    void triggerSimpleEvent(const std::string& name);
    // A button tap: (category, action, "Button", the screen's context). A hook with no effect.
    void triggerUIInteraction(const std::string& category, const std::string& action, const std::string& kind,
                              const std::string& context) {}

    // The attribution service's report, kept until it is sent.
    void triggerAttribution(const AttributionTexts& texts, int value);
    // Sends the attribution once it has arrived, once for each report.
    void triggerAttributionAndroid();
    bool isAttributionReceived() const { return attributionReceived_; }

    // Shows an interstitial at the location, by the rule: never to a player who bought something,
    // and from frontier level 11 on at every fifth level.
    void showInter(const std::string& location);
    bool shouldShowInter() const;
    void showMoreApps();
    void showVideo();
    // Whether a rewarded video can be started (the rules of when to offer one are the data
    // manager's): only when the video client can be reached.
    bool canShowVideo() const;
    // A video was watched to its end: "doneVideoBooster".
    void videoDone();
    // The platform's mail composer with the subject and body.
    void sendMail(const std::string& subject, const std::string& body);

    // Engagement answers grant at most this many boosters (at least 0).
    void setMaxEngagementBoosters(int count);
    int getMaxEngagementBoosters() const { return maxEngagementBoosters_; }
    // The message box of the engagement answers (null until one is shown).
    NotificationPopUp* getMessageBox() const { return messageBox_.get(); }

private:
    EventManager();
    ~EventManager();
    static EventManager*& instance();

    void onEngageResponse(const EngageResponse& response);
    // The engagement box: an empty first line, then the three texts.
    void showEngagement(const std::array<const char*, 3>& keys, int icon);

    AttributionTexts attributionTexts_;
    int attributionValue_ = 0;
    bool attributionReceived_ = false;
    bool attributionSent_ = false;
    int maxEngagementBoosters_ = kDefaultMaxEngagementBoosters;
    engine::RefPtr<NotificationPopUp> messageBox_;
    gameUtils::CustomListeners listeners_;
};

}  // namespace managers
