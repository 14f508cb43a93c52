#pragma once

#include "game/utils/ModalLayoutPopup.h"

// The popup that sells one booster (double cash, special mix or mood relief), singly or as a pack.
// While shown it holds the level paused ("totalPauseGame" / "totalUnPauseGame"); the offers, prices
// and purchases join with the store.
class BoosterBuyPopup : public ModalLayoutPopup {
public:
    static BoosterBuyPopup* createWithUI(engine::Node* layout, engine::Node* owner) {
        return createWithLayout<BoosterBuyPopup>(layout, owner);
    }
    // Must precede `show`.
    void setBoosterId(int id) { boosterId_ = id; }
    int getBoosterId() const { return boosterId_; }
    void show(bool inGame);
    void hidden() override;
    bool isInGame() const { return inGame_; }

private:
    using ModalLayoutPopup::show;
    int boosterId_ = -1;
    bool inGame_ = false;
};
