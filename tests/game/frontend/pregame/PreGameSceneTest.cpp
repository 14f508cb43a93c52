// The pre-game screen: each booster slot introduced once on its unlock level, taps and events held
// back for its first second, the log-in suggestion on level 11, play without lives opening the lives
// popup, and every way back to the map going through the stop screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/frontend/map/MapFixture.h"
#include "game/frontend/menu/DummyLoadingScene.h"
#include "game/frontend/pregame/BoosterButton.h"
#include "game/frontend/pregame/ExitButton.h"
#include "game/frontend/pregame/PreGameFBButton.h"
#include "game/frontend/pregame/PreGameScene.h"
#include "game/level/InGameScene.h"
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/LivesPopUp.h"
#include "game/level/popups/LogInOutPopup.h"
#include "game/level/tutorial/TutorialScripts.h"
#include "game/level/widgets/PlayButton.h"
#include "game/services/FBManager.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"

namespace {

using moxiban::testing::MapFixture;

// The tests drive the real screen on the engine's clock. Several of them first let 1.1 s pass,
// because the screen takes no input before its first second is over.
class PreGameSceneTest : public MapFixture {
protected:
    PreGameScene* openPreGame(int level) {
        auto* reader = LevelXMLReader::getInstance();
        // The reader is a singleton that remembers its level. Resetting it first means the load
        // does not start from a matching level, even when a test opens the same level twice.
        reader->level = -1;
        reader->load(level);
        engine::Director::getInstance()->replaceScene(PreGameScene::createScene());
        // The director switches scenes on a frame, so one has to run before the new screen is the
        // running one. The result is null if some other scene is running.
        frames(1);
        return running<PreGameScene>();
    }
    static void setLives(int lives) {
        auto* data = managers::DataManager::getInstance();
        // The record takes a time stamp, not a count: lives are the time passed since the stamp
        // divided by the seconds per life. If a life took 1800 s, setLives(2) would pass now minus
        // 3600, and setLives(0) passes now. The 64-bit factor keeps the product from overflowing
        // an int.
        me()->setLives(data->getCurrenTimeStamp() - std::int64_t{lives} * me()->getSecondsPerLife());
    }
    static void backKey() {
        engine::Director::getInstance()->getOpenGLView()->handleKeyReleased(
            engine::EventKeyboard::KeyCode::KEY_BACK);
    }
    // Through the stop screen to a new map.
    void expectStopScreenThenMap() {
        frames(1);
        EXPECT_NE(running<DummyLoadingScene>(), nullptr) << "the stop screen comes first";
        // The extra 0.2 s lets the map replace the stop screen after its full duration.
        seconds(DummyLoadingScene::kDuration + 0.2);
        EXPECT_NE(running<MapScene>(), nullptr);
    }
};

TEST_F(PreGameSceneTest, EachBoosterIsIntroducedOnceOnItsUnlockLevel) {
    struct Case {
        const char* what;
        // Levels already won when the screen opens.
        int won;
        int level;
        int slot;
        // Whether the unlock clip should play. The booster tutorial is expected in exactly the
        // same cases.
        bool clip;
        int booster;
        // The expected rise in the player's amount, not the total; powerUpGrant is the same for
        // power-up 1000.
        int boosterGrant;
        int powerUpGrant;
    };
    // A record's progress only rises, so the cases go from fewer levels won to more.
    const Case cases[] = {
        {"first visit at double cash's level", 5, 6, 0, true, 5000, 1, 0},
        {"the same level again", 5, 6, 0, false, 5000, 0, 0},
        {"power play grants power-up 1000", 9, 10, 3, true, 5003, 0, 1},
        {"an older level replayed", 12, 4, 1, false, 5002, 0, 0},
    };
    // The cases share one player record and their order matters. The first introduces booster 5000
    // and marks it, so the second, on the same level 6, has no clip and grants nothing. The last
    // plays level 4 after 12 wins: the slot is unlocked, but an old level introduces nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        won(c.won);
        // The amounts are read before the screen opens, because the grant may come at any point of
        // the introduction.
        const int boosters = me()->getBooster(c.booster);
        const int powerUps = me()->getPowerUp(1000);
        PreGameScene* screen = openPreGame(c.level);
        ASSERT_NE(screen, nullptr);
        BoosterButton* slot = screen->getSlot(c.slot);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->getBoosterId(), c.booster);
        EXPECT_TRUE(slot->isUnlocked());
        EXPECT_EQ(slot->isUnlocking(), c.clip);
        if (c.clip) {
            const BoosterButton::Look* look = BoosterButton::lookOf(c.booster);
            EXPECT_EQ(slot->getArmature()->getPosition(), engine::Vec2(look->x, look->y));
            EXPECT_FALSE(slot->getSlot()->isVisible()) << "the clip stands in for the slot";
        }
        // Long enough for the clip to end, the slot to return and the tutorial to appear.
        seconds(6.0);
        EXPECT_FALSE(slot->isUnlocking());
        EXPECT_TRUE(slot->getSlot()->isVisible());
        EXPECT_EQ(me()->getBooster(c.booster) - boosters, c.boosterGrant);
        EXPECT_EQ(me()->getPowerUp(1000) - powerUps, c.powerUpGrant);
        EXPECT_EQ(screen->getTutorial() != nullptr, c.clip) << "the booster tutorial follows the clip";
        if (c.clip) {
            // A value of -1 means not introduced yet. The marks for both the booster and the level
            // must be stored, or the introduction would come again at the next visit.
            EXPECT_NE(me()->getBoosterIntro(c.booster), -1);
            EXPECT_NE(me()->getLevelIntro(c.level), -1);
            EXPECT_EQ(screen->getTutorial()->getBoosterId(), c.booster);
        }
    }
}

