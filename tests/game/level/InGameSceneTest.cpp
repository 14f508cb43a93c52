/*
 * Follows a level scene from its layout to its end: what gets built for a customer or a milkshake
 * level, when input opens, how pauses nest, and what a loss or a power-up changes. The two table
 * tests call static functions and need no host. The others open a bundled level through the host
 * and step it. Most of them wait until the level is playable first, because input is off during
 * ready-go and a pause is then ignored. Pauses come either from pauseGame, which shows the popup,
 * or from the total pause events, which only count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/GameManager.h"
#include "game/level/BoosterBar.h"
#include "game/level/InGameScene.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/counter/GlassesArea.h"
#include "game/level/hud/Pause.h"
#include "game/level/hud/TopBar.h"
#include "game/level/popups/LosePopUp.h"
#include "game/level/popups/PausePopUp.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/utils/SoundUtils.h"
#include "support/LevelHost.h"
#include "support/LogCapture.h"

namespace {

using moxiban::testing::LevelHostTest;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

// The dispatch runs the listeners before it returns, so a test can check the scene on the very
// next line.
void send(const std::string& name, void* payload = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
}

// The background widgets shown in the level layout, as "restoBg_n" numbers.
std::vector<int> shownBackgrounds(InGameScene* scene) {
    // The background is a scene component inside the layout: the holder is found by tag, the
    // component's widget tree is taken from it, and the widgets are then sought by name.
    engine::Node* holder = scene->getLayoutRoot()->getChildByTag(InGameScene::kAreaHolderTag);
    engine::Node* component =
        engine::ui::LayoutReader::getGUIComponent(holder->getChildByTag(InGameScene::kBackgroundHolderTag));
    std::vector<int> shown;
    for (int n = 1; n <= 6; ++n) {
        // All six widgets must be in the layout, as the result of the search is used unchecked.
        // Collecting every visible one lets a test notice two backgrounds shown at once.
        if (engine::ui::Helper::seekWidgetByName(component, "restoBg_" + std::to_string(n))->isVisible()) {
            shown.push_back(n);
        }
    }
    return shown;
}

class InGameSceneTest : public LevelHostTest {
protected:
    InGameScene* scene() const { return run->scene(); }
    HandlingChain* handling() const { return scene()->getBoard()->getHandling(); }
    bool pauseButtonEnabled() const { return scene()->getTopBar()->getPause()->getButton()->isEnabled(); }
};

}  // namespace

TEST(InGameSceneTables, TutorialByLevel) {
    struct Case {
        int level;
        bool magicFoodTaken;
        std::string tutorial;
    };
    // Level 63 stands here twice: once its magic food is taken, the tutorial is no longer wanted.
    // Levels 5 and 64 are the plain case, where an empty name means no tutorial.
    const Case cases[] = {{1, false, "Tutorial1"}, {2, false, "Tutorial5"},  {3, false, "Tutorial2"},
                          {8, false, "Tutorial3"}, {42, false, "Tutorial7"}, {63, false, "Tutorial8"},
                          {63, true, ""},          {5, false, ""},           {64, false, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(InGameScene::tutorialForLevel(c.level, c.magicFoodTaken), c.tutorial) << c.level;
    }
}

TEST(InGameSceneTables, BackgroundAndMusicByLevelBackground) {
    struct Case {
        int bkgrd;
        int widget;
        std::string music;
    };
    // The widget is the background number plus one up to 3, but background 4 goes to widget 6 and
    // skips 5. The music keeps counting by one, so background 4 plays track 05.
    const Case cases[] = {{0, 1, "audio/music_ingame01.mp3"},
                          {1, 2, "audio/music_ingame02.mp3"},
                          {3, 4, "audio/music_ingame04.mp3"},
                          {4, 6, "audio/music_ingame05.mp3"}};
    for (const Case& c : cases) {
        EXPECT_EQ(InGameScene::backgroundWidgetFor(c.bkgrd), c.widget) << c.bkgrd;
        EXPECT_EQ(InGameScene::musicForBackground(c.bkgrd), c.music) << c.bkgrd;
    }
}

TEST_F(InGameSceneTest, BuildsACustomerLevelFromItsLayout) {
    open(1);
    ASSERT_NE(scene(), nullptr);
    engine::Node* root = scene()->getLayoutRoot();
    CustomerArea* area = scene()->getCustomerArea();
    ASSERT_NE(area, nullptr);
    // A level has either customers or glasses; the area of the other kind is null, so code that
    // uses one has to check.
    EXPECT_EQ(scene()->getGlassesArea(), nullptr);
    EXPECT_EQ(area->getParent(), root->getChildByTag(InGameScene::kAreaHolderTag));
    EXPECT_EQ(area->getLocalZOrder(), InGameScene::kAreaZ);
    EXPECT_EQ(area->getPosition(), engine::Vec2(0, 40));
    EXPECT_EQ(root->getChildByTag(InGameScene::kBoosterButtonsTag)->getLocalZOrder(),
              InGameScene::kBoosterButtonsZ);
    // The clips container hangs on the layout root itself and not in the area holder, so its
    // z-order counts against the root's other children.
    EXPECT_EQ(scene()->getClipsContainer()->getParent(), root);
    EXPECT_EQ(scene()->getClipsContainer()->getLocalZOrder(), InGameScene::kClipsZ);
    EXPECT_FALSE(scene()->getPowerUpPanel()->isVisible());
    EXPECT_EQ(shownBackgrounds(scene()), std::vector<int>{1});
    EXPECT_EQ(gameUtils::SoundUtils::getCurrentMusic(), "audio/music_ingame01.mp3");
    EXPECT_EQ(game()->actualMoves(), LevelXMLReader::getInstance()->moves);
    EXPECT_EQ(game()->allCustomers(), static_cast<int>(LevelXMLReader::getInstance()->customers.size()));
    EXPECT_TRUE(game()->inLevel);
    // Input comes with the ready-go caption.
    EXPECT_FALSE(game()->inputEnabled);
    // The run state is RUNNING although input is still off: ready-go is not a pause, and code must
    // not take one for the other.
    EXPECT_EQ(scene()->getRunState(), InGameScene::RUNNING);
    ASSERT_TRUE(untilPlayable());
    EXPECT_TRUE(game()->inputEnabled);
    EXPECT_NE(transcript.str().find("caption: ready, go"), std::string::npos);
}

TEST_F(InGameSceneTest, MilkshakeLevelBuildsTheGlasses) {
    open(11);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->getCustomerArea(), nullptr);
    ASSERT_NE(scene()->getGlassesArea(), nullptr);
    EXPECT_EQ(scene()->getGlassesArea()->getLocalZOrder(), InGameScene::kAreaZ);
    EXPECT_EQ(scene()->getBoard()->getBlenders().size(), 8u);
    // In a milkshake level the game's customer total counts the glasses.
    EXPECT_EQ(game()->allCustomers(), static_cast<int>(LevelXMLReader::getInstance()->glasses.size()));
    EXPECT_EQ(shownBackgrounds(scene()), std::vector<int>{2});
    EXPECT_EQ(gameUtils::SoundUtils::getCurrentMusic(), "audio/music_ingame02.mp3");
}

TEST_F(InGameSceneTest, FifthBackgroundShowsTheSixthWidget) {
    open(9);
    // Guards the bundled data: if level 9 got another background, the test would stop here and not
    // blame the widget choice.
    ASSERT_EQ(LevelXMLReader::getInstance()->bkgrd, 4);
    EXPECT_EQ(shownBackgrounds(scene()), std::vector<int>{6});
    EXPECT_EQ(gameUtils::SoundUtils::getCurrentMusic(), "audio/music_ingame05.mp3");
}

TEST_F(InGameSceneTest, ReadyGoOpensTheBoardOnePointTwoSecondsAfterItStarts) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    double readyGoAt = -1.0;
    // Listening starts before the level opens, so the event cannot be missed. The negative start
    // value means "not seen yet" and keeps the first time if the event comes again.
    auto* listener =
        dispatcher->addCustomEventListener(game()->names.levelReadyGo, [&](engine::EventCustom*) {
            if (readyGoAt < 0.0) readyGoAt = host->elapsed();
        });
    open(1);
    for (int frame = 0; frame < 600 && readyGoAt < 0.0; ++frame)
        run->step(kFrame);
    ASSERT_GE(readyGoAt, 0.0);
    EXPECT_FALSE(run->acceptsChain());
    ASSERT_TRUE(untilPlayable());
    // Time is seen only at whole frames, so the opening may be noticed up to a frame late. One and
    // a half frames, 0.025 s at 60 a second, cover that and some rounding.
    EXPECT_NEAR(host->elapsed() - readyGoAt, 1.2, 1.5 * kFrame);
    // The listener refers to locals of this test and must not outlive them.
    dispatcher->removeEventListener(listener);
}

TEST_F(InGameSceneTest, PauseDuringReadyGoDoesNothing) {
    open(1);
    runFor(0.5f);
    ASSERT_FALSE(game()->inputEnabled);
    game()->pauseGame(true);
    // The popup is made at the first accepted pause, so null shows that the request was dropped
    // and not merely hidden.
    EXPECT_EQ(scene()->getPausePopUp(), nullptr);
    EXPECT_EQ(scene()->getRunState(), InGameScene::RUNNING);
    EXPECT_EQ(scene()->getPauseDepth(), 0);
}

TEST_F(InGameSceneTest, PausePopupHoldsTheLevelUntilResumed) {
    open(1);
    ASSERT_TRUE(untilPlayable());
    game()->pauseGame(true);
    ASSERT_NE(scene()->getPausePopUp(), nullptr);
    EXPECT_TRUE(scene()->getPausePopUp()->isShown());
    EXPECT_EQ(scene()->getRunState(), InGameScene::PAUSED);
    // A pause closes the board and the pause button as well as stopping the area, and the resume
    // has to give back all three.
    EXPECT_FALSE(handling()->isEnabled());
    EXPECT_FALSE(pauseButtonEnabled());
    // The customers stand still while the level is paused.
    EXPECT_TRUE(scene()->getCustomerArea()->isPaused());
    // A second passes in the paused state, so the resume is tested on a level that has really
    // stood still for a while.
    runFor(1.0f);
    game()->pauseGame(false);
    EXPECT_FALSE(scene()->getPausePopUp()->isShown());
    EXPECT_EQ(scene()->getRunState(), InGameScene::RUNNING);
    EXPECT_TRUE(handling()->isEnabled());
    EXPECT_TRUE(pauseButtonEnabled());
    EXPECT_FALSE(scene()->getCustomerArea()->isPaused());
}

TEST_F(InGameSceneTest, NestedPausesNeedTwoResumesAndAStrayResumeIsIgnored) {
    open(1);
    ASSERT_TRUE(untilPlayable());
    const auto& names = game()->names;
    send(names.totalPauseGame);
    send(names.totalPauseGame);
    // The depth is now 2. The first resume takes it to 1 and the level stays paused; only the
    // second, at 0, frees the board.
    EXPECT_EQ(scene()->getPauseDepth(), 2);
    send(names.totalUnPauseGame);
    EXPECT_EQ(scene()->getRunState(), InGameScene::PAUSED);
    EXPECT_FALSE(handling()->isEnabled());
    EXPECT_FALSE(run->acceptsChain());
    send(names.totalUnPauseGame);
    EXPECT_EQ(scene()->getRunState(), InGameScene::RUNNING);
    EXPECT_TRUE(handling()->isEnabled());
    EXPECT_EQ(handling()->getLockCounter(), 0);
    // A resume with nothing paused changes nothing, not even the board's lock.
    send(names.totalUnPauseGame);
    EXPECT_EQ(scene()->getPauseDepth(), 0);
    EXPECT_EQ(handling()->getLockCounter(), 0);
    // Shows that the stray resume left no debt. Had the depth gone to -1, this pause would only
    // bring it back to 0 and the level would run on.
    send(names.totalPauseGame);
    EXPECT_EQ(scene()->getRunState(), InGameScene::PAUSED);
    EXPECT_FALSE(handling()->isEnabled());
}

TEST_F(InGameSceneTest, ExtraMovesWithoutTheOfferAreNotGranted) {
    open(1);
    ASSERT_TRUE(untilPlayable());
    const int moves = game()->actualMoves();
    // The capture has to exist before the event is sent, since the refusal is visible only as a
    // log line naming the event.
    moxiban::testing::LogCapture log;
    send(game()->names.addMoreMoves);
    EXPECT_EQ(game()->actualMoves(), moves);
    EXPECT_TRUE(log.contains("addMoreMoves"));
}

TEST_F(InGameSceneTest, ALossWithMovesLeftShowsTheLosePopupOnceAfterADelay) {
    open(1);
    ASSERT_TRUE(untilPlayable());
    // Ends the level as lost while moves remain. The end is marked at once and the buttons close
    // with it, but the popup comes later.
    game()->loseCheat();
    EXPECT_TRUE(scene()->hasEnded());
    EXPECT_FALSE(pauseButtonEnabled());
    EXPECT_FALSE(scene()->getBoosterBar()->isEnabled());
    // No popup after 1.4 s, but one after 1.6 s, so the delay lies between the two.
    runFor(1.4f);
    EXPECT_EQ(scene()->getLosePopUp(), nullptr);
    // A second end event while the first is pending changes nothing.
    send(game()->names.gameManagerEnd);
    runFor(0.2f);
    ASSERT_NE(scene()->getLosePopUp(), nullptr);
    EXPECT_TRUE(scene()->getLosePopUp()->isShown());
    EXPECT_EQ(run->outcome(), moxiban::desktop::LevelRun::Outcome::LOST);
    // Once the level has ended neither the pause event nor the back key pause it.
    game()->inputEnabled = true;
    game()->pauseGame(true);
    engine::Director::getInstance()->getOpenGLView()->handleKeyReleased(
        engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(scene()->getPausePopUp(), nullptr);
    EXPECT_EQ(scene()->getRunState(), InGameScene::RUNNING);
}

TEST_F(InGameSceneTest, PlacingAPowerUpBeyondTheLimitKeepsThePanelHidden) {
    // Level 8 starts with two combos on the board, the power-up limit.
    open(8);
    ASSERT_TRUE(untilPlayable());
    // The case rests on the board already being at the limit, so the start of level 8 is checked
    // first.
    ASSERT_EQ(scene()->getBoard()->checkCombos(), 2);
    game()->activePowerUp(1000);
    EXPECT_FALSE(scene()->getPowerUpPanel()->isVisible());
    EXPECT_EQ(handling()->getPowerUp(), -1);
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue("usebooster_powerplay_1"), 0)
        << "a refused power-up is not counted as used";
}

TEST_F(InGameSceneTest, ArmingAndDisarmingAPowerUpShowsAndHidesThePanel) {
    open(1);
    ASSERT_TRUE(untilPlayable());
    // Read before arming, so the check is on the rise by one and not on an absolute count.
    const int used = AchManager::getInstance()->getPropertyValue("usebooster_powerplay_1");
    game()->activePowerUp(1001);
    EXPECT_TRUE(scene()->getPowerUpPanel()->isVisible());
    EXPECT_EQ(handling()->getPowerUp(), 1001);
    // The achievement counts a use when the power-up is armed, without waiting for it to be
    // placed.
    EXPECT_EQ(AchManager::getInstance()->getPropertyValue("usebooster_powerplay_1"), used + 1);
    // -1 stands for no power-up, both as the argument that disarms and as the value the handling
    // reports afterwards.
    game()->activePowerUp(-1);
    EXPECT_FALSE(scene()->getPowerUpPanel()->isVisible());
    EXPECT_EQ(handling()->getPowerUp(), -1);
}

TEST_F(InGameSceneTest, APurchasePopupHoldsTheLevelPausedWhileShown) {
    open(1);
    ASSERT_TRUE(untilPlayable());
    // Built over an empty node in place of its real layout: only the pausing is tested, so no
    // widgets are needed.
    engine::RefPtr<PowerBuyPopup> popup(PowerBuyPopup::createWithUI(engine::Node::create(), scene()));
    ASSERT_NE(popup.get(), nullptr);
    scene()->getLayoutRoot()->addChild(popup.get(), InGameScene::kPopupZ);
    popup->show(true);
    // Shown twice and hidden twice on purpose. The popup holds one pause however often show is
    // called, so the depth is 1 and not 2, and the second hidden must not release a pause it does
    // not hold.
    popup->show(true);
    EXPECT_EQ(scene()->getPauseDepth(), 1);
    EXPECT_FALSE(game()->inputEnabled);
    popup->hidden();
    popup->hidden();
    EXPECT_EQ(scene()->getPauseDepth(), 0);
    EXPECT_EQ(scene()->getRunState(), InGameScene::RUNNING);
    EXPECT_TRUE(game()->inputEnabled);
}
