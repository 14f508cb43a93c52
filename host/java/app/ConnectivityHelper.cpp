/*
 * Keeps one connection status that the game can poll, and queues a native call when it changes.
 */
#include "host/java/app/ConnectivityHelper.h"

#include "host/java/app/HostPackage.h"

namespace host::java {

std::string ConnectivityHelper::className() {
    return hostClassName("ConnectivityHelper");
}

ConnectivityHelper::ConnectivityHelper(jvm::World& world) : world_(world) {
    jvm::Class& cls = world.defineClass(className());
    cls.addStaticMethod("isConnected", "()I", [this](jvm::Call& call) { call.returnInt(status_); });
    cls.declareNative(kChangeEntryPoint, "()V");
}

void ConnectivityHelper::setStatus(int status) {
    if (status == status_) return;
    // Stored before the call is queued, so the game already reads the new status when the
    // notification arrives. Setting an equal status queues nothing.
    status_ = status;
    world_.deliverLater([this] { world_.callNative(className(), kChangeEntryPoint); });
}

}  // namespace host::java
