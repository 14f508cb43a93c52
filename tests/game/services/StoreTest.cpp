// The store over the scripted purchase plug-in: each of the 19 products grants its goods once and
// only after a completed purchase, prices come from the plug-in's list (in cents, rounded), and
// cancelled, failed, early and unknown purchases behave.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/events/CustomListeners.h"
#include "game/services/IAPManager.h"
#include "game/utils/NotificationPopUp.h"
#include "support/LogCapture.h"
#include "support/PlayerDataFixture.h"

namespace {

using host::java::PurchasePlugin;
using moxiban::testing::PlayerDataFixture;

// What the player holds of everything the store sells.
struct Stock {
    // Boosters (5000 to 5002) and power-ups (1000 to 1002) share one map, as their ids do not
    // overlap.
    std::map<int, int> items;
    int lives = 0;
    int roadblocks = 0;
};

class StoreTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        store = managers::IAPManager::getInstance();
        const auto& dataNames = data()->names;
        for (const std::string* name : {&dataNames.data_change_boosters, &dataNames.data_change_powers,
                                        &managers::GameManager::getInstance()->names.addMoreMoves}) {
            // Counts by event name. The lambda keeps a pointer to the owner's string rather than a
            // copy, so that owner has to outlive the listener.
            listeners_.add(*name, [this, name](engine::EventCustom*) { ++heard[*name]; });
        }
        // No lives, so that bought ones show.
        me()->setLives(data()->getCurrenTimeStamp());
    }
    // The listeners go first, because they write into `heard` and the player's data is taken down
    // next.
    void TearDown() override {
        listeners_.clear();
        PlayerDataFixture::TearDown();
    }

    // Reads every id each time, whatever was bought, so a difference between two stocks also shows
    // goods that should not have been granted.
    Stock stock() const {
        Stock now;
        for (int id : {5000, 5001, 5002})
            now.items[id] = me()->getBooster(id);
        for (int id : {1000, 1001, 1002})
            now.items[id] = me()->getPowerUp(id);
        now.lives = me()->getLives();
        now.roadblocks = me()->getRoadblock();
        return now;
    }
    // The purchase is only asked for in `buy`; the plug-in's answer comes in with `deliver`, so
    // the results can be checked once this returns.
    void buy(const std::string& product) {
        store->buy(product);
        deliver();
    }
    // A box that was never made and one that is hidden read the same here.
    std::string messageLine(int index) const {
        NotificationPopUp* box = store->getMessageBox();
        return box && box->isShowed() ? box->getLine(index)->getString() : std::string("(no message)");
    }
    // Counts from the start of the test, not since the last purchase, so callers compare it with a
    // running total.
    int spenderSyncs() { return java().cls("com/playerio/PIO").countCalls("sendSyncSpender"); }

    managers::IAPManager* store = nullptr;
    std::map<std::string, int> heard;

private:
    gameUtils::CustomListeners listeners_;
};

