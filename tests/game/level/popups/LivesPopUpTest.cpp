// The lives popup: what it shows for the lives it is fed (full, paused after a life was taken), the
// ask button offline and while a login runs, and the ways it closes (a purchase made from it, its
// close button, the back key, which goes no further and is handled once however often it was shown).
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/events/CustomListeners.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/LivesPopUp.h"
#include "game/services/FBManager.h"
#include "game/services/IAPManager.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// Feeds a LivesPopUp with lives, a time text and a full flag, then reads back its counters, titles
// and buttons. Custom events sent through the director's dispatcher play the part of the login
// service, the store and the back key. A test shows the popup first and calls setData afterwards,
// because a hidden popup ignores what it is fed. Managers are singletons shared between tests, so
// state changed here has to be put back.
class LivesPopUpTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        // Every test starts online; the offline test changes the status itself before it shows the
        // popup.
        gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_CONNECTED);
        popup_ = LivesPopUp::createWithUI(loadScene(LivesPopUp::kLayout), scene());
        ASSERT_TRUE(popup_);
        addToScene(popup_.get());
    }
    // The popup leaves the scene and is released before the fixture tears down. lifeTaken is
    // cleared because the GameManager outlives the test and would add a life to later counts.
    void TearDown() override {
        popup_->removeFromParent();
        popup_ = nullptr;
        managers::GameManager::getInstance()->lifeTaken = false;
        LevelPlayFixture::TearDown();
    }
    // The event is handled before this returns, so the tests check its effect on the very next
    // line. Without data the listeners receive a null pointer.
    static void send(const std::string& name, void* data = nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, data);
    }
    static std::string text(const char* key) { return LocalizedString::getString(key); }

    engine::RefPtr<LivesPopUp> popup_;
};

TEST_F(LivesPopUpTest, WhatItShowsFollowsTheLivesItIsFed) {
    struct Case {
        const char* mode;
        bool lifeTaken;
        int lives;
        bool full;
        int shown;
        bool timer;
        bool buttons;
    };
    const Case cases[] = {
        {"", false, 5, true, 5, false, false},  // full: no timer, nothing to buy or ask
        {"", false, 2, false, 2, true, true},
        {"pause", true, 3, false, 4, true, true},   // the running level's life counts
        {"pause", true, 5, true, 5, false, false},  // never above 5
        {"pause", false, 3, false, 3, true, true},
        {"retry", true, 3, false, 3, true, true},  // only the pause box adds it
    };
    // The extra life needs both the pause mode and lifeTaken: 3 lives show as 4 in pause, but as 3
    // in retry with the same flag. At 5 lives the sum is capped, so 5 stays 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.lives));
        managers::GameManager::getInstance()->lifeTaken = c.lifeTaken;
        popup_->show(c.mode);
        popup_->setData(c.lives, "12:34", c.full);
        EXPECT_EQ(popup_->getShownLives(), c.shown);
        EXPECT_EQ(popup_->getTimer(), "12:34");
        EXPECT_EQ(popup_->isTimerShown(), c.timer);
        EXPECT_EQ(popup_->getRefillButton()->isEnabled(), c.buttons);
        EXPECT_EQ(popup_->getAskButton()->isEnabled(), c.buttons);
        // Each case ends hidden, so the next mode starts from a closed popup and the check after
        // the loop finds it hidden too.
        popup_->hidden();
    }
    popup_->setData(1, "00:01", false);
    EXPECT_EQ(popup_->getTimer(), "12:34") << "hidden, it takes nothing";
}

TEST_F(LivesPopUpTest, OfflineAndLoggedOutTheAskButtonWaitsForTheConnection) {
    // A session left over from another test would change the title and the way the button behaves,
    // so the test stops here if there is one.
    ASSERT_FALSE(managers::FBManager::getInstance()->isLoggedIn());
    gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_NONE);
    popup_->show("");
    popup_->setData(2, "10:00", false);
    EXPECT_EQ(popup_->getAskTitle()->getString(), text("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT"));
    EXPECT_FALSE(popup_->getAskButton()->isEnabled());
    // Going offline holds back the ask button alone; with 2 lives the refill button stays usable.
    EXPECT_TRUE(popup_->getRefillButton()->isEnabled());
    // No session that could log in by itself: the button comes back.
    gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_CONNECTED);
    // The status change alone brings the button back, with no new show or setData in between.
    EXPECT_TRUE(popup_->getAskButton()->isEnabled());
    EXPECT_FALSE(popup_->isConnecting());
}

