/*
 * Carries a shop popup through one showing: pause event, backdrop, analytics and back key on the
 * way in, and the reverse on the way out. A purchase is noted in pending_ before the store is
 * asked, and the store's events are matched against that set, so answers to other requests are
 * dropped. Hiding clears the listeners and the set, so a late answer no longer reaches the popup.
 */
#include "game/level/popups/PurchasePopup.h"

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/services/IAPManager.h"
#include "game/utils/OverlayScreen.h"

namespace {

void send(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

}  // namespace

// The callbacks capture this, so they must not outlive the popup, even when it is destroyed while
// shown.
PurchasePopup::~PurchasePopup() {
    store_.clear();
    backKey_.clear();
}

void PurchasePopup::show(bool inGame) {
    if (isShown()) return;
    inGame_ = inGame;
    if (!overlay_) overlay_ = OverlayScreen::create();
    // The negative order draws the backdrop beneath the popup's other children.
    addChild(overlay_.get(), -1);
    ModalLayoutPopup::show("");
    send(managers::GameManager::getInstance()->names.totalPauseGame);
    const std::string shop = shopName();
    managers::EventManager::getInstance()->triggerShopEntered(shop, shop,
                                                              shop + (inGame ? "Ingame" : "Pregame"));
    managers::EventManager::getInstance()->showInter("IAP Store");
    backKey_.addWithNode(getLayout(), managers::GameManager::getInstance()->names.backButton,
                         [this](engine::EventCustom* event) {
                             // The back key closes this popup and nothing under it.
                             event->stopPropagation();
                             hidden();
                         });
}

void PurchasePopup::hidden() {
    if (!isShown()) return;
    backKey_.clear();
    store_.clear();
    pending_.clear();
    ModalLayoutPopup::hidden();
    if (overlay_) overlay_->removeFromParent();
    send(managers::GameManager::getInstance()->names.totalUnPauseGame);
}

// The table holds pointers to members, so the name is read from the store instance at the time of
// the call.
std::string PurchasePopup::productOf(std::span<const StoreOffer> offers, int id, bool pack) {
    for (const StoreOffer& offer : offers) {
        if (offer.id == id) return managers::IAPManager::getInstance()->*(pack ? offer.pack : offer.single);
    }
    return "";
}

void PurchasePopup::buyProduct(const std::string& product) {
    auto* store = managers::IAPManager::getInstance();
    // Listeners are added once per showing and before buy(), so a second purchase does not double
    // them and an immediate answer is still heard.
    if (store_.empty()) {
        store_.add(store->iap_on_purchased,
                   [this](engine::EventCustom* event) { onStoreAnswer(event, true); });
        store_.add(store->iap_on_cancelled,
                   [this](engine::EventCustom* event) { onStoreAnswer(event, false); });
        store_.add(store->iap_on_failed, [this](engine::EventCustom* event) { onStoreAnswer(event, false); });
    }
    if (store->isAvailable()) pending_.insert(product);
    store->buy(product);
}

void PurchasePopup::onStoreAnswer(engine::EventCustom* event, bool completed) {
    const auto* info = static_cast<const managers::TransactionInfo*>(event->getUserData());
    // Cancelled and failed answers also remove their entry, but only a completed one goes on to
    // onPurchased.
    if (!info || pending_.erase(info->productName) == 0) return;
    if (completed) onPurchased(info->productName);
}