TEST_F(PreGameSceneTest, PowerPlaysSlotCountsTheThreePowerUps) {
    won(10);
    me()->addPowerUpAmount(1000, 1, false, false);
    me()->addPowerUpAmount(1001, 2, false, false);
    me()->addPowerUpAmount(1002, 3, false, false);
    PreGameScene* screen = openPreGame(11);
    ASSERT_NE(screen, nullptr);
    // The total is read from the record and not taken as 1 + 2 + 3 = 6, since the player may hold
    // power-ups already.
    const int total = me()->getPowerUp(1000) + me()->getPowerUp(1001) + me()->getPowerUp(1002);
    EXPECT_EQ(screen->getSlot(3)->getCounter()->getString(), std::to_string(total));
    // Here the third argument is true and the screen is already open, so the counter has to follow
    // the change without being made again.
    me()->addPowerUpAmount(1001, 1, true, false);
    EXPECT_EQ(screen->getSlot(3)->getCounter()->getString(), std::to_string(total + 1));
}

TEST_F(PreGameSceneTest, TapsAndEventsWaitForTheFirstSecondAndALockedSlotIgnoresThem) {
    won(6);
    PreGameScene* screen = openPreGame(7);
    ASSERT_NE(screen, nullptr);
    BoosterButton* doubleCash = screen->getSlot(0);
    BoosterButton* moodRelief = screen->getSlot(2);
    ASSERT_TRUE(doubleCash->isUnlocked());
    ASSERT_FALSE(moodRelief->isUnlocked()) << "mood relief unlocks at level 8";
    ASSERT_TRUE(screen->getPlayButton()->getButton()->isEnabled());
    // The tap and the event are both sent within the first frames, well before the screen is
    // ready.
    tapNode(doubleCash->getMoreButton());
    std::string reason = "play";
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(game()->names.activateLivesMap,
                                                                               &reason);
    frames(1);
    EXPECT_EQ(screen->getBoosterBuyPopup(), nullptr) << "not ready yet";
    // Taking up the "play" request would start the way to the lives popup, during which the play
    // button is off. Its being on shows that the event was dropped.
    EXPECT_TRUE(screen->getPlayButton()->getButton()->isEnabled());
    seconds(1.0);
    ASSERT_TRUE(screen->isReady());
    // Called directly, so the check covers the handler's own guard and not only the look of the
    // locked slot.
    screen->onBoosterClick(2);
    EXPECT_EQ(screen->getBoosterBuyPopup(), nullptr) << "a locked slot does nothing";
    // This is the tap that did nothing earlier, so only the waiting time made the difference.
    tapNode(doubleCash->getMoreButton());
    frames(1);
    ASSERT_NE(screen->getBoosterBuyPopup(), nullptr);
    EXPECT_TRUE(screen->getBoosterBuyPopup()->isShown());
    EXPECT_EQ(screen->getBoosterBuyPopup()->getBoosterId(), 5000);
}

