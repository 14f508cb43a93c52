// Whole levels played headless through the runner's machinery: the automatic player makes the
// moves, frames of 1/60 s, each test on a fresh device and data folder.
#include <gtest/gtest.h>

#include "desktop/BoardWords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "game/board/AutomaticBoard.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapScene.h"
#include "game/level/InGameScene.h"
#include "game/level/popups/ExitGameOptionButton.h"
#include "game/level/popups/ExitMapPopUp.h"
#include "game/level/popups/LosePopUp.h"
#include "game/level/popups/OutOfMovesPopUp.h"
#include "game/level/popups/PauseGameOptionButton.h"
#include "game/level/popups/PausePopUp.h"
#include "game/level/popups/WinPopUp.h"
#include "support/LevelHost.h"

namespace {

using moxiban::desktop::LevelRun;
namespace BoardWords = moxiban::desktop::BoardWords;
using Outcome = LevelRun::Outcome;

// Bundled levels and seeds the automatic player takes to each ending.
constexpr int kCustomerWinLevel = 1;
constexpr long kCustomerWinSeed = 7;
constexpr int kMilkshakeWinLevel = 15;
constexpr long kMilkshakeWinSeed = 1;
constexpr int kCustomersLostLevel = 13;
constexpr long kCustomersLostSeed = 19;
constexpr int kFeverWinLevel = 6;
constexpr long kFeverWinSeed = 3;
constexpr int kOutOfMovesLevel = 2;
constexpr long kOutOfMovesSeed = 5;
// No level lasts longer than this many frames.
constexpr int kLevelFrames = 60 * 60 * 10;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

UserData* me() {
    return managers::DataManager::getInstance()->getMe();
}

class LevelFlows : public moxiban::testing::LevelHostTest {
protected:
    InGameScene* scene() const { return run->scene(); }

    // The first move of the automatic player, then the board at rest again.
    void playOneMove() {
        ASSERT_TRUE(untilPlayable());
        AutomaticBoard player(scene()->getBoard());
        player.start();
        const int moves = game()->actualMoves();
        for (int frame = 0; frame < 60 * 20 && game()->actualMoves() == moves; ++frame) {
            run->step(kFrame);
            player.update(kFrame);
        }
        ASSERT_EQ(game()->actualMoves(), moves - 1);
        ASSERT_TRUE(untilPlayable());
    }

    void tapPauseOption(int type) {
        ASSERT_NE(scene()->getPausePopUp(), nullptr);
        run->tap(scene()->getPausePopUp()->getOption(type)->getButton(), kFrame);
    }

    bool mapRuns() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && !running->getChildren().empty() &&
               dynamic_cast<MapScene*>(running->getChildren().front()) != nullptr;
    }

    InGameScene* runningLevelScene() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && !running->getChildren().empty()
                   ? dynamic_cast<InGameScene*>(running->getChildren().front())
                   : nullptr;
    }
};

}  // namespace

TEST_F(LevelFlows, CustomerLevelWonAndSavedOnce) {
    startHost(kCustomerWinSeed);
    const int livesBefore = me()->getLives();
    open(kCustomerWinLevel, true);
    ASSERT_EQ(run->runToEnd(kLevelFrames, kFrame), Outcome::WON) << transcript.str();
    ASSERT_TRUE(scene()->getWinPopUp()->isShown());
    const int money = game()->actualMoney();
    const int stars = run->stars();
    ASSERT_GE(stars, 1);
    EXPECT_EQ(me()->getStars(kCustomerWinLevel), stars);
    EXPECT_EQ(me()->getScore(kCustomerWinLevel), money);
    EXPECT_EQ(me()->getTotalScore(), money);
    EXPECT_TRUE(game()->isLifeRefunded());
    EXPECT_EQ(me()->getLives(), livesBefore);
    // Level 1 was the frontier of a new player.
    EXPECT_TRUE(game()->newLevelUnlocked);

    // A stray second end event neither shows the popup again nor saves again.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(game()->names.gameManagerEnd);
    runFor(1.0f);
    EXPECT_EQ(me()->getTotalScore(), money);

    // The progress is in the data folder for the next start.
    startHost();
    EXPECT_EQ(me()->getStars(kCustomerWinLevel), stars);
    EXPECT_EQ(me()->getScore(kCustomerWinLevel), money);
}

