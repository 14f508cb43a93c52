// Boosters used in a running level: the banner plays while the level is paused and takes no input
// (nothing can leave or restart it), the booster is spent once, when it is applied, and the spent
// stock is in the player's database at the next start.
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/BoosterBar.h"
#include "game/level/InGameScene.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/counter/Glass.h"
#include "game/level/counter/GlassesArea.h"
#include "game/level/hud/Pause.h"
#include "game/level/hud/TopBar.h"
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/PausePopUp.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/utils/NotificationPopUp.h"
#include "support/LevelHost.h"

namespace {

using moxiban::testing::LevelHostTest;

constexpr int kCustomerLevel = 12;
constexpr int kMilkshakeLevel = 11;
// Seconds to wait for the banner to finish; tests add to it when they need the booster applied for
// certain.
constexpr float kBanner = 2.2f;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

UserData* me() {
    return managers::DataManager::getInstance()->getMe();
}

class BoosterUseTest : public LevelHostTest {
protected:
    InGameScene* scene() const { return run->scene(); }
    BoosterBar* bar() const { return scene()->getBoosterBar(); }
    // A failed ASSERT in here leaves only this helper. The failure is recorded, but the calling
    // test goes on.
    void play(int level) {
        open(level);
        ASSERT_TRUE(untilPlayable());
    }
    void press(int booster) { run->tap(bar()->getButton(booster)); }
    // The popup does not exist before the first pause, so null counts as not shown.
    bool pausePopupShown() const { return scene()->getPausePopUp() && scene()->getPausePopUp()->isShown(); }
};

TEST_F(BoosterUseTest, ABoosterIsSpentOnceWhenAppliedAndNothingLeavesTheLevelMeanwhile) {
    for (int booster : {BoosterBar::kSpecialMix, BoosterBar::kDoubleCash, BoosterBar::kMoodRelief}) {
        SCOPED_TRACE(booster);
        // A fresh host for each booster, so the paused state, the combos and the used counts of
        // one round do not reach the next.
        startHost();
        play(kCustomerLevel);
        me()->setBooster(booster, 2, true, true);
        // Taken before the press because the board may already hold combos. With one there, the
        // special mix has to bring it to four.
        const int combos = scene()->getBoard()->checkCombos();
        press(booster);
        // Stops here if the press did nothing, since the checks that follow would then say nothing
        // about the banner.
        ASSERT_TRUE(bar()->isApplying());
        EXPECT_FALSE(game()->inputEnabled);
        EXPECT_EQ(scene()->getPauseDepth(), 1) << "the banner holds the level paused";
        EXPECT_EQ(me()->getBooster(booster), 2) << "not spent while the banner plays";

        // Neither the pause button nor the back key can take the player away now.
        run->tap(scene()->getTopBar()->getPause()->getButton());
        // The back key is sent as its event, past any button, so it has to be refused by the level
        // and not by a disabled widget.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(game()->names.backButton);
        runFor(0.5f);
        EXPECT_FALSE(pausePopupShown());

        // Together with the half second above, 2.7 s have passed since the press.
        runFor(kBanner);
        EXPECT_FALSE(bar()->isApplying());
        EXPECT_EQ(me()->getBooster(booster), 1);
        EXPECT_TRUE(game()->inputEnabled);
        EXPECT_EQ(scene()->getPauseDepth(), 0);
        if (booster == BoosterBar::kSpecialMix) {
            EXPECT_EQ(game()->specialMixUsed, 1);
            EXPECT_EQ(scene()->getBoard()->checkCombos(), combos + 3) << "three plain tiles became combos";
        }
        if (booster == BoosterBar::kDoubleCash) {
            for (Customer* customer : scene()->getCustomerArea()->getCustomers())
                EXPECT_FALSE(customer->canapplyBooster2x()) << "the customers shown pay double";
            // One is still in stock, so an empty stock cannot be the reason for the refusal: every
            // customer at the counter already has the double pay.
            press(booster);
            EXPECT_FALSE(bar()->isApplying()) << "nobody left to take it";
        }
        // Two more seconds would bring out a late second deduction, and also one caused by the
        // refused press.
        runFor(2.0f);
        EXPECT_EQ(me()->getBooster(booster), 1) << "spent once";

        // What was spent is spent at the next start too.
        startHost();
        // The host was started again without touching the stock, so the 1 read here can only come
        // from what was saved.
        open(kCustomerLevel);
        EXPECT_EQ(me()->getBooster(booster), 1);
    }
}

TEST_F(BoosterUseTest, AnOwnedBoosterWaitsForAnUnlockedBoard) {
    play(kCustomerLevel);
    me()->setBooster(BoosterBar::kSpecialMix, 1, true, true);
    // Takes the board's lock by hand, as a running chain or animation might hold it. It needs the
    // matching unlock below, because the lock is counted.
    scene()->getBoard()->getHandling()->lock();
    press(BoosterBar::kSpecialMix);
    EXPECT_FALSE(bar()->isApplying());
    // The player owns one, so a locked board must not lead to the offer to buy. Compare the bar
    // without a board, which sells a booster the player lacks.
    EXPECT_FALSE(scene()->getBoosterBuyPopup()->isShown());
    scene()->getBoard()->getHandling()->unlock();
    press(BoosterBar::kSpecialMix);
    EXPECT_TRUE(bar()->isApplying());
}

TEST_F(BoosterUseTest, TheSpecialMixAllowsOneMoreThanTheLimitAsWritten) {
    // "maxSpecialMixUsed" is 2: the count is compared before it is raised.
    struct Case {
        int used;
        bool applies;
    };
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        startHost();
        play(kCustomerLevel);
        me()->setBooster(BoosterBar::kSpecialMix, 1, true, true);
        // Stands in for mixes already used in this level. At 2 the press still passes, because 2
        // is not above the limit; at 3 it is refused.
        game()->specialMixUsed = c.used;
        press(BoosterBar::kSpecialMix);
        EXPECT_EQ(bar()->isApplying(), c.applies) << c.used;
        NotificationPopUp* box = managers::DataManager::getInstance()->getMessageBox();
        // The message box is the sign of a refusal by the limit and must stay closed when the mix
        // is applied.
        EXPECT_EQ(box->isShowed(), !c.applies) << "the limit's message";
        runFor(kBanner + 0.5f);
        // The wait covers the whole banner in both rows, so the refused row shows that the stock
        // stays at 1 even later, not just at first.
        EXPECT_EQ(me()->getBooster(BoosterBar::kSpecialMix), c.applies ? 0 : 1);
    }
}

