#include "game/services/playerio/SessionPlayerIO.h"

#include "engine/ui/Button.h"
#include "game/bridge/jni/Helper.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"
#include "game/utils/ResolutionUtils.h"

namespace playeriosession {

using vavir::jni::Helper;

SessionPlayerIO* SessionPlayerIO::getInstance() {
    static SessionPlayerIO* instance = new SessionPlayerIO();
    return instance;
}

void SessionPlayerIO::startSession(const std::string& userId) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.start, userId,
                           gameUtils::EnvironmentUtils::getInstance()->getPlayerIOGameId());
}

void SessionPlayerIO::sendNotification(const std::string& kind, const std::string& to) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendNotification, kind, to);
}

void SessionPlayerIO::sendGetFriendData(const std::string& friendId) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendGetFriendData, friendId);
}

void SessionPlayerIO::sendSyncWhats(bool flag, int whatsNewId) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendSyncWhats, flag, whatsNewId);
}

void SessionPlayerIO::sendVideoBooster(bool flag, int time) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendSyncVideoBooster, flag, time);
}

void SessionPlayerIO::sendSyncBoosterIntro(bool flag, int boosterId, int value) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendSyncBoosterIntro, flag, boosterId, value);
}

void SessionPlayerIO::sendSyncSpender(bool flag, int spender) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendSyncSpender, flag, spender);
}

void SessionPlayerIO::sendClearData() {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendClearData);
}

void SessionPlayerIO::setConnection() {
    gameUtils::InetUtils::getInstance()->readHostStatus();
}

void SessionPlayerIO::initResourceDownload(const std::string& name) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.initResourceDownload, name);
}

SessionPlayerIO::~SessionPlayerIO() {
    if (updateBox_) updateBox_->hide();
}

void SessionPlayerIO::showNeedsUpdate(engine::Node* parent) {
    if (!parent) return;
    if (!updateBox_) updateBox_ = NotificationPopUp::create();
    if (!updateBox_) return;
    updateBox_->show(LocalizedString::getString("NEW_VERSION"),
                     LocalizedString::getString("NEW_VERSION_AVAILABLE"), false, parent, "", "", "");
    if (engine::ui::Button* update =
            updateBox_->setOkButtonConfig(LocalizedString::getString("NEW_VERSION_UPDATE"), false)) {
        update->addTouchEventListener([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            CommonUtils::openURL("market://details?id=" + CommonUtils::getBundleId());
        });
    }
    gameUtils::ResolutionUtils::getInstance()->fixPositionXInverse(updateBox_.get());
}

}  // namespace playeriosession