TEST_F(PreGameSceneTest, LevelElevenWithoutASessionSuggestsLoggingInAfterOneSecond) {
    for (int level : {11, 12}) {
        SCOPED_TRACE(level);
        won(level - 1);
        PreGameScene* screen = openPreGame(level);
        ASSERT_NE(screen, nullptr);
        // The checks at 0.8 s and 1.2 s bracket the one-second delay. Level 12 runs the same steps
        // as a control, showing that the suggestion belongs to level 11 and not to being logged
        // out.
        seconds(0.8);
        EXPECT_EQ(screen->getLogInPopup(), nullptr);
        seconds(0.4);
        if (level == 11) {
            ASSERT_NE(screen->getLogInPopup(), nullptr);
            EXPECT_TRUE(screen->getLogInPopup()->isLogIn());
            EXPECT_EQ(screen->getLogInPopup()->getParent(),
                      engine::Director::getInstance()->getRunningScene());
        } else {
            EXPECT_EQ(screen->getLogInPopup(), nullptr);
        }
    }
}

TEST_F(PreGameSceneTest, PlayWithoutLivesOpensTheLivesPopupAndWithALifeStartsTheLevel) {
    won(2);
    setLives(0);
    PreGameScene* screen = openPreGame(3);
    ASSERT_NE(screen, nullptr);
    seconds(1.1);
    tapNode(screen->getPlayButton()->getButton());
    frames(1);
    // Play and exit are both off while the popup is on its way, so a second tap cannot start the
    // level or leave the screen in between.
    EXPECT_FALSE(screen->getPlayButton()->getButton()->isEnabled());
    EXPECT_FALSE(screen->getExitButton()->getButton()->isEnabled());
    EXPECT_EQ(screen->getLivesPopUp(), nullptr) << "the lives popup comes 0.5 s later";
    seconds(0.55);
    ASSERT_NE(screen->getLivesPopUp(), nullptr);
    EXPECT_TRUE(screen->getLivesPopUp()->isShown());
    EXPECT_EQ(screen->getLivesPopUp()->getShownLives(), 0);
    EXPECT_TRUE(screen->getPlayButton()->getButton()->isEnabled()) << "the popup gives the buttons back";
    tapNode(screen->getLivesPopUp()->getCloseButton());
    frames(1);
    EXPECT_FALSE(screen->getLivesPopUp()->isShown());

    // The life arrives while the screen stays open, so the play button must read the record at the
    // tap and not remember the count from the opening.
    setLives(1);
    tapNode(screen->getPlayButton()->getButton());
    frames(2);
    EXPECT_NE(running<InGameScene>(), nullptr);
}

