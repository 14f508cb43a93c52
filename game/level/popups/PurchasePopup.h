#pragma once

#include <set>
#include <span>
#include <string>

#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"
#include "game/services/IAPManager.h"
#include "game/ui/ModalLayoutPopup.h"
#include "game/utils/OverlayScreen.h"

// What the booster and power-up purchase popups share: while shown they hold the level paused
// ("totalPauseGame" when shown, "totalUnPauseGame" when hidden) over a backdrop, the back key
// closes them, and a completed purchase reaches the popup once, and only for a product it asked
// the store for during this showing.
class PurchasePopup : public ModalLayoutPopup {
public:
    // An item's single product and its pack of 7 in the store.
    struct StoreOffer {
        int id;
        const std::string managers::IAPManager::*single;
        const std::string managers::IAPManager::*pack;
    };

    ~PurchasePopup() override;
    void show(bool inGame);
    void hidden() override;
    bool isInGame() const { return inGame_; }
    OverlayScreen* getOverlay() const { return overlay_.get(); }
    // Products asked for in this showing whose answer has not come.
    const std::set<std::string>& getPendingProducts() const { return pending_; }

protected:
    // The item's product in the table ("" for an item it lacks).
    static std::string productOf(std::span<const StoreOffer> offers, int id, bool pack);

    // Asks the store for the product; its completion comes to `onPurchased`.
    void buyProduct(const std::string& product);
    virtual void onPurchased(const std::string& product) = 0;
    // The shop's name as analytics knows it ("BoosterShop", "PowerShop").
    virtual std::string shopName() const = 0;

private:
    using ModalLayoutPopup::show;
    void onStoreAnswer(engine::EventCustom* event, bool completed);

    bool inGame_ = false;
    engine::RefPtr<OverlayScreen> overlay_;
    std::set<std::string> pending_;
    // The back key, heard while shown.
    gameUtils::CustomListeners backKey_;
    // The store's answers, heard from the first purchase of a showing until it is hidden.
    gameUtils::CustomListeners store_;
};
