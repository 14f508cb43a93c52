#pragma once

#include <string>
#include <vector>

#include "game/services/IAPProduct.h"

// The purchase plug-in's listener: it starts the plug-in, keeps the products the plug-in reports and
// turns every purchase result into a store event ("iap_on_purchased", "iap_on_cancelled",
// "iap_on_failed", "iap_on_restored") carrying a TransactionInfo for the dispatch. The plug-in's
// answers reach it through the game's entry points, on the game thread. One at a time.
class IAPMgr {
public:
    static constexpr const char* kUserCancelled = "User cancelled";

    // Sets the plug-in's debug mode off, becomes its listener and initialises it.
    IAPMgr();
    ~IAPMgr();
    IAPMgr(const IAPMgr&) = delete;
    IAPMgr& operator=(const IAPMgr&) = delete;

    // The listener the plug-in's answers go to (null when there is none).
    static IAPMgr* listener();

    // Asks the plug-in for its products when online.
    void initIAP();
    void buy(const std::string& name);
    bool isAvailable() const { return available_; }
    // The product with that name, or null.
    const managers::IAPProduct* getProduct(const std::string& name) const;
    const std::vector<managers::IAPProduct>& getProducts() const { return products_; }

    // The plug-in's answers.
    void onInitialized() {}
    void onSuccess(const std::string& name, const std::string& id);
    void onFailure(const std::string& name, const std::string& id, const std::string& message);
    void onCanceled(const std::string& name, const std::string& id);
    void onRestored(const std::string& name, const std::string& id);
    // A product report replaces the products of the same id; the store is available once the first
    // product has a price text.
    void onProductRequestSuccess(const std::vector<managers::IAPProduct>& products);
    void onProductRequestFailure(const std::string& message);

private:
    void dispatch(const std::string& event, const std::string& name, const std::string& id,
                  const std::string& message);

    bool available_ = false;
    std::vector<managers::IAPProduct> products_;
};
