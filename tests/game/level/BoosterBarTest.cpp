// The booster bar on its own over the level layout: which boosters a level offers, the counters, a
// booster the player lacks opening its buy popup, and the magic food's charge and award.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/BoardEventNames.h"
#include "game/board/BoardRandom.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/BoosterBar.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/ui/LayoutParts.h"
#include "support/LogCapture.h"

namespace {

using moxiban::testing::LevelPlayFixture;

constexpr int kMagicLevel = 12;  // bundled: magic food 2, 14 pieces; every booster unlocked

class BoosterBarTest : public LevelPlayFixture {
protected:
    // The level layout in the running scene with a bar made on it, as the level scene makes it.
    BoosterBar* makeBar() {
        // Replacing root_ only drops this fixture's reference to the previous layout. The scene
        // keeps its own, so a test that makes several bars has to take the old layout off the
        // scene itself.
        root_ = loadScene("publish/ingameUI.json");
        addToScene(root_.get());
        bar_ = BoosterBar::createWithUI(root_->getChildByTag(10059), root_->getChildByTag(10090));
        EXPECT_TRUE(bar_);
        bar_->initilizeButtons();
        bar_->updateBoostersCounters();
        return bar_.get();
    }
    void TearDown() override {
        bar_ = nullptr;
        // Tests that loop over levels or plays have already taken the last layout out of the
        // scene, so this can be a second removal. The bar is let go first because it was built on
        // nodes of this layout.
        if (root_) root_->removeFromParent();
        LevelPlayFixture::TearDown();
    }
    void cleared(std::map<int, int> counts) {
        // The event carries the address of this function's own parameter. Listeners run before the
        // dispatch returns, so the map outlives its use and the caller's counts stay as they were.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            board::eventNames().moveComboFunction, &counts);
    }
    void elapse(float seconds) {
        // The bar's update is called by hand for each step, so a test decides exactly how much
        // time the bar sees between two checks.
        run(seconds, [this](float dt) { bar_->update(dt); });
    }
    // Counts the three boosters that have a stock of their own. 5003 is left out because its
    // counter is the sum of the power-ups, not a booster count.
    int boostersOwned() const {
        return me()->getBooster(5000) + me()->getBooster(5001) + me()->getBooster(5002);
    }
    float buttonX(int slot) const {
        return root_->getChildByTag(10090)
            ->getChildByTag(BoosterBar::slots()[slot].buttonTag)
            ->getPositionX();
    }

    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<BoosterBar> bar_;
};

TEST_F(BoosterBarTest, ALevelOffersTheBoostersItHasUnlocked) {
    // Unlocks: special mix 4, double cash 6, mood relief 8 (customers only), power play 10.
    struct Case {
        int level;
        bool specialMix, moodRelief, doubleCash, powerPlay;
    };
    // Level 11 drops mood relief again although level 8 unlocked it, because that level serves
    // glasses and has no customers. It is the one row that tells "unlocked" apart from "usable
    // here".
    for (const Case& c : {Case{1, false, false, false, false}, Case{4, true, false, false, false},
                          Case{6, true, false, true, false}, Case{8, true, true, true, false},
                          Case{10, true, true, true, true}, Case{11, true, false, true, true}}) {
        useLevel(c.level);
        makeBar();
        // Keyed by booster id, so the check does not depend on the order in which slots() lists
        // them.
        const std::map<int, bool> expected{
            {5002, c.specialMix}, {5001, c.moodRelief}, {5000, c.doubleCash}, {5003, c.powerPlay}};
        for (const BoosterBar::Slot& slot : BoosterBar::slots()) {
            SCOPED_TRACE("level " + std::to_string(c.level) + ", " + slot.widget);
            const bool available = expected.at(slot.id);
            EXPECT_EQ(bar_->isAvailable(slot.id), available);
            engine::ui::Button* button = bar_->getButton(slot.id);
            ASSERT_TRUE(button);
            EXPECT_EQ(button->isVisible(), available);
            EXPECT_EQ(button->isTouchEnabled(), available);
            // The greyed twin sits beside the button and is found by the widget name plus "_diss".
            // One of the two shows at a time: the twin is visible exactly when the button is not.
            engine::Node* greyed = LayoutParts::find(button->getParent(), std::string(slot.widget) + "_diss");
            EXPECT_EQ(greyed->isVisible(), !available);
            EXPECT_EQ(root_->getChildByTag(10090)->getChildByTag(slot.counterTag)->isVisible(), available);
        }
        root_->removeFromParent();
    }
}

TEST_F(BoosterBarTest, TheCountersShowWhatThePlayerOwnsAndPowerPlayTheThreePowerUps) {
    me()->setBooster(5002, 3, true, true);
    me()->setBooster(5000, 1, true, true);
    // Gives 1, 2 and 3 of the power-ups 1000, 1001 and 1002. Power play has no stock of its own
    // and shows their sum, 1 + 2 + 3 = 6.
    for (int id : {1000, 1001, 1002})
        me()->setPowerUp(id, id - 999, true, true);
    // The stocks are set before the bar is made, since makeBar refreshes the counters once at its
    // end and nothing here refreshes them again.
    makeBar();
    EXPECT_EQ(bar_->getCounter(5002)->getString(), "3");
    EXPECT_EQ(bar_->getCounter(5001)->getString(), "0");
    EXPECT_EQ(bar_->getCounter(5000)->getString(), "1");
    EXPECT_EQ(bar_->getCounter(5003)->getString(), "6");
}

TEST_F(BoosterBarTest, ABoosterThePlayerLacksOpensItsBuyPopupEvenWithTheBoardLocked) {
    useLevel(kMagicLevel);
    makeBar();
    // The bar gets its popups through setters, so the test makes both and keeps a reference to
    // each. They hang on the scene, not on the layout, and are therefore removed at the end of the
    // test.
    engine::RefPtr<BoosterBuyPopup> buy(
        BoosterBuyPopup::createWithUI(loadScene("publish/boosterTut_popUp.json"), scene()));
    engine::RefPtr<PowerBuyPopup> power(
        PowerBuyPopup::createWithUI(loadScene("publish/selectPowerup_PopUp.json"), scene()));
    addToScene(buy.get());
    addToScene(power.get());
    bar_->setBoosterBuyPopup(buy.get());
    bar_->setPowerBuyPopup(power.get());
    record(managers::GameManager::getInstance()->names.activePowerUp);
    // No board: an owned booster could not act, but one the player lacks is for sale.
    tap(bar_->getButton(5001));
    EXPECT_TRUE(buy->isShown());
    EXPECT_EQ(buy->getBoosterId(), 5001);
    EXPECT_EQ(recorded(managers::GameManager::getInstance()->names.activePowerUp), 1)
        << "an armed power-up is put away first";
    // Closed again so that the next check of isShown can only be about the next tap.
    buy->hidden();

    me()->setBooster(5002, 2, true, true);
    // Two are owned, so there is nothing to sell, and without a board the booster cannot act. The
    // tap must leave the popup closed and the stock at 2.
    tap(bar_->getButton(5002));
    EXPECT_FALSE(buy->isShown());
    EXPECT_FALSE(bar_->isApplying());
    EXPECT_EQ(me()->getBooster(5002), 2);

    tap(bar_->getButton(5003));
    EXPECT_TRUE(power->isShown());
    power->hidden();

    // Nothing while the level's input is off, or once the bar is disabled.
    managers::GameManager::getInstance()->inputEnabled = false;
    tap(bar_->getButton(5000));
    // Input is back on before the bar is disabled, so the second tap tests the bar's own switch
    // alone. The player owns no 5000, so either tap would open the buy popup if it got through.
    managers::GameManager::getInstance()->inputEnabled = true;
    bar_->setEnabled(false);
    tap(bar_->getButton(5000));
    EXPECT_FALSE(buy->isShown());
    buy->removeFromParent();
    power->removeFromParent();
}

TEST_F(BoosterBarTest, ClearingTheMagicFoodChargesTheBarUpToFullThenAwardsOneBoosterOnce) {
    useLevel(kMagicLevel);
    makeBar();
    ASSERT_TRUE(bar_->hasMagicFood());
    EXPECT_EQ(bar_->getMagicFoodID(), 2);
    EXPECT_FALSE(bar_->getMagicLock()->isVisible());
    // The award is drawn from several boosters, so the test compares the sum over all three and
    // need not know which one came.
    const int owned = boostersOwned();

    // Only the seven pieces of food 2 count towards the 14 needed, and 7 / 14 is the 50 percent
    // expected below. The nine of food 3 are ignored.
    cleared({{2, 7}, {3, 9}});
    EXPECT_EQ(bar_->getMagicFoodCharge(), 7);
    elapse(1.0f);
    EXPECT_FLOAT_EQ(bar_->getChargeBar()->getPercent(), 50.0f);
    cleared({{3, 4}});
    EXPECT_EQ(bar_->getMagicFoodCharge(), 7) << "other food charges nothing";

    // The charge stands at 7, so 30 more would make 37; it stops at 14.
    cleared({{2, 30}});
    EXPECT_EQ(bar_->getMagicFoodCharge(), 14) << "capped at the pieces needed";
    // Sent before any time has passed, while the full bar has not yet been seen to pay out. If
    // this started a second award, the stock would rise by 2.
    cleared({{2, 30}});
    elapse(3.0f);
    EXPECT_TRUE(bar_->isMagicFoodTaken());
    EXPECT_EQ(boostersOwned(), owned + 1) << "one booster, once";
    EXPECT_TRUE(me()->getLevelMagicFood(kMagicLevel));
    EXPECT_FLOAT_EQ(bar_->getChargeBar()->getPercent(), 0.0f);
    EXPECT_TRUE(bar_->getMagicLock()->isVisible());

    // A full charge once more, now that the food is taken: it must not pay out again.
    cleared({{2, 14}});
    elapse(3.0f);
    EXPECT_EQ(boostersOwned(), owned + 1);
}

TEST_F(BoosterBarTest, TheAwardIsTheSameForTheSameSeed) {
    useLevel(kMagicLevel);
    std::vector<std::map<int, int>> awarded;
    for (int play = 0; play < 2; ++play) {
        // The first play marks the level's magic food as taken. Without clearing that mark the
        // second bar would come up locked and award nothing.
        me()->setLevelMagicFood(kMagicLevel, false, false);
        makeBar();
        std::map<int, int> before{
            {5000, me()->getBooster(5000)}, {5001, me()->getBooster(5001)}, {5002, me()->getBooster(5002)}};
        // Seeded after the bar is built and right before the charge, so random draws made while
        // building cannot shift the award.
        BoardRandom::seedFromClock();
        cleared({{2, 14}});
        elapse(3.0f);
        // Turns each count into what this play added. The stock grows from play to play, so only
        // the differences can be equal: an award of 5001 gives 0, 1, 0 both times.
        for (auto& [id, count] : before)
            count = me()->getBooster(id) - count;
        awarded.push_back(before);
        root_->removeFromParent();
    }
    EXPECT_EQ(awarded[0], awarded[1]);
}

TEST_F(BoosterBarTest, AReplayShowsTheMagicFoodLockedAndGreyed) {
    useLevel(kMagicLevel);
    me()->setLevelMagicFood(kMagicLevel, true, true);
    makeBar();
    ASSERT_TRUE(bar_->hasMagicFood());
    EXPECT_TRUE(bar_->getMagicLock()->isVisible());
    const engine::Color3B grey{115, 115, 115};
    EXPECT_EQ(bar_->getMagicIcon()->getColor().r, grey.r);
    cleared({{2, 14}});
    elapse(3.0f);
    // A locked food does not even collect: 14 pieces would fill the bar, yet the charge stays at
    // 0.
    EXPECT_EQ(bar_->getMagicFoodCharge(), 0);
    EXPECT_EQ(boostersOwned(), 0);
}

TEST_F(BoosterBarTest, WithNothingToDrawFromTheLevelHasNoMagicFood) {
    struct Case {
        int level;
        int magicFood;
        int pieces;
        std::vector<std::string> products;
        const char* why;
    };
    // Each row lacks one thing. Level 1 has food, pieces and products but no unlocked booster,
    // while the last row has all of these but needs 0 pieces. The text in `why` is also what the
    // log must contain.
    const std::vector<Case> cases{
        {kMagicLevel, -1, 10, {}, "its product list is empty"},
        {1, 3, 10, {"1", "3"}, "no booster is unlocked to award"},
        {kMagicLevel, 3, 0, {"1", "3"}, "it needs no pieces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        useLevel(c.level);
        LevelXMLReader* level = LevelXMLReader::getInstance();
        // Overwrites the level's values after useLevel and before makeBar, so the bar is built
        // from the row and not from the bundled level.
        level->magicFoodID = c.magicFood;
        level->magicFoodCount = c.pieces;
        level->products = c.products;
        moxiban::testing::LogCapture log;
        // Reads the first button's place from a second copy of the layout that no bar has touched.
        // It is the reference for the shift a bar makes when there is magic food.
        const float unshifted = [this] {
            engine::RefPtr<engine::Node> plain(loadScene("publish/ingameUI.json"));
            return plain->getChildByTag(10090)
                ->getChildByTag(BoosterBar::slots()[0].buttonTag)
                ->getPositionX();
        }();
        makeBar();
        EXPECT_FALSE(bar_->hasMagicFood());
        EXPECT_EQ(bar_->getMagicHolder(), nullptr);
        EXPECT_TRUE(log.contains(c.why));
        EXPECT_FLOAT_EQ(buttonX(0), unshifted) << "no magic food, no shift";
        // 20 pieces of food 3 would cover the 10 that the second row asks for, so a bar that still
        // counted would give itself away here.
        cleared({{3, 20}, {1, 20}});
        elapse(3.0f);
        EXPECT_EQ(boostersOwned(), 0);
        root_->removeFromParent();
    }
}

}  // namespace
