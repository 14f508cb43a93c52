/*
 * Ties the level's pause to the popup, with isShown checks so that repeated calls send no second
 * event.
 */
#include "game/level/PowerBuyPopup.h"

#include "game/level/PurchasePause.h"

void PowerBuyPopup::show(bool inGame) {
    if (isShown()) return;
    inGame_ = inGame;
    ModalLayoutPopup::show("");
    purchasepause::hold();
}

void PowerBuyPopup::hidden() {
    if (!isShown()) return;
    ModalLayoutPopup::hidden();
    purchasepause::release();
}
