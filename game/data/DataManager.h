#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "game/data/GameEventNames.h"

class UserData;

namespace managers {

// The data manager's event names, in their fixed order ("lifes_change" is never sent).
#define MOXIBAN_DATA_EVENTS(X)       \
    X(data_change, custom)           \
    X(data_change_lifes, custom)     \
    X(data_change_boosters, custom)  \
    X(data_change_powers, custom)    \
    X(data_change_magicfood, custom) \
    X(booster_change, custom)        \
    X(powers_change, custom)         \
    X(lifes_change, unsent)

struct DataEventNames {
#define MOXIBAN_DECLARE_EVENT(name, kind) const std::string name{#name};
    MOXIBAN_DATA_EVENTS(MOXIBAN_DECLARE_EVENT)
#undef MOXIBAN_DECLARE_EVENT

#define MOXIBAN_COUNT_EVENT(name, kind) +1
    static constexpr size_t kCount = 0 MOXIBAN_DATA_EVENTS(MOXIBAN_COUNT_EVENT);
#undef MOXIBAN_COUNT_EVENT

    std::array<NamedEvent, kCount> inOrder() const {
#define MOXIBAN_LIST_EVENT(name, kind) NamedEvent{&name, EventKind::kind},
        return {MOXIBAN_DATA_EVENTS(MOXIBAN_LIST_EVENT)};
#undef MOXIBAN_LIST_EVENT
    }
};

// Owner of the player's data in memory: the player's record, the game clock and the scrambler of
// the counters the player could gain from. The database, the friends, the inbox and the backend
// synchronisation join it as the rest of the player's data is built.
class DataManager : public engine::Ref {
public:
    static DataManager* getInstance();

    // Scrambled counters are kept only in this form: the XOR with one of two even masks chosen by the
    // lowest bit, which survives, so the same call scrambles and unscrambles.
    static int ixor(int value);
    // Unscrambles, adds `amount`, scrambles again.
    static int ixorAdd(int scrambled, int amount);
    // The 64-bit forms scramble the low word only; the add carries into the high word.
    static long long ixor(long long value);
    static long long ixorAdd(long long scrambled, int amount);

    UserData* getMe() const { return me_.get(); }

    // Anchors the game clock at `seconds` (the device time at start, later the server time).
    void setCurrentTimeStamp(std::int64_t seconds, bool fromServer);
    // The clock base plus the ticks counted since it was set, in seconds.
    std::int64_t getCurrenTimeStamp() const;
    // The device's tick counter in seconds; tests and the device bridge install it.
    void setTickSource(std::function<std::int64_t()> ticks);

    // The sound volumes, 0 to 1. Setting one clamps it and, when it changes, applies it to the
    // sounds playing and keeps it in the settings store.
    float getEffectsVolume() const { return effectsVolume_; }
    float getMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    void setMusicVolume(float volume);

    // The player's frontier level: the first level without stars, capped at the game's top level.
    int getLastLevelCompleted() const;
    // Levels of the game (the game settings' "totalLevels" once read).
    int getLevelCount() const { return levelCount_; }
    void setLevelCount(int count) { levelCount_ = count; }

    const DataEventNames names;

private:
    DataManager();
    ~DataManager() override;

    std::unique_ptr<UserData> me_;
    std::int64_t clockBase_ = 0;
    std::int64_t tickBase_ = 0;
    std::function<std::int64_t()> ticks_;
    float effectsVolume_ = 0.8f;
    float musicVolume_ = 0.4f;
    int levelCount_ = 80;
};

}  // namespace managers
