/*
 * Runs purchases from the buy request to the delivered goods. buy opens a message box and hands
 * the product name to the plug-in object, whose result comes back as a custom event caught by the
 * listeners set up in the constructor. A completed purchase is looked up by name in a static offer
 * table, its goods are applied to the installed player data or sent out as an event, and
 * analytics, the session sync and the message box follow. The instance and the player data pointer
 * are held in separate function statics, so each can be replaced without the other.
 */
#include "game/services/IAPManager.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/events/GameEventNames.h"
#include "game/services/EventManager.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"
#include "game/utils/SoundUtils.h"

namespace managers {
namespace {

// Returns a reference to the pointer, so getInstance and destroyInstance can both assign through
// it.
IAPManager*& instance() {
    static IAPManager* current = nullptr;
    return current;
}

// Kept outside the instance: it can be set before the store exists and survives destroyInstance.
StorePlayerData*& playerData() {
    static StorePlayerData* data = nullptr;
    return data;
}

constexpr int kStoreListenerPriority = -1;
constexpr int kNoIcon = 0;
constexpr int kStoreIcon = 1;

enum class Goods { Lives, Moves, Roadblock, Booster, PowerUp };

// The id matters for boosters and power-ups and is 0 for the other goods. Moves and roadblock
// grants are applied without reading the amount.
struct Grant {
    Goods goods;
    int id;
    int amount;
};

// What each product gives, and the quantity analytics is told.
struct Offer {
    // A pointer to member, because the names are fields of the instance while the table is static.
    // findOffer resolves it against the store it is given.
    const std::string IAPManager::*name;
    std::vector<Grant> grants;
    int quantity;
};

const std::vector<Offer>& offers() {
    using G = Goods;
    // The quantity is independent of the amounts granted: the lives refill gives 5 and reports 5,
    // while bundle 2 gives 7 of each of two boosters and reports 1. A new product needs a row
    // here, or its purchase ends in the error branch of onPurchased.
    static const std::vector<Offer> kOffers{
        {&IAPManager::itemRefillLives, {{G::Lives, 0, 5}}, 5},
        {&IAPManager::itemExtraMoves, {{G::Moves, 0, 10}}, 10},
        {&IAPManager::itemPassRoadblock, {{G::Roadblock, 0, 1}}, 1},
        {&IAPManager::itemDoubleCash, {{G::Booster, 5000, 1}}, 1},
        {&IAPManager::itemSpecialMix, {{G::Booster, 5002, 1}}, 1},
        {&IAPManager::itemMoodReset, {{G::Booster, 5001, 1}}, 1},
        {&IAPManager::itemRainbowIceCream, {{G::PowerUp, 1001, 1}}, 1},
        {&IAPManager::itemCoffeeMaker, {{G::PowerUp, 1002, 1}}, 1},
        {&IAPManager::itemBoosterCinnamonRoll, {{G::PowerUp, 1000, 1}}, 1},
        {&IAPManager::itemBoosterBundle1, {{G::Booster, 5002, 7}}, 1},
        {&IAPManager::itemBoosterBundle2, {{G::Booster, 5002, 7}, {G::Booster, 5001, 7}}, 1},
        {&IAPManager::itemBoosterBundle3, {{G::Booster, 5000, 15}, {G::Booster, 5002, 15}}, 1},
        {&IAPManager::itemBoosterBundle4, {{G::Booster, 5000, 40}, {G::Booster, 5001, 40}}, 1},
        {&IAPManager::itemBoosterBundle5,
         {{G::Booster, 5000, 60}, {G::Booster, 5002, 60}, {G::Booster, 5001, 60}},
         1},
        {&IAPManager::itemBoosterBundle6, {{G::Booster, 5000, 7}}, 1},
        {&IAPManager::itemBoosterBundle7, {{G::Booster, 5001, 7}}, 1},
        {&IAPManager::itemBoosterBundle8, {{G::PowerUp, 1000, 7}}, 1},
        {&IAPManager::itemBoosterBundle9, {{G::PowerUp, 1001, 7}}, 1},
        {&IAPManager::itemBoosterBundle10, {{G::PowerUp, 1002, 7}}, 1},
    };
    return kOffers;
}

const GameEventNames& gameEvents() {
    static const GameEventNames names;
    return names;
}

// Null when the name matches no row. Otherwise the pointer leads into the static table and stays
// valid after the call.
const Offer* findOffer(const IAPManager& store, const std::string& name) {
    for (const Offer& offer : offers()) {
        if (store.*offer.name == name) return &offer;
    }
    return nullptr;
}

void grant(const Offer& offer) {
    StorePlayerData* data = playerData();
    if (!data) engine::log("IAPManager: no player's data to grant to");
    // Grants are applied in table order. Bundle 5 has three, so the last flag is false at i = 0
    // and 1 and true at i = 2.
    for (size_t i = 0; i < offer.grants.size(); ++i) {
        const Grant& grant = offer.grants[i];
        // A bundle announces its change once, with its last grant.
        const bool last = i + 1 == offer.grants.size();
        switch (grant.goods) {
            case Goods::Lives:
                if (data) data->addLives(grant.amount);
                break;
            case Goods::Moves:
                // Moves go out as an event rather than into the player data, so this case works
                // with no data installed.
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                    gameEvents().addMoreMoves);
                break;
            case Goods::Roadblock:
                if (data) data->passRoadblock();
                break;
            case Goods::Booster:
                if (data) data->addBooster(grant.id, grant.amount, last);
                break;
            case Goods::PowerUp:
                if (data) data->addPowerUp(grant.id, grant.amount, last);
                break;
        }
    }
}

}  // namespace

