#pragma once

#include "game/services/PlayerState.h"

// The online facades' reading of the player's record (`managers::DataManager::getMe()`), the friends
// and the level being played (`managers::GameManager`, `LevelXMLReader`). The data manager installs
// it when it starts.
class PlayerRecordState : public managers::PlayerState {
public:
    Player player() const override;
    Level level() const override;
    Lives lives() const override;
    int lastRetry(int level) const override;
    bool isSpender() const override;
    bool isLevelEnded() const override;
    void addBoosters(int id, int count) override;
};
