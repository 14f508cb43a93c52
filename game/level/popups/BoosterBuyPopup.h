#pragma once

#include "game/level/popups/PurchasePopup.h"

// The popup that sells one booster (double cash, special mix or mood relief), singly or as a pack.
class BoosterBuyPopup : public PurchasePopup {
public:
    static BoosterBuyPopup* createWithUI(engine::Node* layout, engine::Node* owner) {
        return createWithLayout<BoosterBuyPopup>(layout, owner);
    }
    // Must precede `show`.
    void setBoosterId(int id) { boosterId_ = id; }
    int getBoosterId() const { return boosterId_; }

private:
    int boosterId_ = -1;
};
