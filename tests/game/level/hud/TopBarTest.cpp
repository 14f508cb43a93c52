// The heads-up display follows the level state: moves with the warning from 5 down, orders, money
// with the next goal, stars lit from money, and the pause button with the back key.
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPlayFixture.h"
#include "game/level/hud/ClientCounter.h"
#include "game/level/hud/Money.h"
#include "game/level/hud/MovesCounter.h"
#include "game/level/hud/MovesFallAnimation.h"
#include "game/level/hud/Pause.h"
#include "game/level/hud/Stars.h"
#include "game/level/hud/TopBar.h"
#include "game/utils/EnvironmentUtils.h"

namespace {

using moxiban::testing::LevelPlayFixture;

// Builds the bar on the in-game layout and feeds it from the shared GameManager. A test changes
// the manager's state first and then calls the bar's setter, which reads the new state and shows
// it.
class TopBarTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        layout_ = loadScene("publish/ingameUI.json");
        ASSERT_NE(layout_, nullptr);
        scene()->addChild(layout_);
        makeTopBar();
    }
    // The bundle id source sits in a shared instance, so one left set would make later tests run
    // as production. The bar is dropped before the base fixture takes its own setup down.
    void TearDown() override {
        gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(nullptr);
        topBar_.reset();
        LevelPlayFixture::TearDown();
    }

    void makeTopBar() {
        topBar_ = TopBar::createWithUI(layout_->getChildByTag(10016));
        ASSERT_TRUE(topBar_);
        topBar_->start();
    }
    void elapse(float seconds) {
        run(seconds, [this](float dt) { topBar_->update(dt); });
    }
    // Moves left as the game manager keeps them.
    void setMovesLeft(int moves) { game()->setGameData(moves, game()->allCustomers()); }

    static managers::GameManager* game() { return managers::GameManager::getInstance(); }
    MovesCounter* moves() const { return topBar_->getMovesCounter(); }
    Stars* stars() const { return topBar_->getStars(); }
    // A star's bursts are added beside it, under the star's parent, and not to the star itself.
    // Counting there works per star because each has a parent of its own.
    int burstsOn(int star) const {
        int bursts = 0;
        for (auto* child : stars()->getStarOn(star)->getParent()->getChildren())
            bursts += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
        return bursts;
    }

    engine::Node* layout_ = nullptr;
    engine::RefPtr<TopBar> topBar_;
};

TEST_F(TopBarTest, StartShowsTheLevelAsItBegins) {
    EXPECT_EQ(moves()->getLabel()->getString(), "15");
    EXPECT_EQ(topBar_->getClientCounter()->getLabel()->getString(), "0/3");
    EXPECT_EQ(topBar_->getMoney()->getCoinsLabel()->getString(), "0");
    EXPECT_EQ(topBar_->getMoney()->getGoalLabel()->getString(), "$50");
    EXPECT_FALSE(topBar_->getMoney()->getHolder()->isVisible());
    EXPECT_EQ(played("audio/warning.mp3"), 0);
    for (int star = 1; star <= 3; ++star) {
        EXPECT_FALSE(stars()->getStarOn(star)->isVisible());
        EXPECT_TRUE(stars()->getStarOff(star)->isVisible());
    }
}

// The sounds add up over the cases, so the expected count goes 0, 0, 1, 2, 3. The backdrop has to
// change at once, before a frame runs, while the number and its font are read after 0.5 s, when
// the drop is over.
TEST_F(TopBarTest, EveryAnimatedChangeFromFiveMovesDownWarns) {
    struct Case {
        int movesLeft;
        bool warns;
    };
    int warnings = 0;
    for (const Case& c : {Case{7, false}, Case{6, false}, Case{5, true}, Case{4, true}, Case{1, true}}) {
        setMovesLeft(c.movesLeft);
        topBar_->setMoves(false);
        warnings += c.warns ? 1 : 0;
        EXPECT_EQ(played("audio/warning.mp3"), warnings) << c.movesLeft;
        auto* component = moves()->getLabel()->getParent();
        EXPECT_EQ(component->getChildByName("movesCounterBg_2")->isVisible(), c.warns) << c.movesLeft;
        EXPECT_EQ(component->getChildByName("movesCounterBg_1")->isVisible(), !c.warns) << c.movesLeft;
        elapse(0.5f);
        EXPECT_EQ(moves()->getLabel()->getString(), std::to_string(c.movesLeft));
        EXPECT_EQ(moves()->getLabel()->getFntFile(),
                  c.warns ? MovesFallAnimation::kLastMovesFont : MovesFallAnimation::kNormalFont);
        EXPECT_EQ(moves()->getLabel()->getOpacity(), 255);
    }
}

