// The booster shop: the fallback prices without the store, each offer priced as the product its
// button buys, the locks by the player's frontier, the tabs, and a code that names no product.
#include "game/frontend/popups/BoostersPopup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/frontend/map/MapFixture.h"
#include "game/services/IAPManager.h"
#include "game/services/TransactionInfo.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "host/java/store/PurchasePlugin.h"
#include "host/jvm/World.h"
#include "support/LogCapture.h"

namespace {

using host::java::PurchasePlugin;
using moxiban::testing::MapFixture;
using TouchType = engine::ui::Widget::TouchEventType;

class BoostersPopupTest : public MapFixture {
protected:
    // Null when the map did not open, so the cases check the pointer before they use it. The half
    // second lets the map settle before the shop is opened by a direct call.
    BoostersPopup* openShop() {
        if (!openMap()) return nullptr;
        seconds(0.5);
        scene()->ClickOpenBoosters();
        return scene()->getBoostersPopup();
    }
    PurchasePlugin& plugin() { return *host->world().find<PurchasePlugin>(); }
    // The store lists its products again (each at a price of its own), or none.
    void listProducts(bool any) {
        // Left empty when any is false, which is the store that lists nothing.
        std::vector<PurchasePlugin::Product> products;
        if (any) {
            products = PurchasePlugin::catalogue();
            // Prices run $1.00, $2.00 and so on. As no two are alike, a price also tells which
            // product it belongs to.
            for (size_t i = 0; i < products.size(); ++i)
                products[i].price = "$" + std::to_string(i + 1) + ".00";
        }
        // The order matters: the plugin gets its products first, then a new manager is made that
        // asks for them, and two frames let the answer arrive. A pointer to the manager taken
        // before this call is no longer valid.
        plugin().setProducts(products);
        managers::IAPManager::destroyInstance();
        managers::IAPManager::getInstance();
        frames(2);
    }
    static std::string priceOf(const std::string& product) {
        // "none" is no price the store lists, so a product without a listing cannot match a slot
        // by chance.
        return managers::IAPManager::getInstance()->getFormattedPrice(product, "none");
    }
    static bool shown(BoosterSlot* slot, const std::string& holder, const std::string& name) {
        engine::Node* part = LayoutParts::find(slot->getTree(), holder);
        // A part not found gives false. The holder has to be visible as well, since a widget keeps
        // its own visible flag while its parent is hidden.
        engine::ui::Widget* widget = part ? LayoutParts::find(part, name) : nullptr;
        return widget && widget->isVisible() && part->isVisible();
    }
};

TEST_F(BoostersPopupTest, WithoutTheStoreEveryOfferShowsItsFallbackPrice) {
    // Called before the shop opens, so the slots take their prices from a manager without
    // products.
    listProducts(false);
    BoostersPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->isShown());
    for (bool bundles : {true, false}) {
        const auto& offers = bundles ? BoostersPopup::bundles() : BoostersPopup::singles();
        const auto& slots = shop->getSlots(bundles);
        // The sizes must agree first, because the loop pairs slot and offer by row and would read
        // past the shorter list.
        ASSERT_EQ(slots.size(), offers.size());
        for (size_t row = 0; row < offers.size(); ++row)
            EXPECT_EQ(slots[row]->getPrice(), offers[row].fallback)
                << (bundles ? "bundle " : "single ") << row + 1;
    }
}

TEST_F(BoostersPopupTest, EachOfferShowsThePriceOfTheProductItsButtonBuys) {
    // Ten levels won unlock every offer; a locked one would fail the check of its button below.
    won(10);
    listProducts(true);
    BoostersPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // Declared before the listener that refers to it, so it is destroyed after the listener.
    std::vector<std::string> bought;
    gameUtils::CustomListeners listener;
    listener.add(managers::IAPManager::getInstance()->iap_on_purchased, [&bought](
                                                                            engine::EventCustom* event) {
        bought.push_back(static_cast<const managers::TransactionInfo*>(event->getUserData())->productName);
    });
    for (bool bundles : {true, false}) {
        const auto& slots = shop->getSlots(bundles);
        for (size_t row = 0; row < slots.size(); ++row) {
            BoosterSlot* slot = slots[row].get();
            ASSERT_TRUE(slot->getBuyButton()->isEnabled()) << row + 1;
            // Emptied for each slot, so that a size of one means this click bought exactly one
            // product.
            bought.clear();
            // The handler is called directly, so slots scrolled out of sight are reached too. The
            // name reported by the purchase, not the slot's type, then decides which price is
            // expected.
            slot->onClick(nullptr, TouchType::ENDED);
            frames(2);
            ASSERT_EQ(bought.size(), 1u) << (bundles ? "bundle " : "single ") << row + 1;
            EXPECT_EQ(slot->getPrice(), priceOf(bought[0])) << bought[0];
        }
    }
    // The top single offer: its texts, the special mix's icon and price, and the special mix bought.
    BoosterSlot* top = shop->getSlots(false).front().get();
    EXPECT_EQ(top->getLines(),
              (std::vector<std::string>{LocalizedString::getString("BUY_BOOSTERSINGLE1_LINE1"),
                                        LocalizedString::getString("BUY_BOOSTERSINGLE1_LINE2")}));
    EXPECT_TRUE(shown(top, "BoosterHolder_3", "booster_3"));
    EXPECT_EQ(BoosterSlot::productOf(top->getType()), managers::IAPManager::getInstance()->itemSpecialMix);
    EXPECT_EQ(top->getPrice(), priceOf(managers::IAPManager::getInstance()->itemSpecialMix));
}

