// The pause popup: it holds the level's input while shown, the back key and close resume once,
// restart and exit act at once before the first move and mind the life at stake after it, and
// the lives box counts the life the first move took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/popups/PauseGameOptionButton.h"
#include "game/level/popups/PausePopUp.h"
#include "game/level/widgets/Description.h"
#include "game/ui/LayoutParts.h"

namespace {

using moxiban::testing::LevelPlayFixture;
using Option = PauseGameOptionButton;

// Opens a PausePopUp against a prepared game state and watches the events it sends and the scenes
// that get made. The popup only asks: resuming, confirming the exit and showing the lives popup
// are events for others to act on, so the tests call hidden() themselves where the level would.
// lifeTaken marks that the first move was made, and it changes the restart option, the exit and
// the number in the lives box.
class PausePopUpTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        const auto& names = game()->names;
        // The recorder for backButton sits behind the popup, so a count of 0 means that the popup
        // stopped the key. Recording begins before the popup exists.
        for (const std::string* name :
             {&names.pauseGame, &names.unpauseGame, &names.pauseGameEnd, &names.backButton})
            record(*name);
        record(names.activateLivesMap, true);
    }
    // Separate from SetUp because lifeTaken, the lives and the volumes have to be in place before
    // the popup shows.
    void open() {
        popUp_ = makePopUp<PausePopUp>("publish/paused_popUp.json");
        ASSERT_TRUE(popUp_);
        popUp_->show();
    }
    engine::Node* widget(int tag, const char* name) const {
        return LayoutParts::find(LayoutParts::child(popUp_->getRoot(), tag), name);
    }
    engine::Node* optionWidget(int type, const char* name) const {
        return popUp_->getOption(type)->getWidget(name);
    }
    void tapOption(int type) { tap(popUp_->getOption(type)->getButton()); }
    void backKey() { director()->getEventDispatcher()->dispatchCustomEvent(game()->names.backButton); }

    static managers::GameManager* game() { return managers::GameManager::getInstance(); }

    engine::RefPtr<PausePopUp> popUp_;
};

TEST_F(PausePopUpTest, WhileShownTheInputIsHeldAndTheBackKeyResumesOnce) {
    open();
    EXPECT_FALSE(game()->inputEnabled);
    const size_t children = popUp_->getChildrenCount();
    EXPECT_EQ(children, 2u) << "backdrop and layout";
    popUp_->show();
    EXPECT_EQ(popUp_->getChildrenCount(), children) << "shown again, nothing is added twice";

    backKey();
    EXPECT_EQ(count(game()->names.unpauseGame), 1);
    EXPECT_EQ(count(game()->names.backButton), 0) << "the popup keeps the back key";
    // The popup is still up, as nobody has acted on the first request. A second key press and the
    // close button must not ask again.
    backKey();
    tap(popUp_->getCloseButton());
    EXPECT_EQ(count(game()->names.unpauseGame), 1) << "one showing asks once to go on";

    // Hiding is what gives the input back, not the request to resume.
    popUp_->hidden();
    EXPECT_TRUE(game()->inputEnabled);
    EXPECT_EQ(popUp_->getChildrenCount(), 0u);
    backKey();
    EXPECT_EQ(count(game()->names.backButton), 1) << "a hidden popup lets the back key through";

    popUp_->show();
    tapOption(Option::kResume);
    // A new showing may ask again, which brings the count from 1 to 2.
    EXPECT_EQ(count(game()->names.unpauseGame), 2);
}

TEST_F(PausePopUpTest, BeforeTheFirstMoveRestartAndExitActAtOnce) {
    open();
    // No life has been taken before the first move, so restart costs nothing and shows its arrow
    // instead of the hearts.
    for (const char* heart : {"hearth_title", "hearthIcon", "hearthContainer"})
        EXPECT_FALSE(optionWidget(Option::kRestart, heart)->isVisible()) << heart;
    EXPECT_TRUE(optionWidget(Option::kRestart, "arrowIcon")->isVisible());
    EXPECT_TRUE(optionWidget(Option::kExit, "homeIcon")->isVisible());
    EXPECT_TRUE(optionWidget(Option::kResume, "playIcon")->isVisible());

    // Money earned before the tap makes the reset visible, from 40 down to 0.
    game()->addMoney(40);
    tapOption(Option::kRestart);
    EXPECT_EQ(levelScenesMade, 1);
    EXPECT_EQ(game()->actualMoney(), 0) << "the level starts again";
    EXPECT_FALSE(popUp_->getCloseButton()->isEnabled());

    // Restart has disabled the buttons, and a new showing enables them again for the exit tap.
    popUp_->hidden();
    popUp_->show();
    tapOption(Option::kExit);
    EXPECT_EQ(mapScenesMade, 1);
    EXPECT_EQ(count(game()->names.pauseGameEnd), 0) << "no confirmation";
}

