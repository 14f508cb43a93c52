// The out-of-moves offer: it slides in and out on its own clock, grants bought moves only while it
// waits for them, keeps its buy button disabled while a purchase is under way, and ending the match
// slides it out before the lost popup is asked for, the level staying over.
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/ExtraButton.h"
#include "game/level/popups/OutOfMovesPopUp.h"
#include "game/level/widgets/BackButton.h"
#include "game/services/IAPManager.h"
#include "game/utils/NotificationPopUp.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// Follows the offer from hidden through sliding in and waiting to sliding out, with elapse driving
// its clock. It has two ways out: bought moves end in activateBoard and the level goes on, while
// ending the match ends in showYouLosePopUpAnimation and the level stays over. Each event may only
// come once the slide-out is complete. Store answers are imitated by dispatching the store's own
// events.
class OutOfMovesPopUpTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        popUp_ = makePopUp<OutOfMovesPopUp>("publish/outOfMoves_popUp.json");
        ASSERT_TRUE(popUp_);
        const auto& names = game()->names;
        observe(names.activateBoard);
        observe(names.showPopUpAnimation);
        record(names.showYouLosePopUpAnimation);
        // The level ran out of moves.
        game()->setGameData(0, 3);
        // The match is over before the offer appears, so the tests can see bought moves undo that
        // and giving up leave it as it is.
        game()->endGame();
    }
    // The popup moves and changes state only through update, so no time passes for it between two
    // calls.
    void elapse(float seconds) {
        run(seconds, [this](float dt) { popUp_->update(dt); });
    }
    engine::ui::Button* buyButton() const { return popUp_->getExtraButton()->getButton(); }
    // The info names the extra moves product, which is the one this popup sells. It lives on the
    // stack, so its pointer is valid only while the event is being dispatched.
    void storeAnswers(const std::string& event) {
        managers::TransactionInfo info;
        info.productName = managers::IAPManager::getInstance()->itemExtraMoves;
        director()->getEventDispatcher()->dispatchCustomEvent(event, &info);
    }

    static managers::GameManager* game() { return managers::GameManager::getInstance(); }

    engine::RefPtr<OutOfMovesPopUp> popUp_;
};

TEST_F(OutOfMovesPopUpTest, SlidesInWithItsOfferAndItsPrice) {
    EXPECT_FALSE(popUp_->acceptExtraMoves()) << "nothing is offered before it shows";
    popUp_->show();
    popUp_->show();
    EXPECT_EQ(popUp_->getChildrenCount(), 2u) << "backdrop and layout, once";
    EXPECT_EQ(played("audio/level_lost.mp3"), 1);
    // The store has not been opened in this test, so the button falls back to its built-in price.
    EXPECT_EQ(popUp_->getExtraButton()->getPriceLabel()->getString(), ExtraButton::kFallbackPrice);
    EXPECT_FLOAT_EQ(popUp_->getRoot()->getPositionX(), 600.0f);
    elapse(0.3f);
    // The slide overshoots: from 600 it runs to -60 in 0.3 seconds, then settles back to 0 in the
    // last 0.06.
    EXPECT_FLOAT_EQ(popUp_->getRoot()->getPositionX(), -60.0f);
    elapse(0.06f);
    EXPECT_FLOAT_EQ(popUp_->getRoot()->getPositionX(), 0.0f);
}