TEST_F(LevelFlows, TheSavedLineSaysWhatTheFileHolds) {
    open(kCustomerWinLevel);
    const std::string level = std::to_string(kCustomerWinLevel);
    // Starting a level it has not won counts a retry, in the file too.
    EXPECT_EQ(
        run->savedLine().rfind("saved: level " + level + " best score 0, 0 stars, retries 1; lives 5", 0), 0u)
        << run->savedLine();
    // The file, not memory: what the player's record never heard of is what the line reports.
    managers::DataManager::getInstance()->getDB()->execDML(
        "UPDATE levels SET score = 4321, stars = 2, lastretry = 6 WHERE id = ?", {level});
    EXPECT_EQ(me()->getScore(kCustomerWinLevel), 0);
    EXPECT_EQ(
        run->savedLine().rfind("saved: level " + level + " best score 4321, 2 stars, retries 6; lives 5", 0),
        0u)
        << run->savedLine();
}

TEST_F(LevelFlows, MilkshakeLevelWon) {
    startHost(kMilkshakeWinSeed);
    const int livesBefore = me()->getLives();
    const long long totalBefore = me()->getTotalScore();
    open(kMilkshakeWinLevel, true);
    ASSERT_EQ(LevelXMLReader::getInstance()->gameMode, 1);
    ASSERT_EQ(run->runToEnd(kLevelFrames, kFrame), Outcome::WON) << transcript.str();
    ASSERT_TRUE(scene()->getWinPopUp()->isShown());
    EXPECT_EQ(game()->ordersDone(), game()->allCustomers());
    const int money = game()->actualMoney();
    ASSERT_GE(run->stars(), 1);
    EXPECT_EQ(me()->getStars(kMilkshakeWinLevel), run->stars());
    EXPECT_EQ(me()->getScore(kMilkshakeWinLevel), money);
    EXPECT_EQ(me()->getTotalScore(), totalBefore + money);
    EXPECT_TRUE(game()->isLifeRefunded());
    EXPECT_EQ(me()->getLives(), livesBefore);
    // Not the frontier of a new player.
    EXPECT_FALSE(game()->newLevelUnlocked);
}

TEST_F(LevelFlows, AWinWithMovesLeftEndsInKitchenFeverWhoseCombosPay) {
    startHost(kFeverWinSeed);
    open(kFeverWinLevel, true);
    int moneyAtFever = -1;
    int movesAtFever = -1;
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        game()->names.showVOTexts, [&](engine::EventCustom* event) {
            const auto* sound = static_cast<const std::string*>(event->getUserData());
            if (!sound || *sound != "audio/vo_fever.mp3") return;
            moneyAtFever = game()->actualMoney();
            movesAtFever = game()->actualMoves();
        });
    const Outcome outcome = run->runToEnd(kLevelFrames, kFrame);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    ASSERT_EQ(outcome, Outcome::WON) << transcript.str();
    ASSERT_GT(movesAtFever, 0) << transcript.str();
    const std::string text = transcript.str();
    // The fever's stars spend the moves left; their combos fire and what they clear is paid for.
    const size_t caption = text.find("caption: kitchen fever");
    ASSERT_NE(caption, std::string::npos) << text;
    const size_t firing = text.find("kitchen fever: every combo fires: ", caption);
    ASSERT_NE(firing, std::string::npos) << text;
    EXPECT_LT(text.find("kitchen fever: a star spends a move", caption), firing);
    EXPECT_NE(text.find("blast clears", firing), std::string::npos);
    EXPECT_LT(firing, text.find("caption: level complete"));
    EXPECT_EQ(game()->actualMoves(), 0);
    const int money = game()->actualMoney();
    EXPECT_GT(money, moneyAtFever);
    EXPECT_EQ(me()->getScore(kFeverWinLevel), money);
    EXPECT_NE(run->resultLine().find("score " + std::to_string(money)), std::string::npos)
        << run->resultLine();
}

