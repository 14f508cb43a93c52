#include "game/services/playerio/SessionPlayerIO.h"

#include "game/bridge/jni/Helper.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/InetUtils.h"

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

void SessionPlayerIO::sendClearData() {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendClearData);
}

void SessionPlayerIO::setConnection() {
    gameUtils::InetUtils::getInstance()->readHostStatus();
}

}  // namespace playeriosession
