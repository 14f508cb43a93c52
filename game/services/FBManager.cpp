/*
 * Runs the social login and the backend login that follows it, and turns what the social layer
 * announces into events for the rest of the game. Control moves mostly through callbacks: the
 * constructor registers the listeners, fbLogin or fbAutoLogin opens the session, the fetched user
 * details mark the player as logged in, and PIOLogin then starts the backend session under that
 * id, or under a guest id when there was no login. The request dialogs finish later in lambdas
 * that copy what they need and find the manager through getInstance. The borrowed player data is
 * static and may be null, so it is tested before use.
 */
#include "game/services/FBManager.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "game/bridge/values/StringUtils.h"
#include "game/services/EventManager.h"
#include "game/services/facebook/AppEventsMgr.h"
#include "game/services/facebook/AppRequests.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/Request.h"
#include "game/services/facebook/RequestDialogBuilder.h"
#include "game/services/facebook/Session.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"
#include "game/utils/StringUtils.h"

#ifndef MOXIBAN_SOCIAL_NAMESPACE
// A value defined by the build wins over this fallback, and the same holds for the next two
// settings.
#define MOXIBAN_SOCIAL_NAMESPACE ""
#endif
#ifndef MOXIBAN_SOCIAL_SHORT_LINK
#define MOXIBAN_SOCIAL_SHORT_LINK ""
#endif
#ifndef MOXIBAN_ACHIEVEMENT_PAGES
#define MOXIBAN_ACHIEVEMENT_PAGES ""
#endif