TEST_F(LivesPopUpTest, AskingLoggedOutStartsALoginUntilItEnds) {
    popup_->show("");
    popup_->setData(2, "10:00", false);
    EXPECT_EQ(popup_->getAskTitle()->getString(), text("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT"));
    tap(popup_->getAskButton());
    // Unlike asking while logged in, this tap keeps the popup open, since it has to show how the
    // login goes.
    EXPECT_TRUE(popup_->isShown());
    EXPECT_TRUE(popup_->isConnecting());
    EXPECT_EQ(popup_->getAskTitle()->getString(), text("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING"));
    // Two lives that are not full would normally enable the ask button, and this arrives with
    // every tick of the timer. The running login must win, or a second tap could start another
    // one.
    popup_->setData(2, "09:59", false);
    EXPECT_FALSE(popup_->getAskButton()->isEnabled()) << "held while the login runs";
    // The timeout ends the login: the flag, the button and the title all return to where they were
    // before the tap.
    send(managers::FBManager::getInstance()->fbConnectionTimeOut);
    EXPECT_FALSE(popup_->isConnecting());
    EXPECT_TRUE(popup_->getAskButton()->isEnabled());
    EXPECT_EQ(popup_->getAskTitle()->getString(), text("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT"));
}

TEST_F(LivesPopUpTest, LoggedInAskingClosesThePopupAndOpensTheAskPopupForLives) {
    // With true the recorder also keeps the text sent with the event, which recordedTexts reads
    // below.
    record(managers::GameManager::getInstance()->names.openAsk, true);
    // Set before show, because the title is checked before any data is fed.
    managers::FBManager::getInstance()->setLoggedIn(true);
    popup_->show("");
    EXPECT_EQ(popup_->getAskTitle()->getString(), text("LIVE_POPUP_BTN_ASK_FRIEND_IDLE"));
    popup_->setData(2, "10:00", false);
    tap(popup_->getAskButton());
    // Logged out again before the checks: the ASSERT below can leave the test early, and the
    // shared manager would stay logged in for the tests that follow.
    managers::FBManager::getInstance()->setLoggedIn(false);
    EXPECT_FALSE(popup_->isShown());
    // Must be an ASSERT, as front() on an empty list is undefined.
    ASSERT_EQ(recorded(managers::GameManager::getInstance()->names.openAsk), 1);
    EXPECT_EQ(recordedTexts(managers::GameManager::getInstance()->names.openAsk).front(), "lifes");
}

TEST_F(LivesPopUpTest, APurchaseMadeFromThePopupClosesIt) {
    const std::string& purchased = managers::IAPManager::getInstance()->iap_on_purchased;
    popup_->show("");
    // One life and not full, so that the refill button is enabled for the tap below.
    popup_->setData(1, "10:00", false);
    EXPECT_EQ(popup_->getPrice()->getString(), LivesPopUp::kRefillFallback)
        << "before the store lists prices";
    send(purchased);
    EXPECT_TRUE(popup_->isShown()) << "a purchase made elsewhere leaves it open";
    // The same event left the popup open a moment ago. Only after this tap does the popup treat a
    // purchase as its own and close on it.
    tap(popup_->getRefillButton());
    EXPECT_TRUE(popup_->isShown());
    send(purchased);
    EXPECT_FALSE(popup_->isShown());
    EXPECT_TRUE(managers::GameManager::getInstance()->inputEnabled);
}

TEST_F(LivesPopUpTest, TheCloseButtonAndTheBackKeyCloseItAndTheKeyGoesNoFurther) {
    int behind = 0;
    // Declared after the counter it captures by reference, so it is destroyed before the counter
    // goes away.
    gameUtils::CustomListeners listeners;
    // Stands for whatever lies behind the popup. It is registered before the popup is first shown,
    // yet the popup must get the key first and stop it.
    listeners.add(managers::GameManager::getInstance()->names.backButton,
                  [&behind](engine::EventCustom*) { ++behind; });
    popup_->show("");
    tap(popup_->getCloseButton());
    EXPECT_FALSE(popup_->isShown());
    // Repeated showing and hiding must not pile up back key handlers; leftovers would handle the
    // single press below several times.
    for (int i = 0; i < 3; ++i) {
        popup_->show("");
        popup_->hidden();
    }
    popup_->show("");
    // Drops the sounds made so far, the close button's tap included, so the count below belongs to
    // the key press alone.
    clearSounds();
    send(managers::GameManager::getInstance()->names.backButton);
    EXPECT_FALSE(popup_->isShown());
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(sounds().size(), 1u) << "shown four times, one press is handled once";
    send(managers::GameManager::getInstance()->names.backButton);
    EXPECT_EQ(behind, 1) << "hidden, it lets the key through";
}

}  // namespace