TEST_F(LevelFlows, LevelLostByLostCustomers) {
    startHost(kCustomersLostSeed);
    const int livesBefore = me()->getLives();
    open(kCustomersLostLevel, true);
    ASSERT_EQ(run->runToEnd(kLevelFrames, kFrame), Outcome::LOST) << transcript.str();
    EXPECT_FALSE(game()->canServeCustomers());
    EXPECT_TRUE(scene()->getLosePopUp()->isShown());
    EXPECT_NE(transcript.str().find("caption: a customer left"), std::string::npos);
    EXPECT_NE(run->resultLine().find("lost, too many customers lost"), std::string::npos);
    // The life of the first move is not given back, and nothing is saved for the level.
    EXPECT_EQ(me()->getLives(), livesBefore - 1);
    EXPECT_EQ(me()->getScore(kCustomersLostLevel), 0);
}

TEST_F(LevelFlows, OutOfMovesOffersMovesAndPlayGoesOnWithoutASecondLife) {
    startHost(kOutOfMovesSeed);
    const int livesBefore = me()->getLives();
    open(kOutOfMovesLevel, true);
    run->setAutoplay(true, false);
    // Until the offer comes.
    for (int frame = 0;
         frame < kLevelFrames && !(scene()->getOutOfMovesPopUp() && scene()->getOutOfMovesPopUp()->isShown());
         ++frame) {
        run->step(kFrame);
    }
    OutOfMovesPopUp* offer = scene()->getOutOfMovesPopUp();
    ASSERT_TRUE(offer && offer->isShown()) << transcript.str();
    ASSERT_GE(run->endedAt(), 0.0);
    EXPECT_NEAR(host->elapsed() - run->endedAt(), InGameScene::kLoseDelay, 2 * kFrame);
    EXPECT_EQ(game()->actualMoves(), 0);
    EXPECT_EQ(me()->getLives(), livesBefore - 1);

    // The store grants the bought moves.
    runFor(1.0f);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(game()->names.addMoreMoves);
    EXPECT_EQ(game()->actualMoves(), InGameScene::kMoreMoves);
    EXPECT_FALSE(scene()->hasEnded());
    runFor(1.0f);
    EXPECT_FALSE(offer->isShown());
    ASSERT_TRUE(untilPlayable());
    const int madeBefore = run->movesMade();
    // Play on: the bought moves are spent without taking another life.
    run->setAutoplay(true, true);
    for (int frame = 0; frame < kLevelFrames && run->movesMade() == madeBefore; ++frame)
        run->step(kFrame);
    ASSERT_GT(run->movesMade(), madeBefore) << transcript.str();
    EXPECT_LT(game()->actualMoves(), InGameScene::kMoreMoves);
    EXPECT_EQ(me()->getLives(), livesBefore - 1);
    const Outcome outcome = run->runToEnd(kLevelFrames, kFrame);
    ASSERT_NE(outcome, Outcome::RUNNING) << transcript.str();
    // A win gives the one life back; a loss keeps it taken.
    EXPECT_EQ(me()->getLives(), outcome == Outcome::WON ? livesBefore : livesBefore - 1);
}

TEST_F(LevelFlows, PauseBeforeTheFirstMoveRestartsAndExitsAtOnce) {
    const int livesBefore = me()->getLives();
    open(kCustomerWinLevel);
    ASSERT_TRUE(untilPlayable());
    game()->pauseGame(true);
    ASSERT_TRUE(scene()->getPausePopUp()->isShown());
    PauseGameOptionButton* restart = scene()->getPausePopUp()->getOption(PauseGameOptionButton::kRestart);
    EXPECT_FALSE(restart->getWidget("hearthIcon")->isVisible());
    InGameScene* before = scene();
    tapPauseOption(PauseGameOptionButton::kRestart);
    run->step(kFrame);
    InGameScene* again = runningLevelScene();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, before);
    EXPECT_EQ(run->outcome(), Outcome::LEFT);
    EXPECT_EQ(me()->getLives(), livesBefore);

    // Exit from the new level, still before any move: straight to the map, no confirmation.
    open(kCustomerWinLevel);
    ASSERT_TRUE(untilPlayable());
    game()->pauseGame(true);
    tapPauseOption(PauseGameOptionButton::kExit);
    run->step(kFrame);
    EXPECT_TRUE(mapRuns());
    EXPECT_EQ(me()->getLives(), livesBefore);
}