TEST_F(OutOfMovesPopUpTest, BoughtMovesAreGrantedOnceThenPlayGoesOn) {
    popUp_->show();
    // The slide-in takes 0.36 seconds and moves are granted only after it, so 0.4 brings the popup
    // to its waiting state.
    elapse(0.4f);
    ASSERT_TRUE(popUp_->acceptExtraMoves());
    EXPECT_FALSE(popUp_->acceptExtraMoves()) << "a second grant while it slides out";
    EXPECT_FALSE(buyButton()->isEnabled());
    // Stops one step short of the 0.6 second slide-out. The board must still be locked here, and
    // the next single step unlocks it.
    elapse(0.6f - kDt);
    EXPECT_EQ(count(game()->names.activateBoard), 0);
    elapse(kDt);
    EXPECT_EQ(count(game()->names.activateBoard), 1);
    EXPECT_FALSE(popUp_->isShown());
    EXPECT_EQ(popUp_->getChildrenCount(), 0u);
    // Once hidden, the root is back at its resting place instead of being left off to the side.
    EXPECT_FLOAT_EQ(popUp_->getRoot()->getPositionX(), 0.0f);
    EXPECT_FALSE(game()->isGameEnd()) << "the level goes on";

    // The moves ran out again: the offer comes back.
    game()->endGame();
    // The new showing has to clear what the first grant left behind, which is a disabled buy
    // button and a refusal of further moves.
    popUp_->show();
    elapse(0.4f);
    EXPECT_TRUE(buyButton()->isEnabled());
    EXPECT_TRUE(popUp_->acceptExtraMoves());
}

TEST_F(OutOfMovesPopUpTest, TheBuyButtonWaitsForThePurchaseUnderWay) {
    auto* store = managers::IAPManager::getInstance();
    popUp_->show();
    elapse(0.4f);

    // Without a store nothing starts, and the button stays usable.
    tap(buyButton());
    EXPECT_TRUE(buyButton()->isEnabled());
    EXPECT_FALSE(popUp_->getExtraButton()->isPurchasePending());

    // The store says why nothing started; its message is closed before the next try.
    ASSERT_TRUE(store->getMessageBox()->isShowed());
    // Closing the message is a tap with a click of its own, which counts in the total at the end.
    tap(store->getMessageBox()->getCloseButton());
    openStore();
    tap(buyButton());
    EXPECT_TRUE(popUp_->getExtraButton()->isPurchasePending());
    EXPECT_FALSE(buyButton()->isEnabled());
    // A general enable must not override the pending purchase, or a second one could be started on
    // top of it.
    popUp_->setEnabled(true);
    EXPECT_FALSE(buyButton()->isEnabled()) << "still waiting for the store";

    // A cancelled purchase ends the waiting just as a failed one does, so the player can try
    // again.
    storeAnswers(store->iap_on_cancelled);
    EXPECT_FALSE(popUp_->getExtraButton()->isPurchasePending());
    EXPECT_TRUE(buyButton()->isEnabled());

    tap(buyButton());
    storeAnswers(store->iap_on_failed);
    EXPECT_TRUE(buyButton()->isEnabled());
    // The four taps are the buy without a store, the closing of its message, the buy that is
    // cancelled and the buy that fails. The store's answers add no click.
    EXPECT_EQ(played("audio/btn_click.mp3"), 4);
}

TEST_F(OutOfMovesPopUpTest, EndingTheMatchSlidesOutThenAsksForTheLostPopup) {
    popUp_->show();
    elapse(0.4f);
    tap(popUp_->getBackButton()->getButton());
    // The slide-out is announced at once, whereas the lost popup is asked for only when the slide
    // is over.
    EXPECT_EQ(count(game()->names.showPopUpAnimation), 1);
    EXPECT_FALSE(popUp_->getBackButton()->getButton()->isEnabled());
    EXPECT_FALSE(popUp_->acceptExtraMoves()) << "no moves once the match is ended";
    // One step before the end nothing has been asked for yet; the two popups would overlap if the
    // event came earlier.
    elapse(0.6f - kDt);
    EXPECT_EQ(count(game()->names.showYouLosePopUpAnimation), 0);
    elapse(kDt);
    EXPECT_EQ(count(game()->names.showYouLosePopUpAnimation), 1);
    EXPECT_FALSE(popUp_->isShown());
    EXPECT_EQ(count(game()->names.activateBoard), 0) << "the board stays locked";
    EXPECT_TRUE(game()->isGameEnd()) << "the level stays over";
    EXPECT_TRUE(game()->gameWin());
}

}  // namespace