// One store goes through the whole table without a reset. Stock is therefore compared as a
// difference around each purchase, while the spender figures are compared with the number of
// purchases so far.
TEST_F(StoreTest, EveryProductGrantsItsGoodsOnceAndBundlesAnnounceOnce) {
    struct Case {
        std::string product;
        std::map<int, int> items;
        int lives;
        int roadblocks;
        int moves;
    };
    const std::string p = "com.quorvane.Moxiban.";
    const std::vector<Case> cases{
        {p + "itemRefillLives", {}, 5, 0, 0},
        {p + "itemExtraMoves", {}, 0, 0, 1},
        {p + "itemPassRoadblock", {}, 0, 1, 0},
        {p + "itemDoubleCash", {{5000, 1}}, 0, 0, 0},
        {p + "itemSpecialMix", {{5002, 1}}, 0, 0, 0},
        {p + "itemMoodReset", {{5001, 1}}, 0, 0, 0},
        {p + "itemRainbowIceCream", {{1001, 1}}, 0, 0, 0},
        {p + "itemCoffeeMaker", {{1002, 1}}, 0, 0, 0},
        {p + "itemBoosterCinnamonRoll", {{1000, 1}}, 0, 0, 0},
        {p + "itemBoosterBundle1", {{5002, 7}}, 0, 0, 0},
        {p + "itemBoosterBundle2", {{5002, 7}, {5001, 7}}, 0, 0, 0},
        {p + "itemBoosterBundle3", {{5000, 15}, {5002, 15}}, 0, 0, 0},
        {p + "itemBoosterBundle4", {{5000, 40}, {5001, 40}}, 0, 0, 0},
        {p + "itemBoosterBundle5", {{5000, 60}, {5002, 60}, {5001, 60}}, 0, 0, 0},
        {p + "itemBoosterBundle6", {{5000, 7}}, 0, 0, 0},
        {p + "itemBoosterBundle7", {{5001, 7}}, 0, 0, 0},
        {p + "itemBoosterBundle8", {{1000, 7}}, 0, 0, 0},
        {p + "itemBoosterBundle9", {{1001, 7}}, 0, 0, 0},
        {p + "itemBoosterBundle10", {{1002, 7}}, 0, 0, 0},
    };
    openStore();
    // Without an available store every row below would fail, so the test stops here.
    ASSERT_TRUE(store->isAvailable());
    int purchases = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const Stock before = stock();
        // Cleared for each product, so the event counts below belong to a single purchase.
        heard.clear();
        buy(c.product);
        ++purchases;
        const Stock after = stock();
        // Ids missing from the row must not change: itemBoosterBundle2 raises 5002 and 5001 by 7
        // each and leaves 5000 and the three power-ups as they were.
        for (const auto& [id, count] : before.items) {
            const auto granted = c.items.find(id);
            EXPECT_EQ(after.items.at(id) - count, granted == c.items.end() ? 0 : granted->second) << id;
        }
        EXPECT_EQ(after.lives - before.lives, c.lives);
        EXPECT_EQ(after.roadblocks - before.roadblocks, c.roadblocks);
        // Extra moves are not part of the stock and show only as this event. Reading a name that
        // was not heard gives 0.
        EXPECT_EQ(heard[managers::GameManager::getInstance()->names.addMoreMoves], c.moves);
        // The events are expected once per group, not once per id: itemBoosterBundle5 grants three
        // boosters and still announces one change.
        const bool boosters = c.items.count(5000) || c.items.count(5001) || c.items.count(5002);
        const bool powers = c.items.count(1000) || c.items.count(1001) || c.items.count(1002);
        // The backend hears of a bundle once, with its last grant.
        EXPECT_EQ(heard[data()->names.data_change_boosters], boosters ? 1 : 0);
        EXPECT_EQ(heard[data()->names.data_change_powers], powers ? 1 : 0);
        // Despite its name this is compared as a number, which grows by one with each completed
        // purchase.
        EXPECT_EQ(me()->isSpender(), purchases);
        EXPECT_EQ(spenderSyncs(), purchases);
        EXPECT_EQ(messageLine(1), "Enjoy your goodies!");
    }
    // The table holds one roadblock product, so after the whole run the counter stands at 1.
    EXPECT_EQ(managers::GameManager::getInstance()->openedRoadblock, 1);

    // What was bought is the player's after a restart.
    restart();
    // The terms are the single item and then bundles 3, 4, 5 and 6, 123 in all, so nothing was
    // lost or granted twice across the restart.
    EXPECT_EQ(me()->getBooster(5000), 1 + 15 + 40 + 60 + 7);
    EXPECT_EQ(me()->getPowerUp(1002), 1 + 7);
}

// The same bundle is tried with each outcome, as it would change all three boosters if it were
// granted by mistake. A restore leaves the progress message up, which is why its row expects
// "Please wait...".
TEST_F(StoreTest, APurchaseThatDoesNotCompleteGrantsNothing) {
    struct Case {
        PurchasePlugin::Outcome outcome;
        const char* message;
    };
    openStore();
    for (const Case& c : {Case{PurchasePlugin::Outcome::UserCancel, "(no message)"},
                          Case{PurchasePlugin::Outcome::Cancel, "(no message)"},
                          Case{PurchasePlugin::Outcome::Fail, "Error 1"},
                          Case{PurchasePlugin::Outcome::Restore, "Please wait..."}}) {
        plugin().setOutcome(c.outcome);
        const Stock before = stock();
        buy(store->itemBoosterBundle5);
        EXPECT_EQ(stock().items, before.items);
        EXPECT_EQ(me()->isSpender(), 0);
        EXPECT_EQ(messageLine(1), c.message) << "a cancel takes the progress message away; a failure says so";
        // Hides what a failure or a restore left on screen, so that the next outcome's message is
        // not mistaken for it.
        if (NotificationPopUp* box = store->getMessageBox()) box->hide();
    }
    EXPECT_EQ(spenderSyncs(), 0);
}

