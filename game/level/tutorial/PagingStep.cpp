/*
 * Teaches paging through the customers, in either direction. A forward step waits for the player's
 * first move and a back step starts by itself; both then show after a delay, with one swipe
 * direction switched off. The swipe event restores that direction and ends the step.
 */
#include "game/level/tutorial/PagingStep.h"

#include <utility>

#include "engine/scene/Node.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "game/level/counter/CustomerArea.h"
#include "game/ui/LayoutParts.h"

PagingStep::PagingStep(StepDesign design, Direction direction)
    : ScriptedStep(std::move(design)), direction_(direction) {}

void PagingStep::start() {
    ScriptedStep::start();
    if (direction_ == Direction::BACK) showLater(kShowDelay, [this] { showPaging(); });
}

void PagingStep::moveDone(engine::EventCustom* /*event*/) {
    // Moves are counted for the forward step alone, and just the first schedules the display, so
    // later moves do not show it again.
    if (direction_ != Direction::FORWARD || ++moves_ != 1) return;
    showLater(kShowDelay, [this] { showPaging(); });
}

void PagingStep::showPaging() {
    // The call is delayed, so the step may have ended in the meantime.
    if (ended_) return;
    // A milkshake level has no customers to page through.
    if (!customerArea_) {
        ended_ = true;
        setFinished(true);
        return;
    }
    stopHints();
    if (direction_ == Direction::FORWARD) {
        // This lock outlasts the forward step: onPaged releases it only in the back step, so the
        // chain stays locked between the two.
        if (board_) board_->getHandling()->lock();
        customerArea_->setSwipeLeftEnabled(false);
    } else {
        customerArea_->setSwipeRightEnabled(false);
    }
    show();
}

void PagingStep::buildMasks() {
    ScriptedStep::buildMasks();
    for (const engine::Vec2& at : {engine::Vec2(520.0f, 750.0f), engine::Vec2(10.0f, 750.0f)}) {
        engine::Node* layout = LayoutParts::load(CustomerArea::FACES_BUTTON_LAYOUT);
        layout->setPosition(at);
        if (engine::ui::Widget* button = LayoutParts::find(layout, CustomerArea::FACES_BUTTON)) {
            // Fully transparent, so the copies of the faces button add no picture of their own.
            button->setOpacity(0);
            button->setScale(kFacesScale);
            button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
        getStepNode()->addChild(layout);
    }
    listeners_.add(CustomerArea::SWIPE_CUSTOMERS, [this](engine::EventCustom*) { onPaged(); });
}

void PagingStep::onPaged() {
    // Further swipe events after the first must not end the step twice.
    if (ended_) return;
    if (direction_ == Direction::FORWARD) {
        customerArea_->setSwipeLeftEnabled(true);
    } else {
        if (board_) board_->getHandling()->unlock();
        customerArea_->setSwipeRightEnabled(true);
    }
    end();
}
