/*
 * Reports what happens in the game to the analytics client and acts on what comes back. Most
 * trigger methods read the player's current values, and the mission ones the level's too, then
 * pass them on in a single call. An engagement answer returns as a custom event to
 * onEngageResponse, which may add boosters and show a message box. Requests for ads go on to their
 * clients, and the end of a video becomes a game event. The attribution is the exception among the
 * triggers: it is stored first and sent later by a separate call.
 */
#include "game/services/EventManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/events/GameEventNames.h"
#include "game/services/ADColonyMgr.h"
#include "game/services/DeltaDNAMgr.h"
#include "game/services/KochavaMgr.h"
#include "game/services/PlayerState.h"
#include "game/services/chartboostMgr.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"

namespace managers {

namespace {

using Dna = vavir::jni::Helper::DeltaDNAMethods;

const GameEventNames& events() {
    static const GameEventNames names;
    return names;
}

void dispatch(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// The interstitial rule counts from the level before the frontier: none up to 9, then every fifth.
constexpr int kFirstInterstitialLevel = 10;
constexpr int kInterstitialEvery = 5;
// Reminder answers come with a third value above this and a second above 0.
constexpr int kReminderThreshold = 3;
constexpr int kBoosterIcon = 2;
constexpr int kReminderIcon = 5;

}  // namespace

// Hands out the pointer by reference, so getInstance and destroyInstance work on the same one.
EventManager*& EventManager::instance() {
    // Kept until the process ends (tests end it with destroyInstance).
    static EventManager* made = nullptr;
    return made;
}

EventManager* EventManager::getInstance() {
    EventManager*& made = instance();
    if (!made) made = new EventManager();
    return made;
}

void EventManager::destroyInstance() {
    // Deleting null does nothing, so the call may come before any getInstance.
    delete instance();
    instance() = nullptr;
}

EventManager::EventManager() {
    // An event without a payload is ignored. The answer belongs to the sender and is used only
    // while the event is being handled.
    listeners_.add(onEngageMissionFailed, [this](engine::EventCustom* event) {
        if (const auto* response = static_cast<const EngageResponse*>(event->getUserData()))
            onEngageResponse(*response);
    });
}

EventManager::~EventManager() {
    // The listener's lambda holds `this`, so it has to go before the object does.
    listeners_.clear();
    if (messageBox_ && messageBox_->isShowed()) messageBox_->hide();
}

// Events.

void EventManager::triggerGameStartedEvent() {
    const auto p = PlayerState::current().player();
    // The values reach the Java method by position. Their order, number and types must match its
    // signature, so a change here needs the same change on the Java side.
    DeltaDNAMgr::trigger(&Dna::triggerGameStartedEvent, p.friends, p.lastLevel, p.lives, p.boosters[0],
                         p.boosters[1], p.boosters[2]);
}

void EventManager::triggerMissionStart(const std::string& level, bool flag) {
    const auto p = PlayerState::current().player();
    const auto l = PlayerState::current().level();
    DeltaDNAMgr::trigger(&Dna::triggerMissionStart, level, flag, p.lastLevel, p.lives, p.boosters[0],
                         p.boosters[1], p.boosters[2], l.moves, l.customers, l.firstGoal);
}

void EventManager::triggerMissionFailed(const std::string& level, bool flag, const std::string& reason) {
    auto& state = PlayerState::current();
    const auto p = state.player();
    const auto l = state.level();
    // atoi turns the level's text into the number lastRetry expects; text that does not begin with
    // a number gives 0.
    DeltaDNAMgr::trigger(&Dna::triggerMissionFailed, level, flag, reason, l.money, p.lastLevel, p.lives,
                         p.boosters[0], p.boosters[1], p.boosters[2], l.moves, l.customers, l.firstGoal,
                         l.movesUsed, l.ordersDone, state.lastRetry(std::atoi(level.c_str())));
}

void EventManager::triggerMissionAbandon(const std::string& level, bool flag, const std::string& reason) {
    const auto p = PlayerState::current().player();
    const auto l = PlayerState::current().level();
    // Differs from a failed mission in its last values: ordersProcessed takes the place of
    // ordersDone, and no retry value follows.
    DeltaDNAMgr::trigger(&Dna::triggerMissionAbandon, level, flag, reason, l.money, p.lastLevel, p.lives,
                         p.boosters[0], p.boosters[1], p.boosters[2], l.moves, l.customers, l.firstGoal,
                         l.movesUsed, l.ordersProcessed);
}

void EventManager::triggerMissionComplete(const std::string& level, bool flag, int stars, int money) {
    const auto p = PlayerState::current().player();
    const auto l = PlayerState::current().level();
    // Stars and money are the caller's arguments here, while the failed and abandoned events read
    // the money from the level's state.
    DeltaDNAMgr::trigger(&Dna::triggerMissionComplete, level, flag, stars, money, p.lastLevel, p.lives,
                         p.boosters[0], p.boosters[1], p.boosters[2], l.moves, l.customers, l.firstGoal,
                         l.movesUsed, l.ordersProcessed);
}

void EventManager::triggerOptions(const std::string& screen, const std::string& option) {
    DeltaDNAMgr::trigger(&Dna::triggerOptions, screen, option);
}

void EventManager::triggerTransaction(const std::string& name, int price, const std::string& currency,
                                      int quantity, const std::string& t1, const std::string& t2,
                                      const std::string& t3, const std::string& t4) {
    // A purchase is reported to two services: this one gets just the name and the price as text,
    // the analytics call below the full set.
    KochavaMgr::send(name, std::to_string(price));
    const auto p = PlayerState::current().player();
    // `t4` goes last, after the player's values, and not next to `t1` to `t3`.
    DeltaDNAMgr::trigger(&Dna::triggerTransaction, name, price, currency, quantity, t1, t2, t3, p.friends,
                         p.lastLevel, p.lives, t4);
}

void EventManager::triggerAchievement(const std::string& name, const std::string& page) {
    const auto p = PlayerState::current().player();
    DeltaDNAMgr::trigger(&Dna::triggerAchievement, name, page, p.friends, p.lastLevel, p.lives, p.boosters[0],
                         p.boosters[1], p.boosters[2]);
}

void EventManager::triggerShopEntered(const std::string& a, const std::string& b, const std::string& c) {
    const auto p = PlayerState::current().player();
    DeltaDNAMgr::trigger(&Dna::triggerShopEntered, a, b, c, p.friends, p.lastLevel, p.lives);
}

void EventManager::triggerInviteSent(const std::string& a, const std::string& b, const std::string& c) {
    DeltaDNAMgr::trigger(&Dna::triggerInviteSent, a, b, c);
}

void EventManager::triggerInviteReceived(const std::string& network, const std::string& from) {
    DeltaDNAMgr::trigger(&Dna::triggerInviteReceived, network, from);
}

void EventManager::triggerSocial(const std::string& kind) {
    DeltaDNAMgr::trigger(&Dna::triggerSocial, kind);
}

void EventManager::triggerLifeRequested(int count) {
    const auto p = PlayerState::current().player();
    // The count follows the player's values, although it is this method's only argument;
    // triggerRoadblockRequested keeps the same order.
    DeltaDNAMgr::trigger(&Dna::triggerLifeRequest, p.friends, p.lastLevel, p.lives, p.boosters[0],
                         p.boosters[1], p.boosters[2], count);
}

void EventManager::triggerRoadblockRequested(int count) {
    const auto p = PlayerState::current().player();
    DeltaDNAMgr::trigger(&Dna::triggerRoadblockRequest, p.friends, p.lastLevel, p.lives, p.boosters[0],
                         p.boosters[1], p.boosters[2], count);
}

void EventManager::triggerLifeReceived(const std::string& from) {
    const auto p = PlayerState::current().player();
    DeltaDNAMgr::trigger(&Dna::triggerLifeReceived, p.friends, p.lastLevel, p.lives, p.boosters[0],
                         p.boosters[1], p.boosters[2], from);
}

void EventManager::triggerRoadblockReceived(const std::string& from) {
    const auto p = PlayerState::current().player();
    DeltaDNAMgr::trigger(&Dna::triggerRoadblockReceived, p.friends, p.lastLevel, p.lives, p.boosters[0],
                         p.boosters[1], p.boosters[2], from);
}

void EventManager::triggerSimpleEvent(const std::string& name) {
    DeltaDNAMgr::trigger(&Dna::triggerSimpleEvent, name);
}

// Attribution.

void EventManager::triggerAttribution(const AttributionTexts& texts, int value) {
    // Nothing is sent yet. Clearing the sent mark lets newly received texts go out once more with
    // the next triggerAttributionAndroid.
    attributionTexts_ = texts;
    attributionValue_ = value;
    attributionReceived_ = true;
    attributionSent_ = false;
}

void EventManager::triggerAttributionAndroid() {
    // The menu asks each time it opens; the install's attribution counts once.
    if (!attributionReceived_ || attributionSent_) return;
    const AttributionTexts& t = attributionTexts_;
    DeltaDNAMgr::trigger(&Dna::triggerAttribution, t[0], t[1], t[2], t[3], t[4], t[5], attributionValue_);
    attributionSent_ = true;
}

// Engagement.

void EventManager::setMaxEngagementBoosters(int count) {
    // Zero turns grants off. A negative limit is raised to zero, so the limit itself can never
    // make the granted number negative.
    maxEngagementBoosters_ = std::max(0, count);
}

void EventManager::onEngageResponse(const EngageResponse& response) {
    const int offered = response.boosterCount;
    // With a limit of 3, an offer of 5 grants 3 and an offer of 2 grants 2. A zero or negative
    // offer stays as it is and grants nothing.
    const int granted = std::min(offered, maxEngagementBoosters_);
    if (granted < offered) {
        engine::log("EventManager: an engagement answer offered %d boosters; %d granted", offered, granted);
    }
    const bool grants = granted > 0;
    // A reminder needs an answer without any offer: boosters cut to 0 by the limit bring neither
    // grant nor reminder. With no offer, second 1 and third 4 remind, while third 3 does not.
    const bool reminds =
        !grants && offered <= 0 && response.third > kReminderThreshold && response.second > 0;
    // Leaves before the level is paused, since no box would follow to release it.
    if (!grants && !reminds) return;

    auto& state = PlayerState::current();
    // Over an ended level the box holds the level until it is closed; nothing shown, nothing held.
    if (state.isLevelEnded()) dispatch(events().totalPauseGame);
    if (grants) {
        // One booster and several have separate texts, chosen by the number granted, not the
        // number offered.
        if (granted == 1) {
            showEngagement({"ENGAGE_BOOSTER_LINE1", "ENGAGE_BOOSTER_LINE2", "ENGAGE_BOOSTER_LINE3"},
                           kBoosterIcon);
        } else {
            showEngagement({"ENGAGE_BOOSTERS_LINE1", "ENGAGE_BOOSTERS_LINE2", "ENGAGE_BOOSTERS_LINE3"},
                           kBoosterIcon);
        }
        // Added whether or not the box could be made: showEngagement only logs a failure, and the
        // player still gets the boosters.
        state.addBoosters(kEngagementBooster, granted);
    } else {
        showEngagement({"ENGAGE_REMINDER_LINE1", "ENGAGE_REMINDER_LINE2", "ENGAGE_REMINDER_LINE3"},
                       kReminderIcon);
    }
}

void EventManager::showEngagement(const std::array<const char*, 3>& keys, int icon) {
    // One box serves all answers. It is made for the first one, and if that fails, the next answer
    // tries again.
    if (!messageBox_) messageBox_ = NotificationPopUp::create();
    if (!messageBox_) {
        engine::log("EventManager: no message box for the engagement answer");
        return;
    }
    messageBox_->showWithIcon("", LocalizedString::getString(keys[0]), true,
                              LocalizedString::getString(keys[1]), LocalizedString::getString(keys[2]),
                              NotificationPopUp::TAG_INGAME, icon);
}

// Advertising.

bool EventManager::shouldShowInter() const {
    auto& state = PlayerState::current();
    // Spenders get no interstitial at any level.
    if (state.isSpender()) return false;
    // A lastLevel of 11 gives 10 and shows one, 12 gives 11 and does not, 16 gives 15 and does. A
    // lastLevel of 6 gives 5, a multiple of five but below the first allowed level.
    const int level = state.player().lastLevel - 1;
    return level >= kFirstInterstitialLevel && level % kInterstitialEvery == 0;
}

void EventManager::showInter(const std::string& location) {
    // The rule is applied here, so callers can ask at every suitable moment; showMoreApps and
    // showVideo go ahead without it.
    if (shouldShowInter()) chartboostMgr::onShowInterstitial(location);
}

void EventManager::showMoreApps() {
    chartboostMgr::onShowMoreApps();
}

void EventManager::showVideo() {
    ADColonyMgr::showVideo();
}

bool EventManager::canShowVideo() const {
    return ADColonyMgr::isReachable();
}

void EventManager::videoDone() {
    // Reached from the Java entry point. It only announces the end of the video; nothing is
    // granted here.
    dispatch(events().doneVideoBooster);
}

void EventManager::sendMail(const std::string& subject, const std::string& body) {
    CommonUtils::sendEmail(subject, body);
}

}  // namespace managers