// The step to 1 comes first to bring the counter into its last-moves state. From there 0 is
// written on the second label, which must stay in place and fully opaque; before is a copy, so
// moving the label could not change it.
TEST_F(TopBarTest, ZeroMovesInTheLastMovesStateShowsZeroWithoutTheDrop) {
    setMovesLeft(1);
    topBar_->setMoves(false);
    elapse(0.5f);
    setMovesLeft(0);
    topBar_->setMoves(false);
    auto* red = moves()->getSecondLabel();
    EXPECT_EQ(red->getString(), "0");
    EXPECT_EQ(red->getFntFile(), MovesFallAnimation::kLastMovesFont);
    const engine::Vec2 before = red->getPosition();
    elapse(0.5f);
    EXPECT_EQ(red->getPosition(), before);
    EXPECT_EQ(red->getOpacity(), 255);
}

// Going from 1 to 1 + 10 = 11 has to undo the warning look without ending the pulse. The pulse is
// asserted first, or finding it afterwards would prove little; the one warning sound comes from
// the step to 1.
TEST_F(TopBarTest, BoughtMovesAnimateBackToNormalWhileThePulseGoesOn) {
    setMovesLeft(1);
    topBar_->setMoves(false);
    elapse(0.5f);
    auto* actions = moves()->getClock().getActionManager();
    ASSERT_GT(actions->getNumberOfRunningActionsInTarget(moves()->getLabel()), 0u) << "the last-moves pulse";

    // Ten bought moves: normal backdrop and font, and the number keeps pulsing.
    game()->addMoves(10);
    topBar_->setMoves(false);
    elapse(0.5f);
    EXPECT_EQ(moves()->getLabel()->getString(), "11");
    EXPECT_EQ(moves()->getLabel()->getFntFile(), MovesFallAnimation::kNormalFont);
    EXPECT_TRUE(moves()->getLabel()->getParent()->getChildByName("movesCounterBg_1")->isVisible());
    EXPECT_GT(actions->getNumberOfRunningActionsInTarget(moves()->getLabel()), 0u);
    EXPECT_EQ(played("audio/warning.mp3"), 1);
}

// 15 is the number the level begins with, so nothing is animated: no action runs on the counter's
// clock and the text is right without a frame passing.
TEST_F(TopBarTest, MovesBackAtTheLevelsStartOnlySetTheNumber) {
    setMovesLeft(15);
    topBar_->setMoves(false);
    EXPECT_EQ(moves()->getLabel()->getString(), "15");
    EXPECT_EQ(moves()->getClock().getActionManager()->getNumberOfRunningActions(), 0u);
}

