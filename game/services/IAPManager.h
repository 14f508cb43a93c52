#pragma once

#include <string>

namespace managers {

// What the store's events carry; receivers read it during the dispatch.
struct TransactionInfo {
    std::string productId;
    std::string reserved1;
    std::string reserved2;
    // The purchased product's identifier (one of IAPManager's).
    std::string productName;
    bool failed = false;
    std::string message;
};

// The store the screens buy from and read prices of. The purchase plug-in, the grants and the
// progress messages join with the online services; until then nothing is for sale.
class IAPManager {
public:
    static IAPManager* getInstance();
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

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

    // Whether a purchase can start now: the store has reported its products.
    bool isAvailable() const { return available_; }
    // What the store's product report sets.
    void setAvailable(bool available) { available_ = available; }
    // Starts the purchase of the product; without a store nothing starts (logged).
    void buy(const std::string& id);
    // The store's price text of the product, or `fallback` while the store has reported none.
    std::string getFormattedPrice(const std::string& id, const std::string& fallback) const;

private:
    IAPManager() = default;

    bool available_ = false;
};

}  // namespace managers
