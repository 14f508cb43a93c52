/*
 * Connects the Java purchase plug-in to the game's store events. Requests go out through
 * JavaCallHelpers, and answers come back through the exported JNI functions, which convert the
 * Java strings and pass them to the current listener. Product reports are merged into a list that
 * also decides availability, while purchase results become custom events that IAPManager listens
 * for. The listener must be registered before the plug-in is initialised, and event data is valid
 * only while its dispatch runs.
 */
#include "game/services/IAPMgr.h"

#include <jni.h>

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/bridge/jni/Helper.h"
#include "game/bridge/jni/HostClasses.h"
#include "game/services/IAPManager.h"
#include "game/services/TransactionInfo.h"
#include "game/utils/InetUtils.h"
#include "game/utils/JavaCallHelpers.h"

namespace {

using vavir::jni::hostclass::kPurchasePlugin;

// Holds the listener without owning it: the constructor sets it and the destructor clears it.
IAPMgr*& current() {
    static IAPMgr* instance = nullptr;
    return instance;
}

// The whole text must be a plain number with a dot: "4.99" gives 4.99, while "4,99" stops at the
// comma and gives 0. Empty text and leading spaces also give 0. from_chars ignores the locale, so
// the device's language does not change the result.
float priceValueOf(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::log("IAPMgr: the price value '%s' is not a number; 0 is used", text.c_str());
        return 0.0f;
    }
    return static_cast<float>(value);
}

}  // namespace

IAPMgr::IAPMgr() {
    // Set before the plug-in is started, so an answer given during init already finds its
    // listener.
    current() = this;
    JavaCallHelpers::callVoid("setDebugMode", kPurchasePlugin, false);
    JavaCallHelpers::callVoid("init", kPurchasePlugin);
}

IAPMgr::~IAPMgr() {
    // The comparison keeps the destruction of an older object from unregistering a newer one.
    if (current() == this) current() = nullptr;
}

IAPMgr* IAPMgr::listener() {
    return current();
}

void IAPMgr::initIAP() {
    // Offline, nothing is sent or remembered. IAPManager calls this again when the connection
    // status changes.
    if (gameUtils::InetUtils::getInstance()->hasInet()) JavaCallHelpers::callVoid("refresh", kPurchasePlugin);
}

void IAPMgr::buy(const std::string& name) {
    // Nothing is returned here: the outcome arrives through the success, failure or cancel entry
    // point.
    JavaCallHelpers::callVoid("purchase", kPurchasePlugin, name);
}

// The pointer leads into products_, and a later report that adds a product can move the vector's
// storage, so callers should use it at once and not keep it. The search is by name, whereas
// reports are merged by id.
const managers::IAPProduct* IAPMgr::getProduct(const std::string& name) const {
    auto found = std::find_if(products_.begin(), products_.end(),
                              [&](const managers::IAPProduct& product) { return product.name == name; });
    return found == products_.end() ? nullptr : &*found;
}

void IAPMgr::dispatch(const std::string& event, const std::string& name, const std::string& id,
                      const std::string& message) {
    managers::TransactionInfo info;
    info.productId = id;
    info.productName = name;
    // The flag follows from the message alone, so success and restore pass an empty one.
    // Cancellations pass the event name as their message and therefore carry failed as true.
    info.failed = !message.empty();
    info.message = message;
    // Listeners get the address of a local variable, so one that needs the data later must copy
    // it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, &info);
}

void IAPMgr::onSuccess(const std::string& name, const std::string& id) {
    // The event name is read from the store's own field, the same one its constructor registers
    // with, so the sender and the listener cannot differ.
    dispatch(managers::IAPManager::getInstance()->iap_on_purchased, name, id, "");
}

void IAPMgr::onFailure(const std::string& name, const std::string& id, const std::string& message) {
    auto* store = managers::IAPManager::getInstance();
    // A cancellation can also arrive as a failure, recognised by its text. The match is a
    // case-sensitive search anywhere in the message, so "Error: User cancelled" counts as a
    // cancellation and raises no error box.
    if (message.find(kUserCancelled) != std::string::npos) {
        dispatch(store->iap_on_cancelled, name, id, store->iap_on_cancelled);
        return;
    }
    dispatch(store->iap_on_failed, name, id, message);
}

void IAPMgr::onCanceled(const std::string& name, const std::string& id) {
    auto* store = managers::IAPManager::getInstance();
    dispatch(store->iap_on_cancelled, name, id, store->iap_on_cancelled);
}

void IAPMgr::onRestored(const std::string& name, const std::string& id) {
    dispatch(managers::IAPManager::getInstance()->iap_on_restored, name, id, "");
}

// Merges the report into the list: a known id is overwritten in its place, a new one is appended,
// and products missing from the report are kept.
void IAPMgr::onProductRequestSuccess(const std::vector<managers::IAPProduct>& products) {
    for (const managers::IAPProduct& product : products) {
        auto same = std::find_if(products_.begin(), products_.end(),
                                 [&](const managers::IAPProduct& listed) { return listed.id == product.id; });
        if (same != products_.end()) {
            *same = product;
        } else {
            products_.push_back(product);
        }
    }
    // Only the first product of the report is tested, and nothing here resets the flag. An empty
    // report, or one whose first price text is empty, leaves it as it was.
    if (!products.empty() && !products.front().price.empty()) available_ = true;
}