TEST_F(PausePopUpTest, AfterTheFirstMoveRestartShowsTheHeartsAndExitAsksFirst) {
    // Set before open, because the hearts are checked as soon as the popup is up.
    game()->lifeTaken = true;
    open();
    for (const char* heart : {"hearth_title", "hearthIcon", "hearthContainer"})
        EXPECT_TRUE(optionWidget(Option::kRestart, heart)->isVisible()) << heart;

    tapOption(Option::kExit);
    // The exit only asks for the confirmation here; the map has to wait for the answer given
    // there.
    EXPECT_EQ(count(game()->names.pauseGameEnd), 1);
    EXPECT_EQ(mapScenesMade, 0);
    // The other options are blocked while the confirmation is asked for, so the game cannot resume
    // underneath it.
    EXPECT_FALSE(popUp_->getOption(Option::kResume)->getButton()->isEnabled());

    // Back from the confirmation: shown again, usable again.
    popUp_->hidden();
    popUp_->show();
    tapOption(Option::kRestart);
    EXPECT_EQ(levelScenesMade, 1);
}

TEST_F(PausePopUpTest, RestartAfterTheFirstMoveNeedsALifeLeft) {
    game()->lifeTaken = true;
    // The life taken is already gone, so restarting needs another one, and none is left.
    setLives(0);
    open();
    tapOption(Option::kRestart);
    EXPECT_EQ(levelScenesMade, 0);
    EXPECT_EQ(recordedTexts(game()->names.activateLivesMap), std::vector<std::string>{"restart"});
    // The restart was refused, so the popup must stay usable for when the lives popup closes.
    EXPECT_TRUE(popUp_->getCloseButton()->isEnabled());
}

TEST_F(PausePopUpTest, TheLivesBoxCountsTheLifeAtStake) {
    struct Case {
        int lives;
        bool lifeTaken;
        const char* shown;
        bool timer;
    };
    open();
    // With a life at stake 4 shows as 5, which is full and hides the timer, and 2 shows as 3.
    // Without one, 4 stays 4 and keeps the timer. The full flag is false throughout, so the timer
    // has to follow the number shown.
    for (const Case& c : {Case{4, true, "5", false}, Case{4, false, "4", true}, Case{2, true, "3", true},
                          Case{5, false, "5", false}}) {
        game()->lifeTaken = c.lifeTaken;
        popUp_->setData(c.lives, "12:34", false);
        EXPECT_EQ(popUp_->getLivesLabel()->getString(), c.shown) << c.lives << " " << c.lifeTaken;
        EXPECT_EQ(popUp_->getLivesTimeLabel()->isVisible(), c.timer);
        // The lives button can be touched only while a life is missing, in step with the timer.
        EXPECT_EQ(popUp_->getLivesButton()->isTouchEnabled(), c.timer);
        if (c.timer) {
            EXPECT_EQ(popUp_->getLivesTimeLabel()->getString(), "12:34");
        }
    }
    popUp_->hidden();
    popUp_->setData(1, "00:01", false);
    // The 5 is left over from the last case, so the 1 just fed did not get through.
    EXPECT_EQ(popUp_->getLivesLabel()->getString(), "5") << "ignored while hidden";

    popUp_->show();
    // The last case left lifeTaken false, so 2 lives are not full and the button can be tapped.
    popUp_->setData(2, "00:01", false);
    tap(popUp_->getLivesButton());
    EXPECT_EQ(recordedTexts(game()->names.activateLivesMap), std::vector<std::string>{"pause"});
}

TEST_F(PausePopUpTest, TheSlidersSetTheVolumes) {
    auto* data = managers::DataManager::getInstance();
    // Stored before opening, as the sliders take their positions from these values: 0.8 becomes 80
    // percent and 0.4 becomes 40.
    data->setEffectsVolume(0.8f);
    data->setMusicVolume(0.4f);
    open();
    EXPECT_EQ(popUp_->getEffectsSlider()->getPercent(), 80);
    EXPECT_EQ(popUp_->getMusicSlider()->getPercent(), 40);

    auto* slider = popUp_->getMusicSlider();
    const engine::Size size = slider->getContentSize();
    // A quarter of the width at half the height, turned from the slider's own coordinates into the
    // screen position that a touch needs.
    const engine::Vec2 quarter = screenPoint(slider, engine::Vec2(size.width / 4, size.height / 2));
    // A press and release on one spot is enough; the slider jumps to the touch without being
    // dragged.
    touchBegin(quarter);
    touchEnd(quarter);
    EXPECT_EQ(slider->getPercent(), 25);
    EXPECT_FLOAT_EQ(data->getMusicVolume(), 0.25f);
    // Moving one slider must leave the other volume as it was stored.
    EXPECT_FLOAT_EQ(data->getEffectsVolume(), 0.8f);
}

TEST_F(PausePopUpTest, TheObjectiveIsTheLevels) {
    open();
    // The two lines are looked up inside the objective's own node, while the level title further
    // down is searched for from the root.
    engine::Node* objective = LayoutParts::child(popUp_->getRoot(), PausePopUp::kDescription1Tag);
    EXPECT_EQ(LayoutParts::find<engine::ui::TextBMFont>(objective, "preGame_description")->getString(),
              "Earn $50 in less than 15 moves");
    EXPECT_EQ(LayoutParts::find<engine::ui::TextBMFont>(objective, "preGame2_description")->getString(),
              "Serve every customer");
    EXPECT_EQ(LayoutParts::find<engine::ui::TextBMFont>(popUp_->getRoot(), "level_title")->getString(),
              "Level 1");
}

}  // namespace
