#include "host/java/store/PurchasePlugin.h"

#include <array>
#include <cstdio>

#include "host/java/app/HostPackage.h"

namespace host::java {
namespace {

constexpr const char* kText = "Ljava/lang/String;";
constexpr const char* kProductsSignature =
    "([Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;"
    "[Ljava/lang/String;)V";

std::string priceText(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "$%.2f", value);
    return text.data();
}

std::string valueText(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

}  // namespace

std::string PurchasePlugin::className() {
    return hostClassName("PurchasePlugin");
}

PurchasePlugin::PurchasePlugin(jvm::World& world) : world_(world), products_(catalogue()) {
    jvm::Class& cls = world.defineClass(className());
    const std::string item = std::string("(") + kText + kText + ")V";
    cls.declareNative("nativeOnInitialized", "()V");
    cls.declareNative("nativeOnProductRequestSuccess", kProductsSignature);
    cls.declareNative("nativeOnProductRequestFailure", std::string("(") + kText + ")V");
    cls.declareNative("nativeOnSuccess", item);
    cls.declareNative("nativeOnFailure", std::string("(") + kText + kText + kText + ")V");
    cls.declareNative("nativeOnCanceled", item);
    cls.declareNative("nativeOnRestored", item);
    cls.addStaticMethod("setDebugMode", "(Z)V", [](jvm::Call&) {});
    cls.addStaticMethod("init", "()V", [this](jvm::Call&) {
        world_.deliverLater([this] { world_.callNative(className(), "nativeOnInitialized"); });
    });
    cls.addStaticMethod("refresh", "()V", [this](jvm::Call&) { reportProducts(); });
    cls.addStaticMethod("purchase", std::string("(") + kText + ")V",
                        [this](jvm::Call& call) { purchase(call.stringArg(0).value_or("")); });
}

std::vector<PurchasePlugin::Product> PurchasePlugin::catalogue() {
    struct Entry {
        const char* item;
        const char* title;
        double value;
    };
    static constexpr Entry kEntries[] = {
        {"itemRefillLives", "Refill lives", 0.99},
        {"itemExtraMoves", "Extra moves", 0.99},
        {"itemPassRoadblock", "Roadblock pass", 0.99},
        {"itemDoubleCash", "Double cash", 0.99},
        {"itemSpecialMix", "Special mix", 0.99},
        {"itemMoodReset", "Mood relief", 0.99},
        {"itemRainbowIceCream", "Rainbow ice cream", 0.99},
        {"itemCoffeeMaker", "Coffee maker", 0.99},
        {"itemBoosterCinnamonRoll", "Cinnamon roll", 0.99},
        {"itemBoosterBundle1", "7 special mixes", 4.99},
        {"itemBoosterBundle2", "7 special mixes and 7 mood reliefs", 8.99},
        {"itemBoosterBundle3", "15 double cash and 15 special mixes", 17.99},
        {"itemBoosterBundle4", "40 double cash and 40 mood reliefs", 44.99},
        {"itemBoosterBundle5", "60 of every booster", 99.99},
        {"itemBoosterBundle6", "7 double cash", 4.99},
        {"itemBoosterBundle7", "7 mood reliefs", 4.99},
        {"itemBoosterBundle8", "7 cinnamon rolls", 4.99},
        {"itemBoosterBundle9", "7 rainbow ice creams", 4.99},
        {"itemBoosterBundle10", "7 coffee makers", 4.99},
    };
    std::vector<Product> products;
    for (const Entry& entry : kEntries) {
        const std::string name = std::string("com.quorvane.Moxiban.") + entry.item;
        products.push_back({name, "store." + std::string(entry.item), entry.title, entry.title,
                            priceText(entry.value), entry.value});
    }
    return products;
}

void PurchasePlugin::reportProducts() {
    if (products_.empty()) {
        world_.deliverLater([this] {
            world_.callNative(className(), "nativeOnProductRequestFailure", std::string("No products"));
        });
        return;
    }
    std::array<std::vector<std::string>, 6> fields;
    for (const Product& product : products_) {
        fields[0].push_back(product.name);
        fields[1].push_back(product.id);
        fields[2].push_back(product.title);
        fields[3].push_back(product.description);
        fields[4].push_back(product.price);
        fields[5].push_back(valueText(product.value));
    }
    world_.deliverLater([this, fields = std::move(fields)] {
        world_.callNative(className(), "nativeOnProductRequestSuccess", fields[0], fields[1], fields[2],
                          fields[3], fields[4], fields[5]);
    });
}

void PurchasePlugin::purchase(const std::string& name) {
    purchases_.push_back(name);
    std::string id;
    bool listed = false;
    for (const Product& product : products_) {
        if (product.name != name) continue;
        id = product.id;
        listed = true;
    }
    auto found = outcomes_.find(name);
    Outcome outcome = found != outcomes_.end() ? found->second : outcome_;
    std::string message;
    if (!listed) {
        outcome = Outcome::Fail;
        message = "Product not found: " + name;
    } else if (outcome == Outcome::Fail) {
        message = kFailureMessage;
    } else if (outcome == Outcome::UserCancel) {
        message = "User cancelled";
    }
    world_.deliverLater([this, name, id, outcome, message] {
        switch (outcome) {
            case Outcome::Succeed:
                world_.callNative(className(), "nativeOnSuccess", name, id);
                break;
            case Outcome::Fail:
            case Outcome::UserCancel:
                world_.callNative(className(), "nativeOnFailure", name, id, message);
                break;
            case Outcome::Cancel:
                world_.callNative(className(), "nativeOnCanceled", name, id);
                break;
            case Outcome::Restore:
                world_.callNative(className(), "nativeOnRestored", name, id);
                break;
        }
    });
}

bool PurchasePlugin::parseOutcome(const std::string& text, Outcome& outcome) {
    static const std::map<std::string, Outcome> kNames{{"succeed", Outcome::Succeed},
                                                       {"fail", Outcome::Fail},
                                                       {"cancel", Outcome::UserCancel},
                                                       {"restore", Outcome::Restore}};
    auto found = kNames.find(text);
    if (found == kNames.end()) return false;
    outcome = found->second;
    return true;
}

}  // namespace host::java
