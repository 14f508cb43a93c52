/*
 * Forwards the game's requests to the Java backend client and keeps count of those whose answers
 * are awaited. A send that expects data first raises a loading mark through expectAnswer;
 * answerArrived lowers one mark, and dropPendingAnswers lowers the rest when the session is lost.
 * Answers do not return through these methods but through PlayerIOMessages, which reads the static
 * player data pointer held here. The same object remembers that an update is needed and owns the
 * box that says so.
 */
#include "game/services/playerio/SessionPlayerIO.h"

#include "engine/ui/Button.h"
#include "game/services/playerio/BackendPlayerData.h"
#include "game/services/playerio/PlayerIOCallbacks.h"
#include "game/services/playerio/playerioMgr.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"
#include "game/utils/ResolutionUtils.h"

namespace playeriosession {
namespace {

playerioMgr* client() {
    return playerioMgr::getInstance();
}

}  // namespace

SessionPlayerIO* SessionPlayerIO::getInstance() {
    static SessionPlayerIO* instance = new SessionPlayerIO();
    return instance;
}

// Any first use of the session comes through here, so the callbacks exist before a message or a
// download needs them.
SessionPlayerIO::SessionPlayerIO() {
    PlayerIOCallbacks::initActiveCallbacks();
}

SessionPlayerIO::~SessionPlayerIO() {
    if (updateBox_) updateBox_->hide();
}

// Leaves the player data pointer alone, since it is borrowed and its owner takes it back.
void SessionPlayerIO::resetState() {
    pendingAnswers_ = 0;
    needsUpdate_ = false;
    if (updateBox_) updateBox_->hide();
    updateBox_ = nullptr;
}

void SessionPlayerIO::startSession(const std::string& userId) {
    // A new session is signed from scratch until the backend gives its value.
    if (playerData_) playerData_->setHashSeed(0);
    // Started only after the seed is cleared; in the opposite order, a quick time record from the
    // backend could have its seed overwritten with 0.
    client()->start(userId, gameUtils::EnvironmentUtils::getInstance()->getPlayerIOGameId());
}

// Each call must be matched by one answerArrived or be cleared by dropPendingAnswers, or the
// loading mark stays up. Callers raise it before the Java call, so an answer that came during the
// call would find its mark.
void SessionPlayerIO::expectAnswer() {
    ++pendingAnswers_;
    managers::ConnectionStateManager::getInstance()->addLoading(
        managers::ConnectionStateManager::LOADING_MESSAGES);
}

void SessionPlayerIO::answerArrived() {
    // Ignores an answer nobody waits for, so the indicator never loses more marks than were raised
    // here. For example, after sendSyncLevels and sendSyncBoosters the count is 2; two answers
    // bring it to 0, and a third returns here without touching the indicator.
    if (pendingAnswers_ <= 0) return;
    --pendingAnswers_;
    managers::ConnectionStateManager::getInstance()->removeLoading(
        managers::ConnectionStateManager::LOADING_MESSAGES);
}

void SessionPlayerIO::dropPendingAnswers() {
    // Goes through answerArrived rather than zeroing the count, so that each waiting mark is also
    // removed from the indicator: a count of 3 makes three removals.
    while (pendingAnswers_ > 0)
        answerArrived();
}

void SessionPlayerIO::sendSyncLevels(const std::string& payload) {
    expectAnswer();
    client()->sendSyncLevels(payload);
}

void SessionPlayerIO::sendSyncBoosters(const std::string& payload) {
    expectAnswer();
    client()->sendSyncBoosters(payload);
}

void SessionPlayerIO::sendSyncPowers(const std::string& payload) {
    expectAnswer();
    client()->sendSyncPowers(payload);
}

void SessionPlayerIO::sendSyncRBFriends(const std::string& payload) {
    expectAnswer();
    client()->sendSyncRBFriends(payload);
}

void SessionPlayerIO::sendSyncMessages(const std::string& payload) {
    expectAnswer();
    client()->sendSyncMessages(payload);
}

// Raises no mark, so whatever handles a reply to it must not call answerArrived, which would take
// the mark of another request that is still waiting.
void SessionPlayerIO::sendSyncMagicFood(const std::string& payload) {
    client()->sendSyncMagicFood(payload);
}

void SessionPlayerIO::sendSyncLifes(int livesClock) {
    expectAnswer();
    client()->sendSyncLifes(livesClock);
}

void SessionPlayerIO::sendSyncRoadblock(int roadblocks) {
    expectAnswer();
    client()->sendSyncRoadblock(roadblocks);
}

void SessionPlayerIO::sendSyncSpender(bool flag, int value) {
    client()->sendSyncSpender(flag, value);
}

void SessionPlayerIO::sendSyncWhats(bool flag, int whatsNewId) {
    client()->sendSyncWhats(flag, whatsNewId);
}

void SessionPlayerIO::sendSyncStory(bool flag, int value) {
    client()->sendSyncStory(flag, value);
}

void SessionPlayerIO::sendVideoBooster(bool flag, int time) {
    client()->sendSyncVideoBooster(flag, time);
}

void SessionPlayerIO::sendSyncBoosterIntro(bool flag, int boosterId, int value) {
    client()->sendSyncBoosterIntro(flag, boosterId, value);
}

void SessionPlayerIO::sendGetFriendData(const std::string& friendId) {
    client()->sendGetFriendData(friendId);
}

void SessionPlayerIO::sendNotification(const std::string& kind, const std::string& to) {
    client()->sendNotification(kind, to);
}

void SessionPlayerIO::sendClearData() {
    client()->sendClearData();
}

void SessionPlayerIO::initResourceDownload(const std::string& name) {
    client()->initResourceDownload(name);
}

void SessionPlayerIO::writeError(const std::string& text) {
    client()->writeError(text);
}

int SessionPlayerIO::getMinSpace() {
    return client()->getMinSpace();
}

void SessionPlayerIO::setConnection() {
    gameUtils::InetUtils::getInstance()->readHostStatus();
}

void SessionPlayerIO::showNeedsUpdate(engine::Node* parent) {
    if (!parent) return;
    // The box is made on the first notice and kept, so later notices reuse it until resetState
    // lets it go.
    if (!updateBox_) updateBox_ = NotificationPopUp::create();
    if (!updateBox_) return;
    updateBox_->show(LocalizedString::getString("NEW_VERSION"),
                     LocalizedString::getString("NEW_VERSION_AVAILABLE"), false, parent, "", "", "");
    if (engine::ui::Button* update =
            updateBox_->setOkButtonConfig(LocalizedString::getString("NEW_VERSION_UPDATE"), false)) {
        update->addTouchEventListener([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // The listener receives every touch phase; acting only on the end of a touch keeps one
            // tap from opening the store several times.
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            CommonUtils::openURL("market://details?id=" + CommonUtils::getBundleId());
        });
    }
    gameUtils::ResolutionUtils::getInstance()->fixPositionXInverse(updateBox_.get());
}

}  // namespace playeriosession