namespace managers {
namespace {

using vavir::facebook::Facebook;
using vavir::facebook::Session;

// Returned by reference, so getInstance can fill the holder and destroyInstance can empty it.
std::unique_ptr<FBManager>& instance() {
    static std::unique_ptr<FBManager> holder;
    return holder;
}

Session* activeSession() {
    return Session::getActiveSession();
}

bool isOnline() {
    return gameUtils::InetUtils::getInstance()->hasInet();
}

// A number from 1000 to 9999 from one 32-bit draw at a time: draws past the last whole band of 9000
// are thrown away, the rest fall in one of 9000 equal bands.
int guestNumber(std::mt19937& generator) {
    constexpr uint32_t kRange = 9000;
    constexpr uint32_t kBand = 477218;  // 2^32 / 9000
    // 9000 * 477218 = 4294962000, which still fits in 32 bits. The 5296 draws from there up to
    // 2^32 - 1 would make a partial band of their own and give the number 10000, so they are drawn
    // again.
    constexpr uint32_t kLimit = kRange * kBand;
    uint32_t draw = 0;
    do {
        draw = static_cast<uint32_t>(generator());
    } while (draw >= kLimit);
    // A draw of 1000000 lies in band 2 and gives 1002; the highest accepted draw, 4294961999, lies
    // in band 8999 and gives 9999.
    return 1000 + static_cast<int>(draw / kBand);
}

}  // namespace

FBManager* FBManager::getInstance() {
    // The holder stays empty until the constructor has returned, so nothing the constructor runs
    // may call getInstance: it would start building another manager. The constructor is private,
    // which rules out std::make_unique here.
    if (!instance()) instance().reset(new FBManager());
    return instance().get();
}

void FBManager::destroyInstance() {
    // The player data pointer is static and is not reset here, so the next instance starts with
    // the same one.
    instance().reset();
}

FBManager::FBManager() {
    // The lambdas that capture this rely on listeners_ being a member: they must not outlive the
    // manager.
    listeners_.add(Facebook::LoginStatusChanged, [this](engine::EventCustom*) { onSessionStateChanged(); });
    listeners_.add(Facebook::LoginStatusChangedOff,
                   [this](engine::EventCustom*) { onSessionStateChangedOff(); });
    listeners_.add(Facebook::UserDetailDidFetch, [this](engine::EventCustom*) { onUserDetailFetched(); });
    listeners_.add(Facebook::FriendsDidFetch, [this](engine::EventCustom*) { onFriendsFetched(); });
    listeners_.add(Facebook::FriendsInvitableDidFetch,
                   [this](engine::EventCustom*) { onInvitableFriendsFetched(); });
    listeners_.add(vavir::facebook::AppRequests::RequestsDidFetch,
                   [this](engine::EventCustom*) { onRequestsFetched(); });
    listeners_.add(Facebook::DidSendInvites, [](engine::EventCustom*) {
        if (playerData_) playerData_->removeFriendsToInvite();
    });
    // Only a change to online starts a login; a change to offline is ignored here.
    listeners_.add(gameUtils::InetUtils::STATUS_CHANGE, [this](engine::EventCustom*) {
        if (isOnline()) fbAutoLogin();
    });
    watchSession(activeSession());
}

FBManager::~FBManager() {
    // The waiting reconnection holds a plain pointer to this manager and would run on a destroyed
    // object if it stayed scheduled.
    engine::Director::getInstance()->getScheduler()->unschedule(kReconnectKey, this);
}

void FBManager::watchSession(Session* session) {
    if (!session) {
        engine::log("FBManager: no social session to watch yet");
        return;
    }
    // The social cache puts its own callback in place once it exists; until then this one starts the
    // first user fetch.
    session->setStatusCallback(
        [](Session* s, vavir::facebook::SessionError* error) { getInstance()->statusCallback(s, error); });
}

// Called for each status report of the watched session. An error ends the login attempt; without
// one, only an opened session leads on to the user fetch, and other states are ignored.
void FBManager::statusCallback(Session* session, vavir::facebook::SessionError* error) {
    if (error) {
        engine::log("FBManager: session error %d", error->getCode());
        engine::MessageBox(error->getMessage().c_str(), "Facebook error...");
        // The wait ends before the event goes out, so a handler that asks isLoginPending gets
        // false.
        endLoginWait();
        dispatch(fbStatusChanged);
        return;
    }
    if (session && session->isOpened()) fetchUserDetail();
}

void FBManager::dispatch(const std::string& name) const {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// A guest never counts as connected here, even with the backend up, because loggedIn_ is false for
// a guest.
bool FBManager::isConnectedToFBAndPIO() const {
    return isOnline() && loggedIn_ && pioConnected_;
}

// The login sequence.

void FBManager::fbLogin() {
    gameUtils::InetUtils::getInstance()->inetCheck();
    if (!isOnline()) return;
    Session* session = activeSession();
    if (!session) {
        engine::log("FBManager: no social session to log in with");
        return;
    }
    // Returning here, before the indicator and the time-out are touched, leaves nothing to undo.
    if (session->getState() == Session::CREATED_TOKEN_LOADED) return;
    session->open(true, kLoginPermissions, kAudience, kBehaviour);
    // endLoginWait takes off one weight per login, so a second tap during the wait must not add
    // another: two taps give one addLoading and one removeLoading.
    if (!loginPending_) {
        loginPending_ = true;
        ConnectionStateManager::getInstance()->addLoading(ConnectionStateManager::LOADING_LOGIN);
    }
    Facebook::getInstance()->purgeData();
    makeLoginTimeOut();
}

// Runs when the network returns, when the reconnection delay is over and when the backend goes
// while offline. It puts no weight on the connection indicator, so it leaves loginPending_ as it
// is.
void FBManager::fbAutoLogin() {
    Session* session = activeSession();
    if (isOnline() && session && session->getState() == Session::OPENED_TOKEN_UPDATED) {
        session->openAuto(true, kLoginPermissions, kAudience, kBehaviour);
        makeLoginTimeOut();
        return;
    }
    // Being offline also leads here; PIOLogin then clears the backend flag and reports the end
    // without starting a session.
    PIOLogin();
}

void FBManager::makeLoginTimeOut() {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    // One time-out per login: a new login starts the count again.
    director->getActionManager()->removeActionByTag(kTimeOutTag, scene);
    // The time-out ends the wait and announces it but does not close the session: user details
    // that arrive after 8 seconds still go through onUserDetailFetched and log the player in. The
    // lambda captures nothing and looks the manager up when it fires.
    auto* timeOut =
        engine::Sequence::create(engine::DelayTime::create(kTimeOutSeconds), engine::CallFunc::create([] {
                                     FBManager* social = getInstance();
                                     social->endLoginWait();
                                     social->dispatch(social->fbConnectionTimeOut);
                                 }));
    timeOut->setTag(kTimeOutTag);
    director->getActionManager()->addAction(timeOut, scene, false);
}

// An error, the time-out, a closed session and the fetched user can each end the same login. The
// flag lets only the first of them remove the weight, and an automatic login without a pending one
// removes nothing.
void FBManager::endLoginWait() {
    if (!loginPending_) return;
    loginPending_ = false;
    ConnectionStateManager::getInstance()->removeLoading(ConnectionStateManager::LOADING_LOGIN);
}

void FBManager::PIOLogin() {
    // The flag stays false until the new session reports back, so nobody takes the old connection
    // for the new one.
    pioConnected_ = false;
    auto* director = engine::Director::getInstance();
    // This call replaces any waiting reconnection; left in place, that one would log in a second
    // time.
    director->getScheduler()->unschedule(kReconnectKey, this);
    // The social step is over once the backend login begins, so its time-out must not fire in the
    // middle of it.
    if (engine::Scene* scene = director->getRunningScene())
        director->getActionManager()->removeActionByTag(kTimeOutTag, scene);
    // Offline, the user id and name are left untouched and no guest id is made.
    if (!isOnline()) {
        dispatch(loginConnectionEnd);
        return;
    }
    // Without a social login the id and name are overwritten with the guest's, whatever they held
    // before. A logged-in player keeps the id set by onUserDetailFetched.
    if (!loggedIn_) {
        // A reconnection keeps the run's guest: a new id each time would leave its data behind.
        if (guestId_.empty()) guestId_ = makeGuestId();
        userId_ = guestId_;
        userName_ = "Guest";
    }
    playeriosession::SessionPlayerIO::getInstance()->startSession(userId_);
}

void FBManager::onBackendConnected() {
    pioConnected_ = true;
    reconnectDelay_ = kReconnectFirstDelay;
}

// Chooses between an immediate and a delayed new login. The delay grows with each loss until
// onBackendConnected sets it back.
void FBManager::onBackendDisconnected() {
    pioConnected_ = false;
    if (!isOnline()) {
        // No delay is needed offline: the login stops before a backend session is started, so it
        // cannot turn into a quick loop. The stored delay does not grow either.
        fbAutoLogin();
        return;
    }
    // A refusing backend must not be asked again at once, frame after frame.
    const float delay = reconnectDelay_;
    // Successive losses without a connection between them wait 1, 2, 4, 8, 16, 32 and 64 seconds,
    // then 64 each time.
    reconnectDelay_ = std::min(reconnectDelay_ * 2.0f, kReconnectMaxDelay);
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) {
            // PIOLogin removes this key too, but the branch of fbAutoLogin that reopens the
            // session does not. Removing it first makes isReconnectPending false on both paths.
            engine::Director::getInstance()->getScheduler()->unschedule(kReconnectKey, this);
            fbAutoLogin();
        },
        this, 0.0f, 0, delay, false, kReconnectKey);
}

