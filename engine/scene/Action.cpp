#include "engine/scene/Action.h"

#include <algorithm>

#include "engine/scene/Timing.h"

namespace engine {

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    ++run_;
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float dt) {}

void Action::update(float t) {}

double FiniteTimeAction::getLeftover() const {
    return isDone() ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

bool ActionInterval::isDone() const {
    return timeReached(elapsed_, duration_);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(progress());
}

void ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
}

float ActionInterval::progress() const {
    if (timeReached(elapsed_, duration_)) return 1.0f;
    return static_cast<float>(elapsed_ / duration_);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInstant::step(float dt) {
    elapsed_ = dt;
    done_ = true;
    update(1.0f);
}

}  // namespace engine