// Levels won, and how many offers of each tab are for sale then (the rest greyed with a lock).
struct Locks {
    // The frontier is one past this number: 3 won means level 4 is open, which unlocks the special
    // mix.
    int won;
    size_t singles;
    size_t bundles;
};

TEST_F(BoostersPopupTest, OffersAreForSaleOnlyOnceEveryBoosterTheyHoldIsUnlocked) {
    // Unlocked at levels 4 (special mix), 6 (double cash), 8 (mood relief) and 10 (the power-ups).
    const Locks cases[] = {{0, 0, 0}, {3, 1, 1}, {5, 2, 3}, {7, 3, 7}, {9, 6, 10}};
    BoostersPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    for (const Locks& c : cases) {
        // The progress is changed while the shop is hidden, so the locks counted are those set by
        // the next show. One shop serves all the rows, which also shows that locks open again.
        shop->hidden();
        won(c.won);
        shop->show();
        for (bool bundles : {false, true}) {
            size_t open = 0;
            for (const auto& slot : shop->getSlots(bundles)) {
                engine::ui::Widget* button = slot->getBuyButton();
                // A button that is off must look off as well, and the other way round.
                EXPECT_EQ(button->isEnabled(), button->isBright());
                open += button->isEnabled() ? 1 : 0;
            }
            EXPECT_EQ(open, bundles ? c.bundles : c.singles)
                << "won " << c.won << (bundles ? " bundles" : " singles");
        }
    }
}

TEST_F(BoostersPopupTest, TheFirstShowIsOnBundlesAndTheTabLastChosenStays) {
    BoostersPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isBundleTab());
    EXPECT_TRUE(shop->getView(true)->isVisible());
    EXPECT_FALSE(shop->getView(false)->isVisible());
    engine::AudioEngine::clearLog();
    // Bundles is already the current tab, so this tap must change nothing and make no sound.
    tapNode(shop->getTabButton(true));
    EXPECT_TRUE(shop->isBundleTab()) << "the current tab does nothing";
    EXPECT_TRUE(engine::AudioEngine::getPlayLog().empty());

    tapNode(shop->getTabButton(false));
    EXPECT_FALSE(shop->isBundleTab());
    EXPECT_TRUE(shop->getView(false)->isVisible());
    EXPECT_FALSE(shop->getView(true)->isVisible());
    engine::Node* panel = LayoutParts::find(shop->getLayout(), "Panel_1");
    // The chosen tab is drawn over the other one. The right tab belongs to the singles, which are
    // now open.
    EXPECT_EQ(LayoutParts::find(panel, "rightTab")->getLocalZOrder(), 20);
    EXPECT_EQ(LayoutParts::find(panel, "leftTab")->getLocalZOrder(), 10);

    shop->hidden();
    EXPECT_EQ(shop->getShownFlag(), 0);
    shop->show();
    EXPECT_FALSE(shop->isBundleTab()) << "the tab last chosen";
}

TEST_F(BoostersPopupTest, ACodeOutsideOneToSixteenBuysNothing) {
    // 0 and 17 are the nearest codes on either side of the range, and 16 is the last one that
    // names a product.
    EXPECT_EQ(BoosterSlot::productOf(0), "");
    EXPECT_EQ(BoosterSlot::productOf(17), "");
    EXPECT_EQ(BoosterSlot::productOf(16), managers::IAPManager::getInstance()->itemBoosterBundle10);
    BoostersPopup* shop = openShop();
    ASSERT_NE(shop, nullptr);
    BoosterSlot* slot = shop->getSlots(true).front().get();
    // Kept so that the slot gets its own code back before the test ends.
    const int code = slot->getType();
    // Purchases and failures are both counted: a wrong code must not even reach the store and be
    // turned down there.
    int answers = 0;
    gameUtils::CustomListeners listener;
    for (const std::string* name : {&managers::IAPManager::getInstance()->iap_on_purchased,
                                    &managers::IAPManager::getInstance()->iap_on_failed})
        listener.add(*name, [&answers](engine::EventCustom*) { ++answers; });
    moxiban::testing::LogCapture log;
    for (int wrong : {0, 17, -3}) {
        slot->setType(wrong);
        slot->onClick(nullptr, TouchType::ENDED);
    }
    // An answer may come a frame or two after the click, so the count is read after these frames.
    frames(2);
    slot->setType(code);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(log.contains("nothing bought"));
}

}  // namespace