// Starts without `openStore`, so the first checks see the store before any list: the caller's
// fallback text comes back, and a purchase is refused before it reaches the plug-in.
TEST_F(StoreTest, PricesComeFromTheListInCentsRoundedAndFallBackBeforeIt) {
    EXPECT_EQ(store->getFormattedPrice(store->itemSpecialMix, "$0.50"), "$0.50") << "no list yet";
    EXPECT_FALSE(store->isAvailable());
    buy(store->itemSpecialMix);
    EXPECT_EQ(messageLine(1), "Purchases need the Internet.");
    EXPECT_EQ(plugin().purchases().size(), 0u);

    struct Case {
        double value;
        int cents;
    };
    std::vector<PurchasePlugin::Product> products = PurchasePlugin::catalogue();
    // The values are chosen for the rounding: as doubles, 0.29 * 100 and 19.99 * 100 fall just
    // below 29 and 1999, so cutting off the fraction would give 28 and 1998.
    const std::vector<Case> cases{{4.99, 499}, {9.99, 999}, {0.29, 29}, {19.99, 1999}, {0.0, 0}};
    for (size_t i = 0; i < cases.size(); ++i)
        products[i].value = cases[i].value;
    plugin().setProducts(products);
    openStore();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(store->priceInCents(products[i].name), cases[i].cents) << cases[i].value;
    // The first product's value was changed to 4.99 but its price text was not, so the shown price
    // has to be the plug-in's own text and not one built from the value.
    EXPECT_EQ(store->getFormattedPrice(products[0].name, "$0.50"), products[0].price);
}

// Raises the purchase event directly, with nothing but a product name, as no list was fetched. A
// missing price must not cost the player the goods, so the price counts as 0 and the grant and the
// spender message still follow.
TEST_F(StoreTest, APurchaseBeforeAnyListIsPricedAtZeroAndStillGranted) {
    moxiban::testing::LogCapture log;
    managers::TransactionInfo info;
    info.productName = store->itemDoubleCash;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(store->iap_on_purchased,
                                                                               &info);
    EXPECT_EQ(me()->getBooster(5000), 1);
    EXPECT_TRUE(log.contains("its price is taken as 0"));
    EXPECT_EQ(spenderSyncs(), 1);
}

// The plug-in lists and sells this product, so the purchase gets past the plug-in, and it is the
// store that has to refuse a name it has no goods for.
TEST_F(StoreTest, AnUnknownProductGrantsNothingAndSaysThePurchaseFailed) {
    std::vector<PurchasePlugin::Product> products = PurchasePlugin::catalogue();
    products.push_back(
        {"com.quorvane.Moxiban.itemGoldenSpoon", "store.spoon", "Spoon", "Spoon", "$1.99", 1.99});
    plugin().setProducts(products);
    openStore();
    // Capturing starts after the store is open, so the log line looked for comes from the
    // purchase.
    moxiban::testing::LogCapture log;
    const Stock before = stock();
    buy("com.quorvane.Moxiban.itemGoldenSpoon");
    EXPECT_EQ(stock().items, before.items);
    EXPECT_EQ(me()->isSpender(), 0);
    EXPECT_EQ(spenderSyncs(), 0);
    EXPECT_EQ(messageLine(1), "Error 1");
    EXPECT_TRUE(log.contains("none of the store's products"));
}

// The second list has the same ids, so the count must stay at 19 instead of growing to 38, and the
// changed price must replace the old one.
TEST_F(StoreTest, ARefreshReplacesTheListedProductsById) {
    openStore();
    ASSERT_EQ(store->getPlugin()->getProducts().size(), 19u);
    std::vector<PurchasePlugin::Product> products = PurchasePlugin::catalogue();
    products[1].price = "$1.49";
    plugin().setProducts(products);
    // A new connection lists the products again.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("status_change");
    deliver();
    store->initIAP();
    deliver();
    EXPECT_EQ(store->getPlugin()->getProducts().size(), 19u);
    // The empty fallback differs from the expected text, so a product that had dropped out of the
    // list would fail here.
    EXPECT_EQ(store->getFormattedPrice(products[1].name, ""), "$1.49");
}

}  // namespace
