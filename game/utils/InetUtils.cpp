/*
 * Keeps the last connection status read from the device and sends an event when a new reading
 * differs. The native function called by the Java helper passes no status along; it makes
 * `readHostStatus` fetch the current one, so both ways of updating end in `changeInternalStatus`.
 */
#include "game/utils/InetUtils.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "game/bridge/jni/Helper.h"
#include "game/bridge/jni/HostClasses.h"
#include "game/utils/LocalizedString.h"

namespace gameUtils {

using vavir::jni::Helper;

InetUtils* InetUtils::getInstance() {
    static InetUtils instance;
    return &instance;
}

void InetUtils::changeInternalStatus(int status) {
    if (status == status_) return;
    // Stored before the event goes out, because listeners run during the dispatch and
    // `ConnectionStateManager` asks `hasInet` in its handler.
    status_ = status;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(STATUS_CHANGE);
}

void InetUtils::readHostStatus() {
    // A Java call that yields no value counts as `STATUS_NONE`, and is announced if the status was
    // different before.
    changeInternalStatus(
        Helper::callStatic<int>(Helper::classes.connectivity, Helper::connectivity.isConnected)
            .value_or(STATUS_NONE));
}

void InetUtils::inetCheck() const {
    if (!hasInet()) showNoConnectionMessage();
}

void InetUtils::showNoConnectionMessage() const {
    const std::string text = LocalizedString::getString("NO_CONNECTIVITY");
    const std::string title = LocalizedString::getString("CONNECTION_PROBLEM");
    engine::MessageBox(text.c_str(), title.c_str());
}

}  // namespace gameUtils

// The connectivity helper reports a change of the device's connection.
extern "C" JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(ConnectivityHelper, nativeConnectivityChanged)(JNIEnv*,
                                                                                                    jclass) {
    vavir::jni::Helper::runEntryPoint("ConnectivityHelper.nativeConnectivityChanged",
                                      [] { gameUtils::InetUtils::getInstance()->readHostStatus(); });
}
