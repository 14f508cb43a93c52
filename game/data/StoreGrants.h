#pragma once

#include "game/services/StorePlayerData.h"

// The store's grants on the player's record: lives, boosters, power-ups, roadblocks, the spender
// counter and the extra-moves achievement property. The data manager installs it into the store when
// it starts.
class StoreGrants : public managers::StorePlayerData {
public:
    void addLives(int count) override;
    void addBooster(int id, int amount, bool notify) override;
    void addPowerUp(int id, int amount, bool notify) override;
    void passRoadblock() override;
    int addSpender() override;
    void countExtraMovesBought() override;
};
