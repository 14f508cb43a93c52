#pragma once

#include "game/level/popups/PurchasePopup.h"

// The power-play popup: pick a power-up, buy it, or arm one on the board in a level.
class PowerBuyPopup : public PurchasePopup {
public:
    static constexpr int kFirstPowerUp = 1000;

    static PowerBuyPopup* createWithUI(engine::Node* layout, engine::Node* owner) {
        return createWithLayout<PowerBuyPopup>(layout, owner);
    }
    void setPowerId(int id) { powerId_ = id; }
    int getPowerId() const { return powerId_; }

private:
    int powerId_ = kFirstPowerUp;
};
