#include "game/services/RateManager.h"

#include "engine/platform/UserDefault.h"
#include "game/content/GameXMLReader.h"
#include "game/services/PlayerState.h"
#include "game/utils/InetUtils.h"

namespace managers {

std::unique_ptr<RateManager>& RateManager::instance() {
    static std::unique_ptr<RateManager> made;
    return made;
}

RateManager* RateManager::getInstance() {
    auto& made = instance();
    if (!made) made.reset(new RateManager());
    return made.get();
}

void RateManager::destroyInstance() {
    instance().reset();
}

RateManager::~RateManager() {
    if (initialised_ && RatePrompt::getListener() == this) RatePrompt::setListener(nullptr);
}

bool RateManager::isAvailable() const {
    return gameUtils::InetUtils::getInstance()->hasInet();
}

void RateManager::initRate() {
    if (initialised_ || !isAvailable()) return;
    RatePrompt::setListener(this);
    RatePrompt::init();
    initialised_ = true;
}

void RateManager::checkRate() {
    if (engine::UserDefault::getInstance()->getBoolForKey(kRatedKey, false) || !isAvailable()) return;
    initRate();
    const int interval = GameXMLReader::getInstance()->getRateLevels();
    if (interval <= 0) return;
    if (PlayerState::current().player().lastLevel % interval == 0) RatePrompt::show(true);
}

void RateManager::onDeclineToRate() {
    markRated();
}

void RateManager::onRate() {
    markRated();
}

void RateManager::markRated() {
    engine::UserDefault::getInstance()->setBoolForKey(kRatedKey, true);
}

}  // namespace managers
