#pragma once

#include "game/utils/ModalLayoutPopup.h"

// The power-play popup: pick a power-up, buy it, or arm one on the board in a level. While shown it
// holds the level paused ("totalPauseGame" / "totalUnPauseGame"); the selectors and purchases join
// with the store.
class PowerBuyPopup : public ModalLayoutPopup {
public:
    static constexpr int kFirstPowerUp = 1000;

    static PowerBuyPopup* createWithUI(engine::Node* layout, engine::Node* owner) {
        return createWithLayout<PowerBuyPopup>(layout, owner);
    }
    void setPowerId(int id) { powerId_ = id; }
    int getPowerId() const { return powerId_; }
    void show(bool inGame);
    void hidden() override;
    bool isInGame() const { return inGame_; }

private:
    using ModalLayoutPopup::show;
    int powerId_ = kFirstPowerUp;
    bool inGame_ = false;
};
