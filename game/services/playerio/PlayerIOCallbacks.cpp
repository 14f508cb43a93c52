/*
 * Raises the social manager's events on the director's dispatcher when the backend connects, a
 * file arrives or there is no connection; one process-wide object does this, and it stays null
 * until initActiveCallbacks makes it.
 */
#include "game/services/playerio/PlayerIOCallbacks.h"

#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/services/FBManager.h"

namespace playeriosession {
namespace {

std::unique_ptr<PlayerIOCallbacks>& active() {
    static std::unique_ptr<PlayerIOCallbacks> callbacks;
    return callbacks;
}

void dispatch(const std::string& name, void* payload = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
}

}  // namespace

void PlayerIOCallbacks::initActiveCallbacks() {
    if (!active()) active() = std::make_unique<PlayerIOCallbacks>();
}

PlayerIOCallbacks* PlayerIOCallbacks::getActiveCallbacks() {
    return active().get();
}

void PlayerIOCallbacks::finishConnection() {
    auto* social = managers::FBManager::getInstance();
    // Runs before the event goes out, because noInetConnection raises the same event: what this
    // call changes is how a listener tells a real connection from a failed one.
    social->onBackendConnected();
    dispatch(social->loginConnectionEnd);
}

void PlayerIOCallbacks::finishFileDownload(const std::string& name) {
    // Listeners copy what they keep; the copy lives for the dispatch.
    std::string copy = name;
    dispatch(managers::FBManager::getInstance()->fileDownloaded, &copy);
}

void PlayerIOCallbacks::noInetConnection() {
    dispatch(managers::FBManager::getInstance()->loginConnectionEnd);
}

}  // namespace playeriosession
