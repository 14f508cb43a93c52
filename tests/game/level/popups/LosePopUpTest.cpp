// The lost popup: it slides in with the reason the level was lost and the life it cost, retries
// with a life left (else asks for the lives popup), goes back to the map, and slides out on
// "showPopUpAnimation".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/LosePopUp.h"
#include "game/level/widgets/BackButton.h"
#include "game/level/widgets/PreGameLayout.h"
#include "game/level/widgets/RetryButton.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/OverlayScreen.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// Creates the popup only when a test calls open, so that the level, the lives, the served orders
// and the recorders can be set up first. The slide is followed through the x position of the
// layout root, which moves as elapse feeds time to update. The outcome of a tap is read from the
// fixture's scene counters, from recorded events and from which buttons are still enabled.
class LosePopUpTest : public LevelPlayFixture {
protected:
    void open() {
        popUp_ = makePopUp<LosePopUp>(PreGameLayout::kFile);
        ASSERT_TRUE(popUp_);
        popUp_->show();
    }
    // Passes each time step to the popup's update, so the slide advances by exactly the time a
    // test asks for.
    void elapse(float seconds) {
        run(seconds, [this](float dt) { popUp_->update(dt); });
    }
    engine::ui::TextBMFont* label(const char* name) const {
        return LayoutParts::find<engine::ui::TextBMFont>(popUp_->getRoot(), name);
    }
    // The child is used without a null check, so the tag has to exist in the layout.
    bool partVisible(int tag) const { return LayoutParts::child(popUp_->getRoot(), tag)->isVisible(); }

    static managers::GameManager* game() { return managers::GameManager::getInstance(); }

    engine::RefPtr<LosePopUp> popUp_;
};

TEST_F(LosePopUpTest, TheReasonSaysWhyTheLevelWasLost) {
    struct Case {
        int level;
        int served;  // customers served, of all
        int lost;
        const char* line1;
        const char* line2;
    };
    // On level 1, three orders served and none lost give the first text, while one served and one
    // lost give the text naming the 3 that were needed. Level 11 counts no orders at all and comes
    // down to the moves. A null second line is simply not checked.
    for (const Case& c : {Case{1, 3, 0, "You served every order", nullptr},
                          Case{1, 1, 1, "Too many customers left.", "You had to serve 3 of them."},
                          Case{11, 0, 0, "You ran out of moves", nullptr}}) {
        // The level and its orders come before open, because the reason has to be there as soon as
        // the popup shows.
        useLevel(c.level);
        for (int i = 0; i < c.served; ++i)
            game()->orderDone(10, 0);
        for (int i = 0; i < c.lost; ++i)
            game()->orderDone(0, 4);
        open();
        EXPECT_EQ(label("ohNo_label1")->getString(), c.line1) << c.level << " " << c.served;
        if (c.line2) {
            EXPECT_EQ(label("ohNo_label2")->getString(), c.line2);
        }
        // Both lines share one scale, even when only the first one has a text to check.
        EXPECT_FLOAT_EQ(label("ohNo_label1")->getScale(), label("ohNo_label2")->getScale());
        // open() replaces popUp_ in the next round, and the old popup would otherwise stay in the
        // scene.
        popUp_->removeFromParent();
    }
}

TEST_F(LosePopUpTest, ShowsTheLostPartsOnceWithoutABackdrop) {
    open();
    // A second show must change nothing: one child and one sound are expected below.
    popUp_->show();
    EXPECT_EQ(popUp_->getChildrenCount(), 1u) << "the layout alone, once";
    EXPECT_EQ(played("audio/level_lost.mp3"), 1);
    EXPECT_TRUE(partVisible(PreGameLayout::kLost));
    // The same layout also carries the parts for starting and winning a level, and none of these
    // may show through on a loss.
    for (int hidden : {PreGameLayout::kPlay, PreGameLayout::kRetryWin, PreGameLayout::kContinue,
                       PreGameLayout::kStar1, PreGameLayout::kDescription, PreGameLayout::kMore})
        EXPECT_FALSE(partVisible(hidden)) << hidden;
    EXPECT_EQ(label("prePostGame_label")->getString(), "Level failed");
    EXPECT_EQ(label("lostALife_title")->getString(), "You lost a life");
    // The slide starts 600 to the right and comes to rest at 0 within 0.36 seconds.
    EXPECT_FLOAT_EQ(popUp_->getRoot()->getPositionX(), 600.0f);
    elapse(0.36f);
    EXPECT_FLOAT_EQ(popUp_->getRoot()->getPositionX(), 0.0f);
}

TEST_F(LosePopUpTest, RetryWithALifeLeftStartsTheLevelAgain) {
    open();
    // Lets the slide-in finish, so that the slide-out measured below starts from rest.
    elapse(0.4f);
    observe(game()->names.showPopUpAnimation);
    // Gives the level some money, so that the 0 expected after the tap proves a reset.
    game()->addMoney(30);
    tap(popUp_->getRetryButton()->getButton());
    EXPECT_EQ(levelScenesMade, 1);
    // Retry sends the event itself, and the popup slides out in answer to it.
    EXPECT_EQ(count(game()->names.showPopUpAnimation), 1);
    EXPECT_EQ(game()->actualMoney(), 0);
    // With retry chosen, the way back to the map is closed, so only one new scene can be asked
    // for.
    EXPECT_FALSE(popUp_->getBackButton()->getButton()->isEnabled());
    elapse(0.6f);
    EXPECT_FLOAT_EQ(popUp_->getRoot()->getPositionX(), -840.0f) << "it slid out";
}

TEST_F(LosePopUpTest, RetryWithoutLivesAsksForTheLivesPopup) {
    // Set before opening, together with the recorder, so that the tap already finds no lives.
    setLives(0);
    record(game()->names.activateLivesMap, true);
    open();
    tap(popUp_->getRetryButton()->getButton());
    EXPECT_EQ(levelScenesMade, 0);
    // The text sent along tells the lives popup which button asked for it.
    EXPECT_EQ(recordedTexts(game()->names.activateLivesMap), std::vector<std::string>{"retry"});
    // No scene change is under way, so the popup has to stay usable behind the lives popup.
    EXPECT_TRUE(popUp_->getBackButton()->getButton()->isEnabled());
}

TEST_F(LosePopUpTest, BackLeavesForTheMap) {
    open();
    tap(popUp_->getBackButton()->getButton());
    EXPECT_EQ(mapScenesMade, 1);
    // The reverse of the retry case: leaving for the map blocks a retry.
    EXPECT_FALSE(popUp_->getRetryButton()->getButton()->isEnabled());
}

}  // namespace
