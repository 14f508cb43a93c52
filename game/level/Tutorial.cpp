/*
 * Drives a tutorial as a counter of steps plus the step now running, which update ticks, drops
 * when finished and follows with nextStep.
 */
#include "game/level/Tutorial.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

const std::string Tutorial::kForceEndNotification = "onForceEndTutorial";

Tutorial* Tutorial::create(const std::string& script) {
    engine::log("Tutorial: no script '%s' yet; the level starts without it", script.c_str());
    return nullptr;
}

Tutorial::~Tutorial() {
    // The observer's callback holds this object, so it must go first.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void Tutorial::start() {
    nextStep(nullptr);
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { forceEndTutorial(sender); }, kForceEndNotification);
}

void Tutorial::update(float dt) {
    if (!step_) return;
    if (step_->isFinished()) {
        // The finished step is released before nextStep, which may fill step_ again; a new step
        // gets its first update on the next call.
        step_.reset();
        nextStep(nullptr);
        return;
    }
    step_->update(dt);
}

void Tutorial::nextStep(engine::Ref* /*sender*/) {
    ++index_;
}

void Tutorial::forceEndTutorial(engine::Ref* /*sender*/) {
    if (step_) step_->setFinished(true);
    // The next nextStep counts on from here to 10001.
    index_ = kForcedEnd;
}