bool FBManager::isReconnectPending() const {
    return engine::Director::getInstance()->getScheduler()->isScheduled(kReconnectKey, this);
}

void FBManager::setGuestIdSources(std::function<int64_t()> clockMs, std::function<uint32_t()> seed) {
    clockMs_ = std::move(clockMs);
    seed_ = std::move(seed);
}

std::string FBManager::makeGuestId() const {
    // The generator is new for each id, so the number depends on the seed alone; with both sources
    // fixed, the same id comes out every time.
    const uint32_t seed = seed_ ? seed_() : std::random_device("default")();
    std::mt19937 generator(seed);
    const int number = guestNumber(generator);
    const int64_t milliseconds = clockMs_ ? clockMs_()
                                          : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count();
    // With a clock of 5000 and the number 1234 the id is "gt50001234". The number has four digits
    // in every case, so it is the last four characters.
    return "gt" + std::to_string(milliseconds) + std::to_string(number);
}

// The order matters: the flag and the guest id must be cleared before PIOLogin. With the flag
// still set, the backend session would start under the old social id; with the guest id kept, the
// earlier guest would come back instead of a new one.
void FBManager::fbLogout() {
    if (Session* session = activeSession()) session->close();
    if (playerData_) playerData_->clearLocalData();
    loggedIn_ = false;
    friendsReceived_ = false;
    guestId_.clear();
    PIOLogin();
}

// Without an open session this does nothing. The answer is handled in onUserDetailFetched, through
// the listener for UserDetailDidFetch.
void FBManager::fetchUserDetail() {
    Session* session = activeSession();
    if (session && session->isOpened()) Facebook::getInstance()->fetchUserDetails(nullptr);
}

