/*
 * Plays the part of the shop for the extra-moves offer by sending the events a finished purchase
 * would cause. The store counts as available for as long as this object lives. answer() has to be
 * called repeatedly, since it acts only if a purchase is pending at that moment.
 */
#include "desktop/DesktopStore.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/level/InGameScene.h"
#include "game/level/popups/ExtraButton.h"
#include "game/level/popups/OutOfMovesPopUp.h"
#include "game/services/IAPManager.h"

namespace moxiban::desktop {

DesktopStore::DesktopStore() {
    managers::IAPManager::getInstance()->setAvailable(true);
}

DesktopStore::~DesktopStore() {
    managers::IAPManager::getInstance()->setAvailable(false);
}

std::string DesktopStore::answer(InGameScene* level) {
    OutOfMovesPopUp* offer = level ? level->getOutOfMovesPopUp() : nullptr;
    ExtraButton* extra = offer ? offer->getExtraButton() : nullptr;
    // No level, no offer, no button or no pending purchase all end here, before an event is sent.
    if (!extra || !extra->isPurchasePending()) return "";
    auto* store = managers::IAPManager::getInstance();
    managers::TransactionInfo bought;
    bought.productId = store->itemExtraMoves;
    bought.productName = store->itemExtraMoves;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // The event carries a pointer to the local `bought`, which is valid only until answer()
    // returns.
    events->dispatchCustomEvent(store->iap_on_purchased, &bought);
    // The store's grant of this product.
    events->dispatchCustomEvent(managers::GameManager::getInstance()->names.addMoreMoves);
    const std::string price = extra->getPriceLabel() ? " for " + extra->getPriceLabel()->getString() : "";
    return std::to_string(InGameScene::kMoreMoves) + " more moves" + price;
}

}  // namespace moxiban::desktop