TEST_F(BoosterUseTest, InAMilkshakeLevelMoodReliefIsGreyedAndDoubleCashGoesToTheGlasses) {
    play(kMilkshakeLevel);
    me()->setBooster(BoosterBar::kMoodRelief, 1, true, true);
    me()->setBooster(BoosterBar::kDoubleCash, 1, true, true);
    // One is owned, so the button is off because of the level and not because of the stock.
    EXPECT_FALSE(bar()->getButton(BoosterBar::kMoodRelief)->isTouchEnabled());
    press(BoosterBar::kMoodRelief);
    EXPECT_FALSE(bar()->isApplying());

    // Makes sure the glasses can still take the double cash; otherwise the false after the banner
    // would prove nothing.
    ASSERT_TRUE(scene()->getGlassesArea()->canapplyBooster2x());
    press(BoosterBar::kDoubleCash);
    ASSERT_TRUE(bar()->isApplying());
    runFor(kBanner + 0.1f);
    EXPECT_FALSE(scene()->getGlassesArea()->canapplyBooster2x());
    EXPECT_EQ(me()->getBooster(BoosterBar::kDoubleCash), 0);
    EXPECT_EQ(me()->getBooster(BoosterBar::kMoodRelief), 1);
}

}  // namespace

namespace {

TEST_F(BoosterUseTest, UseNowArmsTheChosenPowerUpWhichIsSpentWhenPlaced) {
    play(kCustomerLevel);
    me()->setPowerUp(1001, 1, true, true);
    press(BoosterBar::kPowerPlay);
    PowerBuyPopup* popup = scene()->getPowerBuyPopup();
    ASSERT_TRUE(popup->isShown());
    // The selector only chooses the power-up; the use button then arms the chosen one and closes
    // the popup.
    run->tap(popup->getSelector(1001));
    run->tap(popup->getPanelButton(PowerBuyPopup::kUseTag));
    EXPECT_FALSE(popup->isShown());
    HandlingChain* handling = scene()->getBoard()->getHandling();
    EXPECT_EQ(handling->getPowerUp(), 1001);
    EXPECT_EQ(me()->getPowerUp(1001), 1) << "armed, not spent";
    runFor(0.5f);
    int plain = -1;
    for (const auto& [key, tile] : *scene()->getBoard()->getMap()) {
        // Keeps the first key that fits, as plain stays below 0 only until then. Empty cells,
        // combos, tiles under an obstacle and tiles with ID 18 are passed over.
        if (plain < 0 && tile && !tile->isCombo() && tile->getObstacle() == 0 && tile->getID() != 18)
            plain = key;
    }
    ASSERT_GE(plain, 0);
    // Press and release in the same cell are what places the armed power-up. Only now does the
    // stock drop to 0 and the handling go back to -1, its value for nothing armed.
    run->touchCell(moxiban::desktop::LevelRun::Touch::PRESS, plain);
    run->touchCell(moxiban::desktop::LevelRun::Touch::RELEASE, plain);
    EXPECT_EQ(handling->getPowerUp(), -1);
    EXPECT_EQ(me()->getPowerUp(1001), 0);
    EXPECT_TRUE(scene()->getBoard()->getMap()->at(plain)->isCombo());
}

TEST_F(BoosterUseTest, TheAutomaticPlayerLeavesTheBoostersAlone) {
    // The second argument hands the level to the automatic player, so nothing in this test taps or
    // plays a chain.
    open(kCustomerLevel, true);
    for (int booster : {BoosterBar::kSpecialMix, BoosterBar::kDoubleCash, BoosterBar::kMoodRelief})
        me()->setBooster(booster, 3, true, true);
    me()->setPowerUp(1000, 2, true, true);
    // At most 18,000 frames, five minutes at 60 a second. A level that never ends then fails at
    // the ASSERT below, with its transcript, and does not hang the run.
    for (int frame = 0; frame < 5 * 60 * 60 && !run->isOver(); ++frame)
        run->step(kFrame);
    ASSERT_TRUE(run->isOver()) << transcript.str();
    // Nothing is spent; the level's magic food may have awarded one.
    int owned = 0;
    for (int booster : {BoosterBar::kSpecialMix, BoosterBar::kDoubleCash, BoosterBar::kMoodRelief}) {
        EXPECT_GE(me()->getBooster(booster), 3) << booster;
        owned += me()->getBooster(booster);
    }
    // Three boosters of 3 make 9, and one award from the magic food makes 10. Together with the
    // lower bound for each, this allows one extra booster and no loss.
    EXPECT_LE(owned, 3 * 3 + 1);
    EXPECT_EQ(me()->getPowerUp(1000), 2);
}

}  // namespace