// 85 passes the goals 50 and 80 but not 110, so one check lights two stars. Both are visible at
// once, yet star 2 holds scale 0 through its wait: still 0 at 0.1 s, growing at 0.25 s.
TEST_F(TopBarTest, StarsReachedInOneStepSpinOneAfterTheOther) {
    game()->addMoney(85);  // goals 50 and 80
    topBar_->checkStartsByMoney();
    EXPECT_EQ(played("audio/star3.mp3"), 2) << "once for each setStars";
    EXPECT_TRUE(stars()->getStarOn(1)->isVisible());
    EXPECT_TRUE(stars()->getStarOn(2)->isVisible());
    EXPECT_FALSE(stars()->getStarOn(3)->isVisible());

    elapse(0.1f);
    EXPECT_GT(stars()->getStarOn(1)->getScale(), 0.0f);
    EXPECT_EQ(stars()->getStarOn(2)->getScale(), 0.0f) << "star 2 waits 0.2 s";
    elapse(0.15f);
    EXPECT_GT(stars()->getStarOn(2)->getScale(), 0.0f);
    elapse(1.5f);
    EXPECT_FLOAT_EQ(stars()->getStarOn(1)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(stars()->getStarOn(2)->getScale(), 1.0f);

    // A later check lights only the new star; the others do not spin again.
    game()->addMoney(30);
    topBar_->checkStartsByMoney();
    EXPECT_EQ(played("audio/star3.mp3"), 3);
    EXPECT_FLOAT_EQ(stars()->getStarOn(1)->getScale(), 1.0f);
    EXPECT_EQ(stars()->getStarOn(3)->getScale(), 0.0f);
}

// The spins are staggered by 0.2 s, but the bursts are not: one frame before 0.4 s there are none,
// and at 0.4 s each star has one.
TEST_F(TopBarTest, AllThreeStarsBurstTogetherAtPointFourSeconds) {
    game()->addMoney(200);
    topBar_->checkStartsByMoney();
    elapse(0.4f - kDt);
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(burstsOn(star), 0) << star;
    EXPECT_EQ(stars()->getStarOn(3)->getScale(), 0.0f) << "star 3 spins from 0.4 s on";
    elapse(kDt);
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(burstsOn(star), 1) << star;
}

// With goals at 50, 80 and 110, 60 leads to $80 and 90 to $110; 200 is past them all and stays on
// the last. The place is worked out from the layout, not from the label's last position: one step
// gives 60 - 7 = 53 to the right, two give 113.
TEST_F(TopBarTest, TheGoalShowsTheNextGoalNotYetReached) {
    struct Case {
        int money;
        const char* goal;
        int steps;  // of 60 to the right of the layout place, less 7
    };
    const float layoutX = topBar_->getMoney()->getGoalLabel()->getPositionX();
    for (const Case& c : {Case{60, "$80", 1}, Case{90, "$110", 2}, Case{200, "$110", 2}}) {
        // addMoney adds to what is there, so without the reset the second case would run with 60 +
        // 90 = 150 instead of 90.
        game()->resetGame();
        game()->addMoney(c.money);
        topBar_->setGoalLabel();
        EXPECT_EQ(topBar_->getMoney()->getGoalLabel()->getString(), c.goal) << c.money;
        EXPECT_FLOAT_EQ(topBar_->getMoney()->getGoalLabel()->getPositionX(), layoutX - 7 + 60 * c.steps);
    }
}

TEST_F(TopBarTest, MoneyAndOrdersFollowTheGameManager) {
    game()->orderDone(1200, 0);
    game()->orderDone(0, 4);
    topBar_->setCoinsLabel(true);
    topBar_->setClientLabel();
    EXPECT_EQ(topBar_->getMoney()->getCoinsLabel()->getString(), "1,200");
    EXPECT_EQ(played("audio/money_topbar.mp3"), 1);
    EXPECT_EQ(topBar_->getClientCounter()->getLabel()->getString(), "1/3")
        << "the customer who left is no order served";
}

// The counts run on: 1 after the tap, 2 after the back key, still 2 while disabled, 3 once enabled
// again. While enabled, the back key event is stopped before the recorder hears it.
TEST_F(TopBarTest, PauseButtonAndBackKeyAskForThePauseOnlyWhileEnabled) {
    const auto& names = game()->names;
    record(names.pauseGame);
    record(names.backButton);
    auto* dispatcher = director()->getEventDispatcher();

    tap(topBar_->getPause()->getButton());
    EXPECT_EQ(count(names.pauseGame), 1);
    EXPECT_EQ(played("audio/btn_click.mp3"), 1);

    dispatcher->dispatchCustomEvent(names.backButton);
    EXPECT_EQ(count(names.pauseGame), 2);
    EXPECT_EQ(count(names.backButton), 0) << "the pause button keeps the back key";

    topBar_->pauseEnable(false);
    tap(topBar_->getPause()->getButton());
    dispatcher->dispatchCustomEvent(names.backButton);
    EXPECT_EQ(count(names.pauseGame), 2);
    EXPECT_EQ(count(names.backButton), 1) << "a disabled pause button lets the back key through";

    topBar_->pauseEnable(true);
    dispatcher->dispatchCustomEvent(names.backButton);
    EXPECT_EQ(count(names.pauseGame), 3);
}

// The button is not disabled here; the ended game alone has to hold the pause back, for the tap as
// well as the back key. Adding moves lifts that without a further call to the bar.
TEST_F(TopBarTest, OnceTheLevelHasEndedThePauseNoLongerActs) {
    const auto& names = game()->names;
    record(names.pauseGame);
    game()->endGame();
    tap(topBar_->getPause()->getButton());
    director()->getEventDispatcher()->dispatchCustomEvent(names.backButton);
    EXPECT_EQ(count(names.pauseGame), 0);

    // Bought moves let the level go on, and the pause with it.
    game()->addMoves(10);
    tap(topBar_->getPause()->getButton());
    EXPECT_EQ(count(names.pauseGame), 1);
}

TEST_F(TopBarTest, TheFirstStarWinsTheLevelOutsideProductionOnly) {
    tap(stars()->getStarOn(1));
    EXPECT_TRUE(game()->isGameEnd());
    EXPECT_EQ(game()->actualMoney(), LevelXMLReader::getInstance()->getStarGoal(2));

    // Starts the level afresh, or the win from the first half would still show in the game state.
    // The bar is then built again after the switch, so whatever it settles while being built is
    // settled under the production id.
    useLevel(kLevel);
    gameUtils::EnvironmentUtils::getInstance()->setBundleIdSource(
        [] { return gameUtils::EnvironmentUtils::PROD_BUNDLE_ID; });
    layout_->removeFromParent();
    layout_ = loadScene("publish/ingameUI.json");
    scene()->addChild(layout_);
    makeTopBar();
    tap(stars()->getStarOn(1));
    EXPECT_FALSE(game()->isGameEnd());
    EXPECT_EQ(game()->actualMoney(), 0);
}

}  // namespace
