// The booster and power-up purchase popups: paired pauses, the back key, the power-up to place, and
// purchases through the scripted plug-in that grant exactly once and change nothing when cancelled
// or failed.
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/events/CustomListeners.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/services/IAPManager.h"
#include "game/utils/NotificationPopUp.h"

namespace {

using host::java::PurchasePlugin;
using moxiban::testing::LevelPlayFixture;

// Drives the two purchase popups by taps, back key events and the scripted plug-in, then reads
// back the user's stock, the popup's state and the number of pause, unpause and placement events.
// Both popups sit in the fixture's scene at once and share the game manager, its event names and
// the store. A purchase takes openStore(), the choice of an item, show(), a tap and then
// answered(), because the store's reply arrives only when it is delivered.
class PurchasePopupTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        const auto& names = managers::GameManager::getInstance()->names;
        for (const std::string* name : {&names.totalPauseGame, &names.totalUnPauseGame, &names.activePowerUp})
            record(*name);
        booster_ = BoosterBuyPopup::createWithUI(loadScene("publish/boosterTut_popUp.json"), scene());
        power_ = PowerBuyPopup::createWithUI(loadScene("publish/selectPowerup_PopUp.json"), scene());
        ASSERT_TRUE(booster_ && power_);
        addToScene(booster_.get());
        addToScene(power_.get());
    }
    // The popups leave the scene before the base class takes its own state down. The RefPtr
    // members still hold them after removal, until the fixture object itself is destroyed.
    void TearDown() override {
        booster_->removeFromParent();
        power_->removeFromParent();
        LevelPlayFixture::TearDown();
    }
    static const managers::GameEventNames& names() { return managers::GameManager::getInstance()->names; }
    // A purchase's answer arrives, and the store's message is closed.
    void answered() {
        // The box is looked up after the delivery, since the reply is what brings the message. It
        // may be missing or already closed, so it is tapped only while it shows.
        deliver();
        NotificationPopUp* box = managers::IAPManager::getInstance()->getMessageBox();
        if (box && box->isShowed()) tap(box->getCloseButton());
    }

    engine::RefPtr<BoosterBuyPopup> booster_;
    engine::RefPtr<PowerBuyPopup> power_;
};

TEST_F(PurchasePopupTest, ShownTheLevelPausesOnceAndHiddenItResumesOnce) {
    for (PurchasePopup* popup :
         {static_cast<PurchasePopup*>(booster_.get()), static_cast<PurchasePopup*>(power_.get())}) {
        // Counts restart for each popup; without this the second one would find 2 pauses instead
        // of 1.
        forgetRecorded();
        if (popup == booster_.get()) booster_->setBoosterId(5002);
        // show() is called through the derived pointers, and the comparison picks the popup of
        // this round. The second call meets an open popup and must not send another pause.
        booster_.get() == popup ? booster_->show(true) : power_->show(true);
        booster_.get() == popup ? booster_->show(true) : power_->show(true);
        EXPECT_FALSE(managers::GameManager::getInstance()->inputEnabled);
        EXPECT_EQ(recorded(names().totalPauseGame), 1);
        popup->hidden();
        popup->hidden();
        EXPECT_TRUE(managers::GameManager::getInstance()->inputEnabled);
        EXPECT_EQ(recorded(names().totalUnPauseGame), 1);
    }
}

