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

UserData::UserData() : totalScore_(managers::DataManager::ixor(0LL)) {}

namespace {

int plainOr0(const std::unordered_map<int, int>& values, int level) {
    auto it = values.find(level);
    return it == values.end() ? 0 : managers::DataManager::ixor(it->second);
}

}  // namespace

int UserData::getScore(int level) const {
    return plainOr0(scores_, level);
}

int UserData::getStars(int level) const {
    return plainOr0(stars_, level);
}

int UserData::getLastRetry(int level) const {
    auto it = retries_.find(level);
    return it == retries_.end() ? 0 : it->second;
}

void UserData::setScore(int level, int score, bool save, bool notify) {
    if (level < 1 || score < 1) return;
    auto* data = managers::DataManager::getInstance();
    if (data->getMe() == this && save && notify)
        totalScore_ = managers::DataManager::ixorAdd(totalScore_, score);
    if (score <= getScore(level)) return;
    scores_[level] = managers::DataManager::ixor(score);
    if (notify)
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(data->names.data_change);
}

void UserData::setStars(int level, int stars, bool /*save*/, bool notify) {
    if (level <= 0 || stars <= 0 || stars <= getStars(level)) return;
    stars_[level] = managers::DataManager::ixor(stars);
    auto* data = managers::DataManager::getInstance();
    if (notify)
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(data->names.data_change);
}

void UserData::setLastRetry(int level, int count, bool /*save*/, bool notify) {
    if (level <= 0 || count < 0) return;
    if (count != 0 && count <= getLastRetry(level)) return;
    retries_[level] = count;
    auto* data = managers::DataManager::getInstance();
    if (notify)
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(data->names.data_change);
}

int UserData::getStarsCount() const {
    int total = 0;
    for (const auto& [level, stars] : stars_)
        total += managers::DataManager::ixor(stars);
    return total;
}

int UserData::getLastLevelCompleted() const {
    const int levelCount = managers::DataManager::getInstance()->getLevelCount();
    for (int level = 1; level <= levelCount; ++level) {
        if (getStars(level) == 0) return level;
    }
    return levelCount;
}

void UserData::clearData() {
    scores_.clear();
    stars_.clear();
    retries_.clear();
}

long long UserData::getTotalScore() const {
    return managers::DataManager::ixor(totalScore_);
}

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