void FBManager::onSessionStateChanged() {
    Session* session = activeSession();
    // The fetch is skipped when a user is already present, so repeated status changes do not fetch
    // the details again.
    if (session && session->isOpened() && !Facebook::getInstance()->getUser()) fetchUserDetail();
}

void FBManager::onSessionStateChangedOff() {
    endLoginWait();
    // The cancelled message is only for a player who never got logged in; a session that closes
    // after a login just reports the new status.
    if (!loggedIn_) {
        const std::string text = LocalizedString::getString("LOGIN_CANCELLED") + "\n" +
                                 LocalizedString::getString("LOGIN_CANCELLED_SETTINGS_LINE1") + "\n" +
                                 LocalizedString::getString("LOGIN_CANCELLED_SETTINGS_LINE2");
        const std::string title = LocalizedString::getString("FACEBOOK_LOGIN");
        engine::MessageBox(text.c_str(), title.c_str());
    }
    dispatch(fbStatusChanged);
}

void FBManager::onUserDetailFetched() {
    auto* facebook = Facebook::getInstance();
    if (const auto* user = facebook->getUser()) {
        userId_ = user->getId();
        userName_ = user->getName();
    }
    // Must be set before PIOLogin below, which would otherwise replace the social id with a guest
    // id.
    loggedIn_ = true;
    dispatch(fbConnectionEnd);
    endLoginWait();
    // Starts the backend session again under the social id, even if a guest session was up until
    // now.
    PIOLogin();
    // The three fetches do not wait for each other. Each answer arrives at its own listener, which
    // sets its received flag and raises the matching event.
    facebook->fetchFriends(nullptr);
    facebook->fetchInvitableFriends(nullptr);
    vavir::facebook::AppRequests::getInstance()->fetchAppRequests(nullptr);
}

void FBManager::onFriendsFetched() {
    friendsReceived_ = true;
    dispatch(fbFriendsReceived);
    Session* session = activeSession();
    // Publishing is asked for only after the friends have arrived, and only if it has not been
    // granted yet.
    if (session && !session->hasPermission(kPublishPermission))
        session->requestPublishPermissions({kPublishPermission});
}

void FBManager::onInvitableFriendsFetched() {
    invitableReceived_ = true;
    dispatch(fbInvitableFriendsReceived);
}

void FBManager::onRequestsFetched() {
    requestsReceived_ = true;
    dispatch(fbRequestsReceived);
}

// Requests and invites.

void FBManager::sendRequest(const std::string& to, int type, int messageIndex) {
    // A single answer takes the same path as a list of one, with the same checks and completion.
    sendRequests({{to, messageIndex}}, type);
}

