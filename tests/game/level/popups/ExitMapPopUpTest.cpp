// The leave-the-level confirmation: yes leaves for the map, no goes back to the pause popup.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/ExitGameOptionButton.h"
#include "game/level/popups/ExitMapPopUp.h"
#include "game/ui/LayoutParts.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// Shows an ExitMapPopUp built from its layout file and taps its two answers. SetUp starts
// recording pauseGameReturn before the popup is shown, so the event can be counted, while leaving
// for the map shows up in the fixture's mapScenesMade. The popup is already up when a test body
// begins.
class ExitMapPopUpTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        popUp_ = makePopUp<ExitMapPopUp>("publish/exitToMap_popUp.json");
        ASSERT_TRUE(popUp_);
        record(managers::GameManager::getInstance()->names.pauseGameReturn);
        popUp_->show();
    }
    engine::RefPtr<ExitMapPopUp> popUp_;
};

TEST_F(ExitMapPopUpTest, YesLeavesForTheMapOnce) {
    EXPECT_EQ(LayoutParts::find<engine::ui::TextBMFont>(popUp_->getRoot(), "yesBtn_title")->getString(),
              "Yes");
    tap(popUp_->getButtons()->getYesButton());
    EXPECT_EQ(mapScenesMade, 1);
    // The first yes also disables the other answer, so a single showing cannot both leave and go
    // back.
    EXPECT_FALSE(popUp_->getButtons()->getNoButton()->isEnabled());
    tap(popUp_->getButtons()->getYesButton());
    EXPECT_EQ(mapScenesMade, 1);
}

TEST_F(ExitMapPopUpTest, NoGoesBackToThePausePopup) {
    tap(popUp_->getButtons()->getNoButton());
    EXPECT_EQ(count(managers::GameManager::getInstance()->names.pauseGameReturn), 1);
    EXPECT_EQ(mapScenesMade, 0);
    popUp_->hidden();
    EXPECT_EQ(popUp_->getChildrenCount(), 0u);
    // After hidden() has emptied the popup, two shows in a row must give two children, not four.
    popUp_->show();
    popUp_->show();
    EXPECT_EQ(popUp_->getChildrenCount(), 2u);
}

}  // namespace
