#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/jvm/World.h"

namespace host::java {

// The in-app purchase plug-in ("<pkg>/PurchasePlugin"), scripted: the products it reports and how
// each purchase ends. Like the platform's billing library it answers later, on the game thread,
// through the game's entry points: `init` with "nativeOnInitialized", `refresh` with the product list
// (or its failure), `purchase` with the purchase's outcome.
class PurchasePlugin {
public:
    enum class Outcome {
        Succeed,
        // "nativeOnFailure" with the failure message.
        Fail,
        // "nativeOnFailure" with "User cancelled", as the platform reports a player who backs out.
        UserCancel,
        // "nativeOnCanceled".
        Cancel,
        Restore,
    };

    struct Product {
        std::string name;
        std::string id;
        std::string title;
        std::string description;
        // The store's localised price text and its value.
        std::string price;
        double value = 0.0;
    };

    static std::string className();
    static constexpr const char* kFailureMessage = "Purchase failed: the payment was declined";

    explicit PurchasePlugin(jvm::World& world);

    // The game's 19 products at their list prices.
    static std::vector<Product> catalogue();
    // What `refresh` reports; with none, the product request fails.
    void setProducts(std::vector<Product> products) { products_ = std::move(products); }
    const std::vector<Product>& products() const { return products_; }
    // How every purchase ends, unless its product has an outcome of its own.
    void setOutcome(Outcome outcome) { outcome_ = outcome; }
    void setOutcome(const std::string& product, Outcome outcome) { outcomes_[product] = outcome; }
    // Reports the product list now, as after a change of the store's listing.
    void reportProducts();
    // Purchases asked for, in order.
    const std::vector<std::string>& purchases() const { return purchases_; }

    // Parses "succeed", "fail", "cancel" (the player backs out) and "restore"; false for anything else.
    static bool parseOutcome(const std::string& text, Outcome& outcome);

private:
    void purchase(const std::string& name);

    jvm::World& world_;
    std::vector<Product> products_;
    Outcome outcome_ = Outcome::Succeed;
    std::map<std::string, Outcome> outcomes_;
    std::vector<std::string> purchases_;
};

}  // namespace host::java
