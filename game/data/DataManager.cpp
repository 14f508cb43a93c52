#include "game/data/DataManager.h"

#include <algorithm>

#include "engine/platform/UserDefault.h"
#include "game/content/GameXMLReader.h"
#include "game/data/UserData.h"
#include "game/utils/SoundUtils.h"

namespace managers {

namespace {

// Two distinct even masks: XOR with either keeps the lowest bit, which picks the mask back.
constexpr std::uint32_t kMaskEven = 0x5A3C96E4u;
constexpr std::uint32_t kMaskOdd = 0x2B7D41A6u;

std::uint32_t scramble(std::uint32_t value) {
    return value ^ ((value & 1u) ? kMaskOdd : kMaskEven);
}

}  // namespace

DataManager* DataManager::getInstance() {
    static DataManager* instance = new DataManager();
    return instance;
}

DataManager::DataManager() : me_(std::make_unique<UserData>()), ticks_([] { return std::int64_t{0}; }) {}

DataManager::~DataManager() = default;

int DataManager::ixor(int value) {
    return static_cast<int>(scramble(static_cast<std::uint32_t>(value)));
}

int DataManager::ixorAdd(int scrambled, int amount) {
    // Wrapping arithmetic: the sum of two scrambled-range ints must not be undefined.
    const auto plain = static_cast<std::uint32_t>(ixor(scrambled));
    return ixor(static_cast<int>(plain + static_cast<std::uint32_t>(amount)));
}

long long DataManager::ixor(long long value) {
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t low = scramble(static_cast<std::uint32_t>(bits));
    return static_cast<long long>((bits & 0xFFFFFFFF00000000ull) | low);
}

long long DataManager::ixorAdd(long long scrambled, int amount) {
    const auto plain = static_cast<std::uint64_t>(ixor(scrambled));
    return ixor(static_cast<long long>(plain + static_cast<std::uint64_t>(static_cast<long long>(amount))));
}

void DataManager::setCurrentTimeStamp(std::int64_t seconds, bool /*fromServer*/) {
    clockBase_ = seconds;
    tickBase_ = ticks_();
}

std::int64_t DataManager::getCurrenTimeStamp() const {
    return clockBase_ + ticks_() - tickBase_;
}

void DataManager::setTickSource(std::function<std::int64_t()> ticks) {
    const std::int64_t now = getCurrenTimeStamp();
    ticks_ = ticks ? std::move(ticks) : [] { return std::int64_t{0}; };
    setCurrentTimeStamp(now, false);
}

void DataManager::setEffectsVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == effectsVolume_) return;
    effectsVolume_ = volume;
    gameUtils::SoundUtils::setEffectsVolume(volume);
    engine::UserDefault::getInstance()->setFloatForKey("effectsVolume", volume);
}

void DataManager::setMusicVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    gameUtils::SoundUtils::setMusicVolume(volume);
    engine::UserDefault::getInstance()->setFloatForKey("musicVolume", volume);
}

int DataManager::getLastLevelCompleted() const {
    const int frontier = me_->getLastLevelCompleted();
    const int top = GameXMLReader::getInstance()->getTopLevel();
    return top > 0 ? std::min(frontier, top) : frontier;
}

}  // namespace managers
