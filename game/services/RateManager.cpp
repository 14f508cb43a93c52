/*
 * Decides when to ask for a rating and remembers a final answer. `checkRate` registers this object
 * with the prompt on first need and shows the prompt at matching levels; the answer returns
 * through the listener methods, where rating and declining both set the stored flag that stops
 * later checks.
 */
#include "game/services/RateManager.h"

#include "engine/platform/UserDefault.h"
#include "game/content/GameXMLReader.h"
#include "game/services/PlayerState.h"
#include "game/utils/InetUtils.h"

namespace managers {

RateManager*& RateManager::instance() {
    // Kept until the process ends (tests end it with destroyInstance).
    static RateManager* made = nullptr;
    return made;
}

RateManager* RateManager::getInstance() {
    RateManager*& made = instance();
    if (!made) made = new RateManager();
    return made;
}

void RateManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

RateManager::~RateManager() {
    // The prompt holds a bare pointer, so it must be cleared before this object goes, but a
    // listener somebody else has set since is left alone.
    if (initialised_ && RatePrompt::getListener() == this) RatePrompt::setListener(nullptr);
}

bool RateManager::isAvailable() const {
    return gameUtils::InetUtils::getInstance()->hasInet();
}

void RateManager::initRate() {
    // Being offline leaves the flag unset, so a later call tries again.
    if (initialised_ || !isAvailable()) return;
    RatePrompt::setListener(this);
    RatePrompt::init();
    initialised_ = true;
}

void RateManager::checkRate() {
    if (engine::UserDefault::getInstance()->getBoolForKey(kRatedKey, false) || !isAvailable()) return;
    initRate();
    const int interval = GameXMLReader::getInstance()->getRateLevels();
    // Also keeps the remainder below from dividing by zero.
    if (interval <= 0) return;
    // With an interval of 5, level 10 shows the prompt and level 12 does not; level 0 counts as a
    // multiple too.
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
