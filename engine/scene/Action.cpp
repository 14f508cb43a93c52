/*
 * Holds the stepping rules the other actions build on. A step moves the elapsed time and passes a
 * progress to `update`; `stepDone` joins the step, the end check and the time left over in one
 * call. Plain actions report no leftover, finite ones report the time past their duration.
 * `startWithTarget` has to come before a replay, because it resets the state that these checks
 * read.
 */
#include "engine/scene/Action.h"

#include <algorithm>

#include "engine/scene/Timing.h"

namespace engine {

bool Action::isDone() const {
    return true;
}

void Action::step(float dt) {}

bool Action::stepDone(float dt, double& leftover) {
    step(dt);
    if (!isDone()) return false;
    leftover = 0.0;
    return true;
}

void Action::update(float t) {}

double FiniteTimeAction::getLeftover() const {
    return isDone() ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

bool FiniteTimeAction::stepDone(float dt, double& leftover) {
    step(dt);
    if (!isDone()) return false;
    leftover = getLeftover();
    return true;
}

bool ActionInterval::isDone() const {
    return timeReached(elapsed_, duration_);
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(progress());
}

bool ActionInterval::stepDone(float dt, double& leftover) {
    elapsed_ += dt;
    // The progress, as `progress()` has it.
    update(timeReached(elapsed_, duration_) ? 1.0f : static_cast<float>(elapsed_ / duration_));
    // Asked again after `update`, so it judges `elapsed_` as that call left it.
    if (!timeReached(elapsed_, duration_)) return false;
    leftover = std::max(0.0, elapsed_ - duration_);
    return true;
}

void ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
}

float ActionInterval::progress() const {
    // Also keeps a zero duration from reaching the division below.
    if (timeReached(elapsed_, duration_)) return 1.0f;
    return static_cast<float>(elapsed_ / duration_);
}

void ActionInstant::step(float dt) {
    elapsed_ = dt;
    done_ = true;
    update(1.0f);
}

bool ActionInstant::stepDone(float dt, double& leftover) {
    elapsed_ = dt;
    // Set before `update`, so that a restart from inside it, which clears the flag, is not
    // overwritten afterwards.
    done_ = true;
    update(1.0f);
    // A call may have run this action again.
    if (!done_) return false;
    leftover = std::max(0.0, elapsed_ - duration_);
    return true;
}

}  // namespace engine