TEST_F(PurchasePopupTest, TheBackKeyClosesThePopupAndNothingBehindIt) {
    int behind = 0;
    gameUtils::CustomListeners listeners;
    // Counts the back events that get past the popups. Two are dispatched below, so a popup that
    // closed without stopping its event would raise this above 0.
    listeners.add(names().backButton, [&behind](engine::EventCustom*) { ++behind; });
    booster_->setBoosterId(5000);
    booster_->show(true);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(names().backButton);
    EXPECT_FALSE(booster_->isShown());
    power_->show(false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(names().backButton);
    EXPECT_FALSE(power_->isShown());
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(recorded(names().totalUnPauseGame), 2);
}

TEST_F(PurchasePopupTest, TheBoosterPopupOffersItsBoosterAtTheStoresPrices) {
    booster_->setBoosterId(5001);
    EXPECT_EQ(booster_->getSinglePrice(), "$0.99") << "the fallback before the store lists its products";
    openStore();
    std::vector<PurchasePlugin::Product> products = PurchasePlugin::catalogue();
    for (auto& product : products) {
        if (product.name == booster_->packProduct()) product.price = "$3.49";
    }
    plugin().setProducts(products);
    // The changed list is in place before initIAP() asks for the products, and deliver() brings
    // the reply; the id is then set again with the new prices known.
    managers::IAPManager::getInstance()->initIAP();
    deliver();
    booster_->setBoosterId(5001);
    booster_->show(true);
    EXPECT_EQ(booster_->getPackPrice(), "$3.49");
    ASSERT_TRUE(booster_->getClip());
    EXPECT_EQ(booster_->getClip()->getParent(), booster_->getLayout());
    booster_->setBoosterId(4999);
    EXPECT_EQ(booster_->getBoosterId(), 5001) << "any other id changes nothing";
}

TEST_F(PurchasePopupTest, BuyingABoosterGrantsOnceStayingOpenInALevelAndClosingBeforeOne) {
    openStore();
    struct Case {
        bool inGame;
        bool openAfter;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        forgetRecorded();
        // Read anew in each round because the stock carries over: starting from 0, the first round
        // ends at 8 (7 from the pack and 1 single) and the second goes from 8 to 15.
        const int before = me()->getBooster(5002);
        booster_->setBoosterId(5002);
        booster_->show(c.inGame);
        tap(booster_->getBuyOfferButton());
        answered();
        EXPECT_EQ(me()->getBooster(5002), before + 7);
        EXPECT_EQ(booster_->isShown(), c.openAfter) << c.inGame;
        // In a level the popup is still open and this buys one more. Before a level the pack's
        // purchase has closed it, so the tap must buy nothing and the gain stays at 7.
        tap(booster_->getBuyButton());
        answered();
        EXPECT_EQ(me()->getBooster(5002), before + (c.openAfter ? 8 : 7));
        booster_->hidden();
        EXPECT_EQ(recorded(names().totalUnPauseGame), recorded(names().totalPauseGame));
    }
}

TEST_F(PurchasePopupTest, ACancelledOrFailedPurchaseChangesNothing) {
    openStore();
    for (PurchasePlugin::Outcome outcome :
         {PurchasePlugin::Outcome::UserCancel, PurchasePlugin::Outcome::Fail}) {
        plugin().setOutcome(outcome);
        power_->show(true);
        tap(power_->getPanelButton(PowerBuyPopup::kBuySevenTag));
        answered();
        // 1000 is the power-up selected on a first show, so a wrong grant would raise this count.
        EXPECT_EQ(me()->getPowerUp(1000), 0);
        EXPECT_TRUE(power_->isShown());
        EXPECT_TRUE(power_->getPendingProducts().empty());
        power_->hidden();
    }
}

TEST_F(PurchasePopupTest, ThePowerPopupPreselectsTheCinnamonRollAndUseNowFollowsOwnership) {
    openStore();
    power_->show(true);
    EXPECT_EQ(power_->getPowerId(), 1000);
    EXPECT_FALSE(power_->getPanelButton(PowerBuyPopup::kUseTag)->isEnabled()) << "none owned";
    // The buy button acts on the selected power-up, so the selector is tapped first; otherwise the
    // purchase would go to the preselected 1000.
    tap(power_->getSelector(1001));
    tap(power_->getPanelButton(PowerBuyPopup::kBuyOneTag));
    answered();
    EXPECT_EQ(me()->getPowerUp(1001), 1);
    EXPECT_EQ(power_->getCounter(1001)->getString(), "1");
    EXPECT_TRUE(power_->getPanelButton(PowerBuyPopup::kUseTag)->isEnabled()) << "without reopening";

    tap(power_->getPanelButton(PowerBuyPopup::kUseTag));
    EXPECT_EQ(recorded(names().activePowerUp), 1);
    EXPECT_FALSE(power_->isShown());
    EXPECT_EQ(me()->getPowerUp(1001), 1) << "spent when placed, not here";
    power_->show(true);
    EXPECT_EQ(power_->getPowerId(), 1001) << "the choice is kept";
    power_->hidden();
}

TEST_F(PurchasePopupTest, BeforeALevelNothingIsPlacedAndTheCountersAreHidden) {
    // Two are owned, so the disabled use button below is due to show(false) and not to an empty
    // stock.
    me()->setPowerUp(1000, 2, true, true);
    power_->show(false);
    EXPECT_FALSE(power_->getCounter(1000)->isVisible());
    EXPECT_FALSE(power_->getPanelButton(PowerBuyPopup::kUseTag)->isEnabled());
    tap(power_->getPanelButton(PowerBuyPopup::kUseTag));
    EXPECT_EQ(recorded(names().activePowerUp), 0);
    power_->hidden();
}

}  // namespace
