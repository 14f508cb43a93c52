/*
 * Merges the connection state and a weighted count of running requests into one status. Callers
 * should pair `addLoading` with a `removeLoading` of the same weight. The event carries no
 * payload, so a receiver has to ask `getStatus`.
 */
#include "game/utils/ConnectionStateManager.h"

#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/utils/InetUtils.h"

namespace managers {
namespace {

std::unique_ptr<ConnectionStateManager>& instance() {
    static std::unique_ptr<ConnectionStateManager> holder;
    return holder;
}

}  // namespace

ConnectionStateManager* ConnectionStateManager::getInstance() {
    if (!instance()) instance().reset(new ConnectionStateManager());
    return instance().get();
}

void ConnectionStateManager::destroyInstance() {
    instance().reset();
}

ConnectionStateManager::ConnectionStateManager() {
    listeners_.add(gameUtils::InetUtils::STATUS_CHANGE, [this](engine::EventCustom*) { inetStatusChange(); });
}

int ConnectionStateManager::getStatus() {
    if (!gameUtils::InetUtils::getInstance()->hasInet()) {
        status_ = STATUS_OFFLINE;
    } else {
        // The count is kept while offline too, so requests still open show as loading once the
        // connection returns.
        status_ = loadingCount_ <= 0 ? STATUS_IDLE : STATUS_LOADING;
    }
    return status_;
}

void ConnectionStateManager::inetStatusChange() {
    getStatus();
    send();
}

void ConnectionStateManager::addLoading(int weight) {
    loadingCount_ += weight;
    if (status_ == STATUS_IDLE) {
        status_ = STATUS_LOADING;
        send();
    }
}

void ConnectionStateManager::removeLoading(int weight) {
    loadingCount_ -= weight;
    // From idle, adding 3 sends loading and adding 2 makes 5 silently; removing 3 leaves 2, still
    // loading, and removing 2 reaches 0 and sends idle.
    if (status_ == STATUS_LOADING && loadingCount_ <= 0) {
        status_ = STATUS_IDLE;
        loadingCount_ = 0;
        send();
    }
}

void ConnectionStateManager::send() const {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CONNECTIVITY_STATUS_CHANGE);
}

}  // namespace managers