TEST_F(LevelFlows, PauseAfterTheFirstMoveAsksBeforeLeavingAndKeepsTheLifeTaken) {
    const int livesBefore = me()->getLives();
    open(kCustomerWinLevel);
    playOneMove();
    ASSERT_TRUE(game()->lifeTaken);
    game()->pauseGame(true);
    PausePopUp* pause = scene()->getPausePopUp();
    ASSERT_TRUE(pause->isShown());
    EXPECT_TRUE(pause->getOption(PauseGameOptionButton::kRestart)->getWidget("hearthIcon")->isVisible());

    tapPauseOption(PauseGameOptionButton::kExit);
    ASSERT_NE(scene()->getExitMapPopUp(), nullptr);
    EXPECT_TRUE(scene()->getExitMapPopUp()->isShown());
    EXPECT_FALSE(pause->isShown());
    EXPECT_EQ(scene()->getRunState(), InGameScene::PAUSED);
    // No: back to the pause popup, still paused.
    run->tap(scene()->getExitMapPopUp()->getButtons()->getNoButton(), kFrame);
    EXPECT_FALSE(scene()->getExitMapPopUp()->isShown());
    EXPECT_TRUE(pause->isShown());
    EXPECT_EQ(scene()->getPauseDepth(), 1);
    // Yes: to the map; the life taken by the first move is not given back.
    tapPauseOption(PauseGameOptionButton::kExit);
    run->tap(scene()->getExitMapPopUp()->getButtons()->getYesButton(), kFrame);
    run->step(kFrame);
    EXPECT_TRUE(mapRuns());
    EXPECT_EQ(me()->getLives(), livesBefore - 1);
}

TEST_F(LevelFlows, APopupOverThePauseNeedsItsOwnResume) {
    open(kCustomerWinLevel);
    ASSERT_TRUE(untilPlayable());
    game()->pauseGame(true);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // A message box over the pause popup pauses the level once more.
    dispatcher->dispatchCustomEvent(game()->names.totalPauseGame);
    game()->pauseGame(false);
    EXPECT_FALSE(scene()->getPausePopUp()->isShown());
    EXPECT_EQ(scene()->getRunState(), InGameScene::PAUSED);
    EXPECT_FALSE(run->acceptsChain());
    dispatcher->dispatchCustomEvent(game()->names.totalUnPauseGame);
    EXPECT_EQ(scene()->getRunState(), InGameScene::RUNNING);
    EXPECT_TRUE(run->acceptsChain());
}

TEST_F(LevelFlows, ATypedChainArrivesAsTouchesThroughTheView) {
    open(kCustomerWinLevel);
    ASSERT_TRUE(untilPlayable());
    // A chain the board accepts (on level 1, the cells its tutorial allows), named as a person types it.
    const std::vector<int> path = scene()->getBoard()->getHandling()->getIndexesCanMatch();
    ASSERT_EQ(path.size(), 3u);
    std::string typed;
    for (int key : path)
        typed += (typed.empty() ? "" : " ") + BoardWords::cellName(key);
    std::vector<int> parsed;
    std::string bad;
    ASSERT_TRUE(BoardWords::parseChain(typed, parsed, bad)) << bad;
    ASSERT_EQ(parsed, path);
    const int moves = game()->actualMoves();
    run->playChain(parsed, kFrame);
    ASSERT_TRUE(untilPlayable());
    EXPECT_EQ(game()->actualMoves(), moves - 1);
    EXPECT_NE(transcript.str().find("move 1: " + typed + "\n"), std::string::npos) << transcript.str();
}
