/*
 * Turns each C++ call into one static call on the Java backend client. Every operation without a
 * result goes through the call template, which picks the cached method handle from Helper::pio;
 * getMinSpace, the only one with a result, calls the bridge itself. The object holds no state, so
 * waiting answers, the seed and the connection are all tracked elsewhere.
 */
#include "game/services/playerio/playerioMgr.h"

#include "game/bridge/jni/Helper.h"

namespace playeriosession {
namespace {

using vavir::jni::Helper;

// Takes a pointer to the handle's field instead of the handle, so the value is read from
// Helper::pio at the moment of the call. The arguments must match the Java method's signature in
// number, order and type: JNI does not check them against a method id, and a mismatch is undefined
// behaviour.
template <typename... A>
void call(jmethodID Helper::PIOMethods::*method, const A&... args) {
    Helper::callStaticVoid(Helper::classes.pio, Helper::pio.*method, args...);
}

}  // namespace

playerioMgr* playerioMgr::getInstance() {
    static playerioMgr* instance = new playerioMgr();
    return instance;
}

void playerioMgr::start(const std::string& userId, const std::string& gameId) {
    call(&Helper::PIOMethods::start, userId, gameId);
}

void playerioMgr::sendSyncLevels(const std::string& payload) {
    call(&Helper::PIOMethods::sendSyncLevels, payload);
}

void playerioMgr::sendSyncBoosters(const std::string& payload) {
    call(&Helper::PIOMethods::sendSyncBoosters, payload);
}

void playerioMgr::sendSyncPowers(const std::string& payload) {
    call(&Helper::PIOMethods::sendSyncPowers, payload);
}

void playerioMgr::sendSyncRBFriends(const std::string& payload) {
    call(&Helper::PIOMethods::sendSyncRBFriends, payload);
}

void playerioMgr::sendSyncMessages(const std::string& payload) {
    call(&Helper::PIOMethods::sendSyncMessages, payload);
}

void playerioMgr::sendSyncMagicFood(const std::string& payload) {
    call(&Helper::PIOMethods::sendSyncMagicFood, payload);
}

void playerioMgr::sendSyncLifes(int livesClock) {
    call(&Helper::PIOMethods::sendSyncLifes, livesClock);
}

void playerioMgr::sendSyncRoadblock(int roadblocks) {
    call(&Helper::PIOMethods::sendSyncRoadblock, roadblocks);
}

void playerioMgr::sendGetFriendData(const std::string& friendId) {
    call(&Helper::PIOMethods::sendGetFriendData, friendId);
}

void playerioMgr::sendSyncSpender(bool flag, int value) {
    call(&Helper::PIOMethods::sendSyncSpender, flag, value);
}

void playerioMgr::sendSyncWhats(bool flag, int value) {
    call(&Helper::PIOMethods::sendSyncWhats, flag, value);
}

void playerioMgr::sendSyncStory(bool flag, int value) {
    call(&Helper::PIOMethods::sendSyncStory, flag, value);
}

void playerioMgr::sendSyncVideoBooster(bool flag, int value) {
    call(&Helper::PIOMethods::sendSyncVideoBooster, flag, value);
}

void playerioMgr::sendSyncBoosterIntro(bool flag, int boosterId, int value) {
    // The last two are both ints, so swapping them would compile and pass unnoticed.
    call(&Helper::PIOMethods::sendSyncBoosterIntro, flag, boosterId, value);
}

void playerioMgr::sendNotification(const std::string& kind, const std::string& to) {
    call(&Helper::PIOMethods::sendNotification, kind, to);
}

void playerioMgr::sendClearData() {
    call(&Helper::PIOMethods::sendClearData);
}

// Only asks the Java side to disconnect. The pending marks and the seed are reset in
// PlayerIOMessages::disconnected, when the Java side reports through nativeDisconnect.
void playerioMgr::disconnect() {
    call(&Helper::PIOMethods::disconnect);
}

void playerioMgr::buyUsingPlayerIO(const std::string& product) {
    call(&Helper::PIOMethods::buyUsingPlayerIO, product);
}

void playerioMgr::initResourceDownload(const std::string& name) {
    call(&Helper::PIOMethods::initResourceDownload, name);
}

void playerioMgr::writeError(const std::string& text) {
    call(&Helper::PIOMethods::writeError, text);
}

int playerioMgr::getMinSpace() {
    // An empty result from the bridge becomes 0, so a caller cannot tell a failed call from a real
    // answer of 0.
    return Helper::callStatic<int>(Helper::classes.pio, Helper::pio.getMinSpace).value_or(0);
}

}  // namespace playeriosession