void IAPMgr::onProductRequestFailure(const std::string& message) {
    engine::log("IAPMgr: the store reported no products: %s", message.c_str());
}

// The plug-in's entry points. An answer without a listener (the store not started) is logged.

namespace {

using vavir::jni::Helper;

// The bodies capture the JNI arguments by reference, and those local references end with the
// native call, so a body must finish before its entry point returns.
template <typename F>
void toListener(const char* name, F&& body) {
    Helper::runEntryPoint(name, [&] {
        // The listener is looked up when the body is about to run, not when the entry point is
        // defined, so a replaced object gets the answer.
        IAPMgr* listener = IAPMgr::listener();
        if (!listener) {
            engine::log("%s: the store is not started; the answer is dropped", name);
            return;
        }
        body(*listener);
    });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(PurchasePlugin, nativeOnInitialized)(JNIEnv*, jclass) {
    // onInitialized does nothing, but going through toListener still logs an answer that finds no
    // listener.
    toListener("PurchasePlugin.nativeOnInitialized", [](IAPMgr& store) { store.onInitialized(); });
}

JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(PurchasePlugin, nativeOnProductRequestSuccess)(
    JNIEnv* env, jclass, jobjectArray names, jobjectArray ids, jobjectArray titles, jobjectArray descriptions,
    jobjectArray prices, jobjectArray values) {
    toListener("PurchasePlugin.nativeOnProductRequestSuccess", [&](IAPMgr& store) {
        const auto nameList = Helper::jStringArray2StringList(env, names);
        const auto idList = Helper::jStringArray2StringList(env, ids);
        const auto titleList = Helper::jStringArray2StringList(env, titles);
        const auto descriptionList = Helper::jStringArray2StringList(env, descriptions);
        const auto priceList = Helper::jStringArray2StringList(env, prices);
        const auto valueList = Helper::jStringArray2StringList(env, values);
        // The six arrays are parallel, with one product per index. Reading up to the shortest
        // keeps every index valid: 3 names with 2 prices give 2 products, and the third name is
        // dropped.
        const size_t count = std::min({nameList.size(), idList.size(), titleList.size(),
                                       descriptionList.size(), priceList.size(), valueList.size()});
        if (count != nameList.size() || count != valueList.size())
            engine::log("IAPMgr: the product report's fields differ in length; %zu products are read", count);
        std::vector<managers::IAPProduct> products(count);
        for (size_t i = 0; i < count; ++i) {
            products[i].name = nameList[i];
            products[i].id = idList[i];
            products[i].title = titleList[i];
            products[i].description = descriptionList[i];
            products[i].price = priceList[i];
            // A value that cannot be read becomes 0 without dropping the product, so its price
            // text can still be shown.
            products[i].priceValue = priceValueOf(valueList[i]);
        }
        store.onProductRequestSuccess(products);
    });
}

JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(PurchasePlugin, nativeOnProductRequestFailure)(JNIEnv* env, jclass,
                                                                                         jstring message) {
    toListener("PurchasePlugin.nativeOnProductRequestFailure",
               [&](IAPMgr& store) { store.onProductRequestFailure(Helper::jString2String(env, message)); });
}

JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(PurchasePlugin, nativeOnSuccess)(JNIEnv* env, jclass, jstring name,
                                                                           jstring id) {
    // The success event is dispatched from inside this call, and IAPManager grants the goods in
    // its handler.
    toListener("PurchasePlugin.nativeOnSuccess", [&](IAPMgr& store) {
        store.onSuccess(Helper::jString2String(env, name), Helper::jString2String(env, id));
    });
}

JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(PurchasePlugin, nativeOnFailure)(JNIEnv* env, jclass, jstring name,
                                                                           jstring id, jstring message) {
    toListener("PurchasePlugin.nativeOnFailure", [&](IAPMgr& store) {
        // The message is passed on unchanged, because onFailure decides by its text between a
        // cancellation and an error.
        store.onFailure(Helper::jString2String(env, name), Helper::jString2String(env, id),
                        Helper::jString2String(env, message));
    });
}

JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(PurchasePlugin, nativeOnCanceled)(JNIEnv* env, jclass, jstring name,
                                                                            jstring id) {
    // Ends in the same event as a failure whose text reports a cancellation, so the store handles
    // both alike.
    toListener("PurchasePlugin.nativeOnCanceled", [&](IAPMgr& store) {
        store.onCanceled(Helper::jString2String(env, name), Helper::jString2String(env, id));
    });
}

JNIEXPORT void JNICALL MOXIBAN_HOST_ENTRY(PurchasePlugin, nativeOnRestored)(JNIEnv* env, jclass, jstring name,
                                                                            jstring id) {
    toListener("PurchasePlugin.nativeOnRestored", [&](IAPMgr& store) {
        store.onRestored(Helper::jString2String(env, name), Helper::jString2String(env, id));
    });
}

}  // extern "C"