// Works in two phases: now the messages are turned into ids and set aside and the dialog is shown;
// later the callback removes them or gives them back. Nothing is sent when offline, logged out or
// without player data.
void FBManager::sendRequests(const std::vector<Answer>& answers, int type) {
    const std::string message = getMessageFromRequestType(type);
    if (!isOnline()) {
        gameUtils::InetUtils::getInstance()->inetCheck();
        return;
    }
    if (!loggedIn_) return;
    if (!playerData_) {
        engine::log("FBManager: no player data to answer a message of");
        return;
    }
    // The list may change before the dialog answers (a merge, another answer): the messages are found
    // again by their ids then.
    std::vector<std::string> recipients;
    std::vector<std::string> messageIds;
    std::vector<int> indexes;
    for (const Answer& answer : answers) {
        const std::string messageId = playerData_->messageIdAt(answer.messageIndex);
        // A message that cannot be found is left out and the others are still answered. The three
        // lists grow together, so equal positions belong to the same answer.
        if (messageId.empty()) {
            engine::log("FBManager: no inbox message %d to answer", answer.messageIndex);
            continue;
        }
        recipients.push_back(answer.to);
        messageIds.push_back(messageId);
        indexes.push_back(answer.messageIndex);
    }
    // With nothing left to answer there is no dialog, and no weight is added that a callback would
    // have to remove.
    if (recipients.empty()) return;
    auto* builder = vavir::facebook::RequestDialogBuilder::create();
    builder->setType(type)->setMessage(message)->setTo(vavir::utils::StringUtils::join(recipients, ","));
    // The lists are captured by value because the local ones are gone by the time the dialog
    // answers.
    builder->setCallback([recipients, type, messageIds](int error, const std::string& requestId,
                                                        const std::vector<std::string>&) {
        FBManager* social = getInstance();
        // A dialog that fails or returns no request id sent nothing, so no message is removed and
        // the map is told to make the messages active again.
        if (error != 0 || requestId.empty()) {
            social->dispatch(social->names_.reactivateMessagesMap);
            social->dispatch(social->names_.updateMessagesMap);
        } else {
            EventManager::getInstance()->triggerSocial("SEND_REQUEST");
            if (playerData_) {
                for (const std::string& messageId : messageIds) {
                    // Each index is looked up just before its removal, because removing one
                    // message may move the others. A negative index means the message has gone in
                    // the meantime and is skipped.
                    const int index = playerData_->findMessage(messageId);
                    if (index >= 0) playerData_->removeMessageAt(index);
                }
                // One sync after the loop covers all the removals.
                playerData_->sync();
            }
            social->dispatch(social->names_.updateMessagesMap);
            social->dispatch(social->names_.changeMessagesMap);
            auto* backend = playeriosession::SessionPlayerIO::getInstance();
            for (const std::string& to : recipients) {
                // Only given lives and boosters notify the recipients through the backend; the
                // other request types send no notification.
                if (type == requestkind::GIVE_LIFE) backend->sendNotification("send_life", to);
                if (type == requestkind::GIVE_BOOSTER) backend->sendNotification("send_booster", to);
            }
        }
        // Reached on success and on failure alike, to balance the addLoading made before the
        // dialog was shown.
        ConnectionStateManager::getInstance()->removeLoading(ConnectionStateManager::LOADING_REQUESTS);
    });
    // The indexes are used for the last time here, before the dialog is shown; the callback goes
    // by the ids.
    for (int index : indexes)
        playerData_->idleMessageAt(index);
    dispatch(names_.updateMessagesMap);
    // Added before show, so the weight is already there if the callback runs at once.
    ConnectionStateManager::getInstance()->addLoading(ConnectionStateManager::LOADING_REQUESTS);
    builder->build()->show();
}

// Unlike sendRequests, this answers no inbox message: it needs no player data to be sent, and a
// failed dialog only takes its weight off the indicator.
void FBManager::sendRequestWithCount(const std::string& to, int type, int count) {
    const std::string message = getMessageFromRequestType(type);
    if (!isOnline()) {
        gameUtils::InetUtils::getInstance()->inetCheck();
        return;
    }
    if (!loggedIn_) return;
    auto* builder = vavir::facebook::RequestDialogBuilder::create();
    builder->setType(type)->setMessage(message)->setTo(to);
    builder->setCallback([type, count](int error, const std::string& requestId,
                                       const std::vector<std::string>&) {
        if (error == 0 && !requestId.empty()) {
            auto* events = EventManager::getInstance();
            events->triggerSocial("SEND_REQUEST");
            if (type == requestkind::ASK_LIFE) events->triggerLifeRequested(count);
            // Relies on the three roadblock kinds being consecutive numbers, 21 to 23; the count
            // goes to analytics for each of them.
            if (type >= requestkind::ASK_ROADBLOCK_1 && type <= requestkind::ASK_ROADBLOCK_3)
                events->triggerRoadblockRequested(count);
            // The selection is cleared only after a successful send, so a cancelled dialog leaves
            // the chosen friends selected.
            if (playerData_) playerData_->removeFriendsToRequest();
            if (NotificationPopUp* box = getInstance()->getMessageBox()) {
                box->showWithIcon(LocalizedString::getString("NOTIFICATION_FB_MSG1"),
                                  LocalizedString::getString("NOTIFICATION_FB_MSG2"), true, "", "", "", 1);
            }
        }
        ConnectionStateManager::getInstance()->removeLoading(ConnectionStateManager::LOADING_REQUESTS);
    });
    ConnectionStateManager::getInstance()->addLoading(ConnectionStateManager::LOADING_REQUESTS);
    builder->build()->show();
}

void FBManager::sendInvite(const std::string& ids) {
    if (!isOnline()) {
        gameUtils::InetUtils::getInstance()->inetCheck();
        return;
    }
    // An invite needs a connection and at least one id, but no check of the login is made here.
    if (!ids.empty()) Facebook::getInstance()->invite(ids);
}

