#include "engine/scene/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Timing.h"

namespace engine {
namespace {

// The list without its nulls, each action retained (in place: a composite allocates one list).
ActionList retainAll(ActionList actions) {
    std::erase(actions, nullptr);
    for (FiniteTimeAction* action : actions)
        action->retain();
    return actions;
}

void releaseAll(ActionList& actions) {
    for (FiniteTimeAction* action : actions)
        action->release();
    actions.clear();
}

ActionList cloneAll(const ActionList& actions) {
    ActionList copies;
    copies.reserve(actions.size());
    for (const FiniteTimeAction* action : actions)
        copies.push_back(action->clone());
    return copies;
}

}  // namespace

// --- ActionComposite ---

void ActionComposite::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fed_ = 0.0;
    leftover_ = 0.0;
}

void ActionComposite::step(float dt) {
    elapsed_ += dt;
    advance(dt);
}

bool ActionComposite::stepDone(float dt, double& leftover) {
    elapsed_ += dt;
    advance(dt);
    if (!isDone()) return false;
    leftover = leftover_;
    return true;
}

void ActionComposite::update(float t) {
    double target = t >= 1.0f ? duration_ : std::max(0.0, t * duration_);
    if (target > fed_ || (t >= 1.0f && !isDone())) advance(std::max(0.0, target - fed_));
}

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    const auto end = std::find(actions.begin(), actions.end(), nullptr);
    return createWithList(ActionList(actions.begin(), end));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(first, second, nullptr);
}

Sequence* Sequence::createWithList(ActionList actions) {
    return make<Sequence>([&](Sequence& s) {
        s.actions_ = retainAll(std::move(actions));
        double total = 0.0;
        for (const FiniteTimeAction* action : s.actions_)
            total += action->getDuration();
        s.duration_ = total;
    });
}

Sequence::~Sequence() {
    releaseAll(actions_);
}

Sequence* Sequence::clone() const {
    return createWithList(cloneAll(actions_));
}

bool Sequence::isDone() const {
    return current_ >= actions_.size();
}

void Sequence::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionComposite::stop();
}

void Sequence::advance(double delta) {
    fed_ += delta;
    double left = delta;
    unsigned int run = getRun();
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        double carried = 0.0;
        const bool done = action->stepDone(static_cast<float>(left), carried);
        if (!isSameRun(run) || !done) return;
        left = carried;
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
    leftover_ = left;
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWithList(ActionList(actions.begin(), actions.end()));
}

Spawn* Spawn::create(std::vector<FiniteTimeAction*>&& actions) {
    return create(actions);
}

Spawn* Spawn::createWithList(ActionList actions) {
    return make<Spawn>([&](Spawn& s) {
        s.actions_ = retainAll(std::move(actions));
        s.finished_.assign(s.actions_.size(), false);
        double longest = 0.0;
        for (const FiniteTimeAction* action : s.actions_)
            longest = std::max<double>(longest, action->getDuration());
        s.duration_ = longest;
    });
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(first, second, nullptr);
}

Spawn::~Spawn() {
    releaseAll(actions_);
}

Spawn* Spawn::clone() const {
    return createWithList(cloneAll(actions_));
}

bool Spawn::isDone() const {
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

void Spawn::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    unsigned int run = getRun();
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
        if (!isSameRun(run)) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionComposite::stop();
}

void Spawn::advance(double delta) {
    fed_ += delta;
    unsigned int run = getRun();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        double carried = 0.0;
        const bool done = action->stepDone(static_cast<float>(delta), carried);
        if (!isSameRun(run)) return;
        if (done) {
            finished_[i] = true;
            action->stop();
        }
    }
    if (isDone()) leftover_ = std::max(0.0, fed_ - duration_);
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat::create: null action");
        return nullptr;
    }
    return make<Repeat>([&](Repeat& r) {
        action->retain();
        r.inner_ = action;
        r.times_ = times;
        r.duration_ = static_cast<double>(action->getDuration()) * times;
    });
}

Repeat::~Repeat() {
    safeRelease(inner_);
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

bool Repeat::isDone() const {
    return done_ >= times_;
}

void Repeat::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (done_ < times_) inner_->stop();
    ActionComposite::stop();
}

void Repeat::advance(double delta) {
    fed_ += delta;
    double left = delta;
    unsigned int run = getRun();
    while (done_ < times_) {
        double carried = 0.0;
        const bool done = inner_->stepDone(static_cast<float>(left), carried);
        if (!isSameRun(run) || !done) return;
        left = carried;
        inner_->stop();
        if (++done_ < times_) {
            inner_->startWithTarget(target_);
            if (!isSameRun(run)) return;
        }
    }
    leftover_ = left;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever::create: null action");
        return nullptr;
    }
    return make<RepeatForever>([&](RepeatForever& r) {
        action->retain();
        r.inner_ = action;
        r.duration_ = action->getDuration();
    });
}

RepeatForever::~RepeatForever() {
    safeRelease(inner_);
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    elapsed_ += dt;
    unsigned int run = getRun();
    double left = dt;
    double carried = 0.0;
    bool done = inner_->stepDone(static_cast<float>(left), carried);
    while (isSameRun(run) && done) {
        left = carried;
        inner_->startWithTarget(target_);
        // A zero-length action would otherwise repeat without end within one step.
        if (!isSameRun(run) || timeReached(0.0, inner_->getDuration())) return;
        done = inner_->stepDone(static_cast<float>(left), carried);
    }
}

}  // namespace engine
