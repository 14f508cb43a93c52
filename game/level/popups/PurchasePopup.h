#pragma once

#include "game/ui/ModalLayoutPopup.h"

// What the booster and power-up purchase popups share: while shown they hold the level paused
// ("totalPauseGame" when shown, "totalUnPauseGame" when hidden). The offers, prices and purchases
// join with the store.
class PurchasePopup : public ModalLayoutPopup {
public:
    void show(bool inGame);
    void hidden() override;
    bool isInGame() const { return inGame_; }

private:
    using ModalLayoutPopup::show;
    bool inGame_ = false;
};