void FBManager::sendAllInvite() {
    if (!isOnline()) {
        gameUtils::InetUtils::getInstance()->inetCheck();
        return;
    }
    if (!loggedIn_) return;
    const std::vector<std::string> ids =
        playerData_ ? playerData_->friendsToInviteIds() : std::vector<std::string>{};
    // The selection is not cleared here but by the DidSendInvites listener, once the invites have
    // gone out.
    Facebook::getInstance()->invite(vavir::utils::StringUtils::join(ids, ","));
}

NotificationPopUp* FBManager::getMessageBox() {
    // Made on first use and then kept, so later requests reuse the same box.
    if (!messageBox_) messageBox_ = NotificationPopUp::create();
    return messageBox_.get();
}

// Achievements, app events and stories.

void FBManager::achievementRequest(const std::string& page, int method) {
    if (!loggedIn_) return;
    vavir::facebook::Request::create(
        "me/achievements", {{"achievement", engine::Value(std::string(getAchievementPages()) + page)}},
        static_cast<vavir::facebook::Request::Method>(method), nullptr)
        ->execute();
}

void FBManager::publishAchievement(const std::string& page) {
    achievementRequest(page, vavir::facebook::Request::POST);
}

void FBManager::deleteAchievement(const std::string& page) {
    achievementRequest(page, vavir::facebook::Request::DELETE);
}

// This and the next three methods pass the event on only for a logged-in player; a guest's events
// are dropped, not kept for later.
void FBManager::sendAchievedLevel(int level) {
    if (loggedIn_) vavir::facebook::AppEventsMgr::achievedLevelM(level);
}

void FBManager::sendTutorialCompleted(int tutorial) {
    if (loggedIn_) vavir::facebook::AppEventsMgr::completedTutorialM(tutorial);
}

void FBManager::sendCustomevent(const std::string& name) {
    if (loggedIn_) vavir::facebook::AppEventsMgr::customeventM(name);
}

void FBManager::sendPurchaseCompleted(int amount, const std::string& text1, const std::string& text2) {
    if (loggedIn_) vavir::facebook::AppEventsMgr::purchaseCompletedM(amount, text1, text2);
}

void FBManager::shareOpenGraph(const std::string& action, const std::string& object, const std::string& title,
                               const std::string& description, const std::string& /*fifth*/,
                               const std::string& last) {
    if (!loggedIn_) return;
    vavir::facebook::OGEventsMgr::send(getAppNamespace(), action, object, title, description, getShortLink(),
                                       last);
    // Counted when the story has been handed over; no result is waited for.
    EventManager::getInstance()->triggerSocial("OPEN_GRAPH");
}

// Maps a request type to its text key. The three roadblock levels share one text for asking and
// another for giving.
std::string FBManager::getMessageFromRequestType(int type) const {
    const char* key = nullptr;
    switch (type) {
        case requestkind::ASK_LIFE:
            key = "LIVES_SEND_MSG";
            break;
        case requestkind::ASK_BOOSTER:
            key = "BOOSTER_SEND_MSG";
            break;
        case requestkind::ASK_ROADBLOCK_1:
        case requestkind::ASK_ROADBLOCK_2:
        case requestkind::ASK_ROADBLOCK_3:
            key = "ROADBLOCK_SEND_MSG";
            break;
        case requestkind::GIVE_LIFE:
            key = "LIVES_ACCEPT_MSG";
            break;
        case requestkind::GIVE_BOOSTER:
            key = "BOOSTER_ACCEPT_MSG";
            break;
        case requestkind::GIVE_ROADBLOCK_1:
        case requestkind::GIVE_ROADBLOCK_2:
        case requestkind::GIVE_ROADBLOCK_3:
            key = "ROADBLOCK_ACCEPT_MSG";
            break;
        default:
            // Leaving here keeps a null key from reaching the lookup below; senders then carry on
            // with an empty message.
            return "";
    }
    using gameUtils::StringUtils;
    // The placeholder is taken out first because that can leave a space at the edge: "[X] lives
    // for you" becomes " lives for you", and trimming then gives "lives for you".
    return StringUtils::trim(StringUtils::replaceString(LocalizedString::getString(key), "[X]", ""));
}

const char* FBManager::getAppNamespace() {
    return MOXIBAN_SOCIAL_NAMESPACE;
}

const char* FBManager::getShortLink() {
    return MOXIBAN_SOCIAL_SHORT_LINK;
}

const char* FBManager::getAchievementPages() {
    return MOXIBAN_ACHIEVEMENT_PAGES;
}

}  // namespace managers
