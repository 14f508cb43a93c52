/*
 * Runs a tutorial one step at a time: `start` makes the first step, and `update` drives it until
 * it reports finished, then drops it and asks `nextStep` for another. A skip only marks the step
 * finished and moves the index far ahead, so the ending itself happens in the following `update`.
 */
#include "game/level/tutorial/Tutorial.h"

#include <utility>

#include "engine/events/NotificationCenter.h"
#include "game/level/tutorial/Step.h"

Tutorial::~Tutorial() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void Tutorial::start() {
    nextStep(nullptr);
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { forceEndTutorial(sender); }, Step::kForceEndNotification);
}

void Tutorial::update(float dt) {
    if (!step_) return;
    // The calls below may make the owner drop its last reference; this one keeps the members valid
    // until return.
    engine::RefPtr<Tutorial> keep(this);
    if (step_->isFinished()) {
        step_.reset();
        nextStep(nullptr);
        return;
    }
    step_->update(dt);
}

void Tutorial::nextStep(engine::Ref* /*sender*/) {
    ++index_;
}

void Tutorial::startStep(engine::RefPtr<Step> made) {
    step_ = std::move(made);
    Step* step = step_.get();
    step->setParent(parent_);
    step->setFoodBoard(board_);
    step->setCustomerArea(customerArea_);
    step->setZOrder(zOrder_);
    step->start();
}

void Tutorial::forceEndTutorial(engine::Ref* /*sender*/) {
    if (step_) {
        step_->setFinished(true);
        step_->removeEvents();
    }
    index_ = kForcedEnd;
}
