/*
 * Runs actions on a timeline that `update` moves: each call ticks the private scheduler, which
 * steps the action manager registered with it in the constructor.
 */
#include "game/ui/PrivateClock.h"

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

PrivateClock::PrivateClock() {
    auto* scheduler = new engine::Scheduler();
    auto* actionManager = new engine::ActionManager();
    scheduler_ = scheduler;
    actionManager_ = actionManager;
    // The `RefPtr` members hold their own references by now, so the ones from `new` are given up.
    scheduler->release();
    actionManager->release();
    scheduler_->scheduleUpdate(actionManager_.get(), 0, false);
}

PrivateClock::~PrivateClock() {
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
}

void PrivateClock::update(float dt) {
    scheduler_->update(dt);
}

void PrivateClock::run(engine::Action* action, engine::Node* target) const {
    actionManager_->addAction(action, target, false);
}
