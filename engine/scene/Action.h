#pragma once

#include <cstddef>

#include "engine/base/Ref.h"
#include "engine/scene/ActionMemory.h"

namespace engine {

class ActionManager;
class Node;

// Something a node does over time, run by an action manager. Actions are started on a target
// (`startWithTarget`), stepped by the manager with each frame's dt, and stopped when done or
// removed. A finished action may be run again: starting resets it. `clone` gives an independent,
// unstarted copy (autoreleased).
//
// Timing: each step advances an action by the full dt, including its first step, so an action
// started before a frame has advanced by dt after it. Durations are reached with a tolerance of
// one millionth (see Timing.h).
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target) {
        ++run_;
        target_ = target;
        originalTarget_ = target;
    }
    // Clears the target. An action whose target was cleared while it ran stops advancing.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt);
    // `step`, then `isDone`, in one call (what a manager and a sequence do with each step); when done,
    // `leftover` is what `getLeftover` of a finite-time action answers (0 for others). A class that
    // changes `step` or `isDone` of one that overrides this overrides it too.
    virtual bool stepDone(float dt, double& leftover);
    // Applies the progress t (0 at the start, 1 at the end; eases may pass values outside).
    virtual void update(float t);

    // Action objects take their memory from ActionMemory (kept blocks, not the heap, once warm).
    static void* operator new(std::size_t size) { return ActionMemory::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        ActionMemory::release(block, size);
    }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // Constructs T, lets `setUp` fill it in and hands it out autoreleased (for the factories). Every
    // member has its initialiser, so the object is not zeroed first.
    template <typename T, typename SetUp>
    static T* make(SetUp&& setUp) {
        auto* action = new T;
        setUp(*action);
        action->autorelease();
        return action;
    }

    // Whether this action still has its target and was not restarted since `run` was read from
    // `getRun()`; composites check it after calling into inner actions, whose callbacks may stop
    // or restart the composite.
    unsigned int getRun() const { return run_; }
    bool isSameRun(unsigned int run) const { return target_ && run == run_; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    unsigned int run_ = 0;

    friend class ActionManager;

    int tag_ = INVALID_TAG;
    // The manager running this action, or null.
    ActionManager* manager_ = nullptr;
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_); }
    void setDuration(float duration) { duration_ = duration; }
    // Time stepped since the start.
    double getElapsed() const { return elapsed_; }
    // Time the steps carried past the end (0 while running); a sequence hands it to its next
    // action, so that time is neither lost nor counted twice.
    virtual double getLeftover() const;
    bool stepDone(float dt, double& leftover) override;
    FiniteTimeAction* clone() const override = 0;

protected:
    double duration_ = 0.0;
    double elapsed_ = 0.0;
};

// An action that changes its target over its duration. A zero duration completes on its first
// step, whatever the dt (also 0).
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        elapsed_ = 0.0;
    }
    void step(float dt) override;
    bool stepDone(float dt, double& leftover) override;
    ActionInterval* clone() const override = 0;

protected:
    void initWithDuration(float duration);
    // elapsed / duration, clamped to 1 (1 for a zero duration).
    float progress() const;
};

// An action done at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        elapsed_ = 0.0;
        done_ = false;
    }
    void step(float dt) override;
    bool stepDone(float dt, double& leftover) override;
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
};

}  // namespace engine
