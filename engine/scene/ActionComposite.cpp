/*
 * Runs actions inside other actions: in a row, together, a set number of times or without end.
 * Time comes in through `step` or `stepDone`, or through `update` when an ease drives the
 * composite, and `advance` passes it to the inner actions, whose `stepDone` hands back what they
 * did not use; the endless repeat loops in its own `step` instead. Inner calls may stop or restart
 * the composite, so the loops note `getRun` first and leave once `isSameRun` fails.
 * `startWithTarget` must come before any stepping, as it sets the target and resets the counters.
 */
#include "engine/scene/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Timing.h"

namespace engine {
namespace {

// The list does not retain the clones. They live on their pending autorelease until
// `ActionParts::assign` retains them.
ActionList cloneAll(const ActionParts& actions) {
    ActionList copies;
    copies.reserve(actions.size());
    for (const FiniteTimeAction* action : actions)
        copies.push_back(action->clone());
    return copies;
}

}  // namespace

// --- ActionParts ---

ActionParts::~ActionParts() {
    for (FiniteTimeAction* action : *this)
        action->release();
}

// Six or more entries go through a list, which is then too long for the other overload to send
// back here. Nulls are skipped without leaving a gap: {a, null, b} is stored as a, b with size 2.
void ActionParts::assign(FiniteTimeAction* const* actions, size_t count) {
    if (count > kInPlace) {
        assign(ActionList(actions, actions + count));
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!actions[i]) continue;
        actions[i]->retain();
        inPlace_[size_++] = actions[i];
    }
}

void ActionParts::assign(ActionList&& actions) {
    if (actions.size() <= kInPlace) {
        assign(actions.data(), actions.size());
        return;
    }
    // A long list is kept as it is.
    more_ = std::move(actions);
    // Nulls must go before the retain loop and before `data_` and `size_` are read. A list of six
    // with two nulls stays in `more_`, although four would fit in place.
    std::erase(more_, nullptr);
    for (FiniteTimeAction* action : more_)
        action->retain();
    data_ = more_.data();
    size_ = more_.size();
}

// --- ActionComposite ---

void ActionComposite::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fed_ = 0.0;
    leftover_ = 0.0;
}

// Feeds the raw dt rather than calling `update(progress())` as `ActionInterval::step` does:
// progress stops at 1, so time past the end would never reach `advance` and come out as leftover.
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

// Turns a progress into the seconds still to feed. With a duration of 2 and `fed_` at 0.5, t =
// 0.75 gives a target of 1.5 and advances by 1. A target behind `fed_` does nothing. At t = 1 an
// unfinished composite advances even by 0, so that zero-length actions at the end still run.
void ActionComposite::update(float t) {
    double target = t >= 1.0f ? duration_ : std::max(0.0, t * duration_);
    if (target > fed_ || (t >= 1.0f && !isDone())) advance(std::max(0.0, target - fed_));
}

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWithActions(actions.data(), action_parts::leadingCount(actions.data(), actions.size()));
}

// The closing null ends the list, and so does a null `second`; a null `first` gives an empty
// sequence.
Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(first, second, nullptr);
}

Sequence* Sequence::createWithList(ActionList actions) {
    return make<Sequence>([&](Sequence& s) {
        s.actions_.assign(std::move(actions));
        s.sumDurations();
    });
}

Sequence* Sequence::createWithActions(FiniteTimeAction* const* actions, size_t count) {
    return make<Sequence>([&](Sequence& s) {
        s.actions_.assign(actions, count);
        s.sumDurations();
    });
}

void Sequence::sumDurations() {
    double total = 0.0;
    for (const FiniteTimeAction* action : actions_)
        total += action->getDuration();
    duration_ = total;
}

Sequence* Sequence::clone() const {
    return createWithList(cloneAll(actions_));
}

// An empty sequence is done from the start, and its `advance` returns the whole delta as leftover.
bool Sequence::isDone() const {
    return current_ >= actions_.size();
}

void Sequence::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current action can be running: earlier ones were stopped in `advance`, later ones
    // were not started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionComposite::stop();
}

// Passes the delta along until an action is left unfinished. With actions of 1 and 2 seconds and a
// delta of 1.5, the first ends carrying 0.5 and the second starts and gets that 0.5 in the same
// call.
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
        // The run is checked first: after a restart `current_` belongs to the new run and must not
        // be moved on from here.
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
    // Unlike the sequence's vector form, this does not end at the first null: {a, null, b} runs a
    // and b.
    return createWithActions(actions.data(), actions.size());
}

Spawn* Spawn::create(std::vector<FiniteTimeAction*>&& actions) {
    // A named rvalue reference is an lvalue, so this picks the const overload and does not call
    // itself.
    return create(actions);
}

Spawn* Spawn::createWithActions(FiniteTimeAction* const* actions, size_t count) {
    return make<Spawn>([&](Spawn& s) {
        s.actions_.assign(actions, count);
        s.setUp();
    });
}

// Sizes the flags to the parts kept. With 70 parts, `finishedMore_` gets 6 entries and part 66
// uses entry 2.
void Spawn::setUp() {
    if (actions_.size() > 64) finishedMore_.assign(actions_.size() - 64, false);
    unfinished_ = actions_.size();
    double longest = 0.0;
    for (const FiniteTimeAction* action : actions_)
        longest = std::max<double>(longest, action->getDuration());
    duration_ = longest;
}

void Spawn::resetFinished() {
    finished_ = 0;
    if (!finishedMore_.empty()) finishedMore_.assign(finishedMore_.size(), false);
    unfinished_ = actions_.size();
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(first, second, nullptr);
}

Spawn* Spawn::clone() const {
    const ActionList copies = cloneAll(actions_);
    return createWithActions(copies.data(), copies.size());
}

bool Spawn::isDone() const {
    return unfinished_ == 0;
}

void Spawn::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    resetFinished();
    unsigned int run = getRun();
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
        // Starting a part may have stopped or restarted the spawn; going on would start parts for
        // a run that is over.
        if (!isSameRun(run)) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Finished parts were already stopped in `advance`.
        if (!isFinished(i)) actions_[i]->stop();
    }
    ActionComposite::stop();
}

// Every unfinished part gets the same full delta, as they run side by side.
void Spawn::advance(double delta) {
    fed_ += delta;
    unsigned int run = getRun();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (isFinished(i)) continue;
        FiniteTimeAction* action = actions_[i];
        double carried = 0.0;
        const bool done = action->stepDone(static_cast<float>(delta), carried);
        if (!isSameRun(run)) return;
        if (done) {
            // Marked before `stop`, so that a stop of the whole spawn from inside that call does
            // not stop this part again.
            setFinished(i);
            action->stop();
        }
    }
    // Measured from the longest part, not from `carried`: with parts of 1 and 2 seconds and 2.5
    // fed, 0.5 is left.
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
        // Half a second repeated 4 times lasts 2 seconds; zero times gives a duration of 0.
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
    // With zero times the inner action is neither started nor stopped, and `isDone` holds at once.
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
        // The inner action is started again only if a round remains, so after the last round it
        // stays stopped, which `stop` relies on.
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

// Spends the whole dt on as many rounds as fit. With a 1 second action and a dt of 2.5, two rounds
// end, carrying 1.5 and then 0.5, and the third is left half way.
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
