#include "game/services/IAPManager.h"

#include "engine/base/Log.h"

namespace managers {

IAPManager* IAPManager::getInstance() {
    static IAPManager* instance = new IAPManager();
    return instance;
}

void IAPManager::buy(const std::string& id) {
    if (!available_) {
        engine::log("IAPManager: the store is not available; '%s' is not bought", id.c_str());
        return;
    }
    engine::log("IAPManager: buying '%s'", id.c_str());
}

std::string IAPManager::getFormattedPrice(const std::string& /*id*/, const std::string& fallback) const {
    return fallback;
}

}  // namespace managers