IAPManager* IAPManager::getInstance() {
    if (!instance()) {
        instance() = new IAPManager();
        // Called after the pointer is stored, so code reached from initIAP that asks for the
        // instance gets this one instead of building a second.
        instance()->initIAP();
    }
    return instance();
}

void IAPManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

void IAPManager::setPlayerData(StorePlayerData* data) {
    playerData() = data;
}

// The lambdas capture this, so the listeners must not outlive the object.
IAPManager::IAPManager() : plugin_(std::make_unique<IAPMgr>()), messageBox_(NotificationPopUp::create()) {
    listeners_.add(
        iap_on_purchased,
        [this](engine::EventCustom* event) {
            // The info lives on the stack of IAPMgr::dispatch, so it has to be used before this
            // handler returns.
            if (const auto* info = static_cast<const TransactionInfo*>(event->getUserData()))
                onPurchased(*info);
        },
        kStoreListenerPriority);
    listeners_.add(
        iap_on_cancelled,
        [this](engine::EventCustom*) {
            // buy opened the box as not closable, so a cancelled purchase has to take it down
            // here.
            if (messageBox_) messageBox_->hide();
        },
        kStoreListenerPriority);
    listeners_.add(
        iap_on_failed,
        [this](engine::EventCustom* event) {
            const auto* info = static_cast<const TransactionInfo*>(event->getUserData());
            // The second line ends in 1 when the info carries a non-empty error message, otherwise
            // in 0.
            showMessage("NOTIFICATION_IAP_ERROR_MSG1",
                        LocalizedString::getString("NOTIFICATION_IAP_ERROR_MSG2") +
                            std::to_string(info && info->failed ? 1 : 0),
                        true, kStoreIcon);
        },
        kStoreListenerPriority);
    listeners_.add(
        gameUtils::InetUtils::STATUS_CHANGE,
        [this](engine::EventCustom*) {
            // The status event is checked against the current connection, so the product request
            // is repeated only when the device is online.
            if (gameUtils::InetUtils::getInstance()->hasInet()) initIAP();
        },
        kStoreListenerPriority);
}

IAPManager::~IAPManager() {
    // Cleared before anything else is torn down, so no store event can reach a partly destroyed
    // object.
    listeners_.clear();
    if (messageBox_) messageBox_->hide();
}

void IAPManager::initIAP() {
    plugin_->initIAP();
}

bool IAPManager::isAvailable() const {
    // The plug-in's flag stays set once raised, so the connection is tested on each call and
    // availability can drop and return.
    return plugin_ && plugin_->isAvailable() && gameUtils::InetUtils::getInstance()->hasInet();
}

