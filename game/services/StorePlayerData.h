#pragma once

namespace managers {

// What the store's grants change of the player's data, which stands on a floor above the store: the
// player's data hands its implementation in when it starts (`IAPManager::setPlayerData`) and takes it
// back when it ends. Every change is saved.
class StorePlayerData {
public:
    virtual ~StorePlayerData() = default;

    // Lives added one by one; only the last is announced.
    virtual void addLives(int count) = 0;
    virtual void addBooster(int id, int amount, bool notify) = 0;
    virtual void addPowerUp(int id, int amount, bool notify) = 0;
    // One more roadblock opened, which the next map plays.
    virtual void passRoadblock() = 0;
    // The player's purchases so far, counted on; answers the new count.
    virtual int addSpender() = 0;
    virtual void countExtraMovesBought() = 0;
};

}  // namespace managers
