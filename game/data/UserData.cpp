#include "game/data/UserData.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"

namespace {

std::int64_t now() {
    return managers::DataManager::getInstance()->getCurrenTimeStamp();
}

}  // namespace

int UserData::getLives() const {
    const std::int64_t elapsed = now() - livesClock_;
    if (elapsed <= 0) return 0;
    return static_cast<int>(std::min<std::int64_t>(elapsed / secondsPerLife_, maxLives_));
}

int UserData::getSecondsNextLive() const {
    const std::int64_t elapsed = now() - livesClock_;
    if (elapsed > 0 && elapsed / secondsPerLife_ >= maxLives_) return -1;
    return static_cast<int>(secondsPerLife_ - elapsed % secondsPerLife_);
}

std::int64_t UserData::fullClock() const {
    return now() - std::int64_t{maxLives_} * secondsPerLife_;
}

void UserData::setLives(std::int64_t clock) {
    livesClock_ = std::clamp(clock, fullClock(), now() - 1);
}

void UserData::addLife(bool notify) {
    const std::int64_t full = fullClock();
    livesClock_ = livesClock_ < full ? full : livesClock_ - secondsPerLife_;
    saveLives(notify);
}

void UserData::consumeLife(bool notify) {
    livesClock_ = std::max(livesClock_, fullClock()) + secondsPerLife_;
    saveLives(notify);
}

void UserData::saveLives(bool notify) {
    auto* data = managers::DataManager::getInstance();
    if (data->getMe() != this) return;
    if (notify) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            data->names.data_change_lifes, nullptr);
    }
}