// The first line is a localisation key, but the second is finished text, which lets callers append
// a code to it.
void IAPManager::showMessage(const std::string& line1Key, const std::string& line2, bool closable, int icon) {
    if (!messageBox_) return;
    messageBox_->showWithIcon(LocalizedString::getString(line1Key), line2, closable, "", "", "", icon);
}

void IAPManager::buy(const std::string& id) {
    if (isAvailable()) {
        // Shown before the plug-in is called, so a result that arrives during that call replaces
        // this box and is not covered by it.
        showMessage("NOTIFICATION_IAP_PROGRESS_MSG1",
                    LocalizedString::getString("NOTIFICATION_IAP_PROGRESS_MSG2"), false, kNoIcon);
        plugin_->buy(id);
    } else if (gameUtils::InetUtils::getInstance()->hasInet()) {
        // Online, but no usable product report has arrived yet.
        showMessage("NOTIFICATION_IAP_CONNECTING_MSG1",
                    LocalizedString::getString("NOTIFICATION_IAP_CONNECTING_MSG2"), true, kStoreIcon);
    } else {
        showMessage("NOTIFICATION_IAP_PURCHASE_MSG1",
                    LocalizedString::getString("NOTIFICATION_IAP_PURCHASE_MSG2"), true, kStoreIcon);
    }
}

const IAPProduct* IAPManager::getProduct(const std::string& id) const {
    return plugin_ ? plugin_->getProduct(id) : nullptr;
}

std::string IAPManager::getFormattedPrice(const std::string& id, const std::string& fallback) const {
    // Offline, the fallback is returned even for a product that is already listed.
    const IAPProduct* product = isAvailable() ? getProduct(id) : nullptr;
    return product ? product->price : fallback;
}

int IAPManager::priceInCents(const std::string& id) const {
    // Looks the product up without asking isAvailable, so a purchase that completes after the
    // connection drops still gets its price.
    const IAPProduct* product = getProduct(id);
    if (!product) {
        engine::log("IAPManager: '%s' was bought before the store listed it; its price is taken as 0",
                    id.c_str());
        return 0;
    }
    // Rounding matters because the price is a float: 19.99 is stored as about 19.9899998, which
    // gives 1998.99998 and rounds to 1999, where a plain cast would give 1998.
    return static_cast<int>(std::lround(static_cast<double>(product->priceValue) * 100.0));
}

// The product name selects the price and the offer, and the product id is only passed on to
// analytics. The sound is resumed and the price is read before the lookup, so both also happen for
// an unknown name.
void IAPManager::onPurchased(const TransactionInfo& info) {
    gameUtils::SoundUtils::resumeAll();
    const std::string& name = info.productName;
    const int cents = priceInCents(name);
    const Offer* offer = findOffer(*this, name);
    if (!offer) {
        // Nothing was granted: the player is told the purchase failed, and nothing is synchronised.
        engine::log("IAPManager: '%s' is none of the store's products; nothing is granted", name.c_str());
        showMessage("NOTIFICATION_IAP_ERROR_MSG1",
                    LocalizedString::getString("NOTIFICATION_IAP_ERROR_MSG2") + "1", true, kStoreIcon);
        return;
    }
    StorePlayerData* data = playerData();
    // The value returned here is kept for the sync call further down, and is 0 without player
    // data.
    const int spender = data ? data->addSpender() : 0;
    grant(*offer);
    EventManager::getInstance()->triggerTransaction(name, cents, "", offer->quantity, name, name,
                                                    info.productId, "");
    if (name == itemExtraMoves && data) data->countExtraMovesBought();
    // Placed after the grants and the extra moves counter, so the player data has already changed
    // when the sync is requested.
    playeriosession::SessionPlayerIO::getInstance()->sendSyncSpender(false, spender);
    // Replaces the progress box, which the player could not close, with one that can be closed.
    showMessage("NOTIFICATION_IAP_COMPLETED_MSG1",
                LocalizedString::getString("NOTIFICATION_IAP_COMPLETED_MSG2"), true, kStoreIcon);
}

}  // namespace managers
