/*
 * Pairs one pause hold with each showing; the isShown guards keep repeated calls from unbalancing
 * it.
 */
#include "game/level/BoosterBuyPopup.h"

#include "game/level/PurchasePause.h"

void BoosterBuyPopup::show(bool inGame) {
    if (isShown()) return;
    inGame_ = inGame;
    ModalLayoutPopup::show("");
    purchasepause::hold();
}

void BoosterBuyPopup::hidden() {
    if (!isShown()) return;
    ModalLayoutPopup::hidden();
    purchasepause::release();
}