TEST_F(PreGameSceneTest, TheSocialButtonReadyAgainStopsOnlyItsOwnBlink) {
    won(2);
    setLives(0);
    PreGameScene* screen = openPreGame(3);
    ASSERT_NE(screen, nullptr);
    seconds(1.1);
    PreGameFBButton* social = screen->getFBButton();
    // Puts the button into its waiting state without a real log-in: the refresh icon shows and
    // blinks under its own action tag.
    social->enableBtn(false);
    EXPECT_TRUE(social->getRefreshIcon()->isVisible());
    EXPECT_NE(social->getRefreshIcon()->getActionByTag(PreGameFBButton::kBlinkTag), nullptr);
    // With no lives this tap starts the screen's half-second delay before the popup, which is the
    // action that must survive.
    tapNode(screen->getPlayButton()->getButton());
    frames(1);
    // The login times out while the lives popup is on its way.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::FBManager::getInstance()->fbConnectionTimeOut);
    EXPECT_EQ(social->getRefreshIcon()->getActionByTag(PreGameFBButton::kBlinkTag), nullptr);
    EXPECT_FALSE(social->getRefreshIcon()->isVisible());
    // If the button stopped more than its own tagged blink, the pending delay could go with it and
    // the popup would never come, leaving play and exit switched off.
    seconds(0.55);
    ASSERT_NE(screen->getLivesPopUp(), nullptr) << "the screen's own delay still runs";
    EXPECT_TRUE(screen->getLivesPopUp()->isShown());
}

TEST_F(PreGameSceneTest, OfflineTheSocialButtonWaitsForTheConnection) {
    auto* inet = gameUtils::InetUtils::getInstance();
    // The connection is lost before the screen is made, so the button has to find the state by
    // itself and not through a change event.
    inet->changeInternalStatus(gameUtils::InetUtils::STATUS_NONE);
    won(2);
    PreGameScene* screen = openPreGame(3);
    ASSERT_NE(screen, nullptr);
    PreGameFBButton* social = screen->getFBButton();
    EXPECT_FALSE(social->getButton()->isEnabled());
    // Called past the disabled button. A visible refresh icon would mean that a log-in had begun.
    social->doConnect();
    EXPECT_FALSE(social->getRefreshIcon()->isVisible()) << "offline it tells, and does not log in";
    // Back online with no session that logs in by itself: the button is ready.
    inet->changeInternalStatus(gameUtils::InetUtils::STATUS_CONNECTED);
    EXPECT_TRUE(social->getButton()->isEnabled());
    EXPECT_EQ(social->getLabel()->getString(), LocalizedString::getString("PREGAME_FB_BUTTON_CONNECT"));
}

TEST_F(PreGameSceneTest, CloseAndTheBackKeyLeaveThroughTheStopScreen) {
    won(2);
    PreGameScene* screen = openPreGame(3);
    ASSERT_NE(screen, nullptr);
    seconds(1.1);
    tapNode(screen->getExitButton()->getButton());
    expectStopScreenThenMap();

    screen = openPreGame(3);
    ASSERT_NE(screen, nullptr);
    seconds(1.1);
    // The flag stands in for an open popup. The pointer is then compared, not just the scene's
    // type, so a screen left and made again would fail too.
    game()->inputEnabled = false;
    backKey();
    frames(1);
    EXPECT_EQ(running<PreGameScene>(), screen) << "while a popup holds the input the back key waits";
    // The flag belongs to a singleton, so turning it on again matters beyond the second half of
    // this test.
    game()->inputEnabled = true;
    backKey();
    expectStopScreenThenMap();
}

TEST_F(PreGameSceneTest, TheMapsBaseOpensThePreGameScreen) {
    won(2);
    ASSERT_NE(openMap(), nullptr);
    seconds(2.0);
    // Checked before the tap, since the next line goes through the base without looking at it.
    ASSERT_TRUE(scene()->getMap()->getBase(3));
    tapNode(scene()->getMap()->getBase(3)->getHitLayer());
    seconds(1.0);
    PreGameScene* screen = running<PreGameScene>();
    ASSERT_NE(screen, nullptr);
    // The reader's level shows that the screen opened for the base that was tapped and not just
    // for any level.
    EXPECT_EQ(LevelXMLReader::getInstance()->level, 3);
}

}  // namespace
