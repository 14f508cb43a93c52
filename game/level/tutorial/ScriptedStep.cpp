/*
 * Drives the tutorial steps that are filled from a StepDesign. Each pattern's start binds the step
 * node through the base, sets up what the board may do, then shows the step either after a delay
 * or once the activateBoard notification arrives. Board notifications then hide the step, bring it
 * back or end it. Showing, hiding and ending all go through the shared show and end, and the
 * ended_ flag lets only the first end count and stops a show that is still waiting.
 */
#include "game/level/tutorial/ScriptedStep.h"

#include <utility>

#include "engine/events/NotificationCenter.h"

#include "game/board/BoardEventNames.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "game/data/GameManager.h"
#include "game/utils/LocalizedString.h"

namespace {

const board::BoardEventNames& boardNames() {
    return board::eventNames();
}

const std::string& activateBoard() {
    return managers::GameManager::getInstance()->names.activateBoard;
}

}  // namespace

ScriptedStep::ScriptedStep(StepDesign design) : design_(std::move(design)) {
    // The base draws the holes from cells_ and the hand from movement_, so both are copied out of
    // the design. The extra hole is only a stored rectangle here, so no node is needed yet.
    cells_ = design_.cells;
    movement_ = design_.hand;
    if (design_.hole == StepDesign::Hole::BLENDER) buildMaskBlender();
    if (design_.hole == StepDesign::Hole::MAGIC_FOOD) buildMaskMagicFood();
}

void ScriptedStep::buildMessage() {
    Step::buildMessage();
    // A design may list more than four lines, but the sign has four, so the rest are dropped.
    for (size_t i = 0; i < design_.lines.size() && i < 4; ++i)
        setLine(static_cast<int>(i), LocalizedString::getString(design_.lines[i]));
    if (design_.tapText) showTapTexts();
    // Fitting measures the strings, so it has to come after every line is set.
    adjustTextScale();
}

void ScriptedStep::buildSkip() {
    if (design_.skip) Step::buildSkip();
}

void ScriptedStep::show() {
    // A delayed show can fire after the step has ended, for example when AnyTouchStep is touched
    // during its delay. Without this check the sign would appear then.
    if (ended_) return;
    if (!isBuilt()) {
        build();
    } else {
        showAnimation();
    }
    restartAnimation(design_.handLoops);
    animatePanel(-400.0f, design_.panel, 0.0f, design_.panel);
}

void ScriptedStep::showLater(float delay, std::function<void()> shows) {
    showPending_ = true;
    after(delay, [this, shows = std::move(shows)] {
        // Cleared before the callback runs, so the callback already sees the step as no longer
        // pending.
        showPending_ = false;
        shows();
    });
}

void ScriptedStep::end() {
    if (ended_) return;
    ended_ = true;
    // Unsubscribing first means no further board event reaches the step during the end delay.
    // Finishing waits for that delay on the step's own clock.
    stopObserving();
    hiddenAnimation();
    after(design_.endDelay, [this] { setFinished(true); });
}

void ScriptedStep::endOnTouchOrWrongChain() {
    observe(boardNames().onTouchTile, [this] { end(); });
    observe(boardNames().onMatchWrong, [this] { end(); });
}

void ScriptedStep::stopHints() {
    if (!design_.stopsHints || !board_) return;
    board_->getHints()->setEnabled(false);
    board_->getHints()->stop();
}

void ScriptedStep::restrictBoard() {
    if (board_) board_->getHandling()->setIndexesCanMatch(design_.cells, design_.ordered);
}

void ScriptedStep::liftRestriction() {
    if (board_) board_->getHandling()->setIndexesCanMatch({}, false);
}

MatchStep::MatchStep(StepDesign design, bool onBoardReady)
    : ScriptedStep(std::move(design)), onBoardReady_(onBoardReady) {}

void MatchStep::start() {
    ScriptedStep::start();
    restrictBoard();
    stopHints();
    if (onBoardReady_) {
        observe(activateBoard(), [this] {
            // Only the first activation counts; a later one would slide the sign in again.
            engine::NotificationCenter::getInstance()->removeObserver(this, activateBoard());
            showAndListen();
        });
        return;
    }
    showAndListen();
}

void MatchStep::showAndListen() {
    observe(boardNames().onTouchTile, [this] { hiddenAnimation(); });
    observe(boardNames().onMatchWrong, [this] {
        // These observers are live during the show delay too. A wrong chain made then has nothing
        // to bring back, and the pending show still comes.
        if (!isBuilt()) return;
        showAnimation();
        restartAnimation(design_.handLoops);
    });
    observe(boardNames().onMatchTiles, [this] {
        // Ending does not touch the board, so the cell restriction has to be lifted here or it
        // would outlast the step.
        liftRestriction();
        end();
    });
    if (onBoardReady_) {
        show();
    } else {
        showLater(design_.showAfter, [this] { show(); });
    }
}

TextStep::TextStep(StepDesign design, bool onBoardReady)
    : ScriptedStep(std::move(design)), onBoardReady_(onBoardReady) {}

void TextStep::start() {
    ScriptedStep::start();
    if (board_) board_->getHandling()->setEnabled(false);
    if (onBoardReady_) {
        observe(activateBoard(), [this] {
            engine::NotificationCenter::getInstance()->removeObserver(this, activateBoard());
            showAndListen();
        });
        return;
    }
    showLater(design_.showAfter, [this] { showAndListen(); });
}

void TextStep::showAndListen() {
    show();
    if (board_) board_->getHandling()->setEnabled(true);
    endOnTouchOrWrongChain();
}

TouchStep::TouchStep(StepDesign design) : ScriptedStep(std::move(design)) {}

void TouchStep::start() {
    ScriptedStep::start();
    restrictBoard();
    stopHints();
    showLater(design_.showAfter, [this] {
        show();
        // Listening begins only once the sign is up, so a touch made during the delay does not end
        // the step.
        endOnTouchOrWrongChain();
    });
}

HoleTouchStep::HoleTouchStep(StepDesign design) : ScriptedStep(std::move(design)) {}

void HoleTouchStep::start() {
    ScriptedStep::start();
    stopHints();
    showLater(design_.showAfter, [this] {
        show();
        observe(boardNames().onTouchTile, [this] {
            if (board_) board_->getHandling()->lock();
            end();
        });
        observe(boardNames().onMatchWrong, [this] { end(); });
    });
}

UnlockingMatchStep::UnlockingMatchStep(StepDesign design) : MatchStep(std::move(design), false) {}

void UnlockingMatchStep::start() {
    if (board_) board_->getHandling()->unlock();
    MatchStep::start();
}

AnyTouchStep::AnyTouchStep(StepDesign design) : ScriptedStep(std::move(design)) {}

void AnyTouchStep::start() {
    ScriptedStep::start();
    stopHints();
    // Whichever of the three events comes first ends the step. This step sets no restriction
    // itself; the lift clears one that an earlier step left behind.
    const auto finish = [this] {
        liftRestriction();
        end();
    };
    observe(boardNames().onMatchTiles, finish);
    observe(boardNames().onTouchTile, finish);
    observe(boardNames().onMatchWrong, finish);
    showLater(design_.showAfter, [this] { show(); });
}
