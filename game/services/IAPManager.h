#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"
#include "game/services/IAPMgr.h"
#include "game/services/StorePlayerData.h"
#include "game/services/TransactionInfo.h"

class NotificationPopUp;

namespace managers {

// The store the screens buy from and read prices of. It starts the purchase plug-in's listener,
// says how a purchase goes (in progress, connecting, impossible offline, failed, completed) in its
// message box, and grants the goods of a completed purchase of one of its 19 products: only here do
// bought lives, moves, roadblock passes, boosters and power-ups come from.
class IAPManager {
public:
    // Made on first use: the plug-in's listener, the message box, the listeners, the product request.
    static IAPManager* getInstance();
    // Ends the instance (tests); the next `getInstance` starts afresh.
    static void destroyInstance();
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    // The player's data the grants change; null while none is installed.
    static void setPlayerData(StorePlayerData* data);

    const std::string itemRefillLives{"com.quorvane.Moxiban.itemRefillLives"};
    const std::string itemExtraMoves{"com.quorvane.Moxiban.itemExtraMoves"};
    const std::string itemPassRoadblock{"com.quorvane.Moxiban.itemPassRoadblock"};
    const std::string itemDoubleCash{"com.quorvane.Moxiban.itemDoubleCash"};
    const std::string itemSpecialMix{"com.quorvane.Moxiban.itemSpecialMix"};
    const std::string itemMoodReset{"com.quorvane.Moxiban.itemMoodReset"};
    const std::string itemRainbowIceCream{"com.quorvane.Moxiban.itemRainbowIceCream"};
    const std::string itemCoffeeMaker{"com.quorvane.Moxiban.itemCoffeeMaker"};
    const std::string itemBoosterCinnamonRoll{"com.quorvane.Moxiban.itemBoosterCinnamonRoll"};
    const std::string itemBoosterBundle1{"com.quorvane.Moxiban.itemBoosterBundle1"};
    const std::string itemBoosterBundle2{"com.quorvane.Moxiban.itemBoosterBundle2"};
    const std::string itemBoosterBundle3{"com.quorvane.Moxiban.itemBoosterBundle3"};
    const std::string itemBoosterBundle4{"com.quorvane.Moxiban.itemBoosterBundle4"};
    const std::string itemBoosterBundle5{"com.quorvane.Moxiban.itemBoosterBundle5"};
    const std::string itemBoosterBundle6{"com.quorvane.Moxiban.itemBoosterBundle6"};
    const std::string itemBoosterBundle7{"com.quorvane.Moxiban.itemBoosterBundle7"};
    const std::string itemBoosterBundle8{"com.quorvane.Moxiban.itemBoosterBundle8"};
    const std::string itemBoosterBundle9{"com.quorvane.Moxiban.itemBoosterBundle9"};
    const std::string itemBoosterBundle10{"com.quorvane.Moxiban.itemBoosterBundle10"};

    // Store events (custom events with a TransactionInfo).
    const std::string iap_on_purchasing{"iap_on_purchasing"};
    const std::string iap_on_purchased{"iap_on_purchased"};
    const std::string iap_on_restored{"iap_on_restored"};
    const std::string iap_on_failed{"iap_on_failed"};
    const std::string iap_on_cancelled{"iap_on_cancelled"};

    void initIAP();
    // The plug-in reported its products and the device is online.
    bool isAvailable() const;
    // Starts the purchase of the product when the store is available; else says why it cannot.
    void buy(const std::string& id);
    // The store's price text of the product, or `fallback` while the store has none.
    std::string getFormattedPrice(const std::string& id, const std::string& fallback) const;
    const IAPProduct* getProduct(const std::string& id) const;
    IAPMgr* getPlugin() const { return plugin_.get(); }
    NotificationPopUp* getMessageBox() const { return messageBox_.get(); }

    // The price of a purchase in cents, as analytics is told it (0 for a product never reported).
    int priceInCents(const std::string& id) const;

private:
    IAPManager();
    ~IAPManager();

    void onPurchased(const TransactionInfo& info);
    void showMessage(const std::string& line1Key, const std::string& line2, bool closable, int icon);

    std::unique_ptr<IAPMgr> plugin_;
    engine::RefPtr<NotificationPopUp> messageBox_;
    gameUtils::CustomListeners listeners_;
};

}  // namespace managers
