#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

// Actions that run other actions. They hold a reference on each, and time flows through them
// exactly: when an inner action ends within a step, the rest of the step goes to the next one, so
// a sequence's actions start at the summed durations of the ones before, and any number of
// zero-length actions in a row complete within one step.
//
// Eased composites (an ease around a sequence) only move forward: eases that swing back in time
// leave the inner actions where they got to.

// The parts of a composite, kept in the actions' memory rather than the heap.
using ActionList = std::vector<FiniteTimeAction*, ActionAllocator<FiniteTimeAction*>>;

// The common time keeping of sequence, spawn and repeat.
class ActionComposite : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool stepDone(float dt, double& leftover) override;
    void update(float t) override;
    double getLeftover() const override { return isDone() ? leftover_ : 0.0; }

protected:
    // Feeds `delta` more seconds to the inner actions; adds them to `fed_` and, on completion,
    // sets `leftover_` to what the last inner action did not use.
    virtual void advance(double delta) = 0;

    double fed_ = 0.0;
    double leftover_ = 0.0;
};

// Runs actions one after the other. `create(a, b, c, nullptr)` takes actions up to the first null.
class Sequence : public ActionComposite {
public:
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return createWithList(collectActions(first, rest...));
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // From a list already in the actions' memory, which it keeps (its nulls are dropped).
    static Sequence* createWithList(ActionList actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;

    Sequence* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

    template <typename... Rest>
    static ActionList collectActions(FiniteTimeAction* first, Rest... rest) {
        ActionList list;
        list.reserve(1 + sizeof...(rest));
        bool ended = false;
        auto take = [&](FiniteTimeAction* action) {
            if (!action) ended = true;
            if (!ended) list.push_back(action);
        };
        take(first);
        (take(toAction(rest)), ...);
        return list;
    }

private:
    template <typename T>
    static FiniteTimeAction* toAction(T value) {
        if constexpr (std::is_null_pointer_v<T>) {
            return nullptr;
        } else {
            return value;
        }
    }
    void advance(double delta) override;

    ActionList actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions together; it lasts as long as the longest.
class Spawn : public ActionComposite {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return createWithList(Sequence::collectActions(first, rest...));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::vector<FiniteTimeAction*>&& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;

    Spawn* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    static Spawn* createWithList(ActionList actions);
    void advance(double delta) override;

    ActionList actions_;
    std::vector<bool, ActionAllocator<bool>> finished_;
};

// Runs an action a number of times in a row.
class Repeat : public ActionComposite {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    void advance(double delta) override;

    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int done_ = 0;
};

// Runs an action again and again until removed. A zero-length action runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool stepDone(float dt, double& leftover) override {
        step(dt);
        return false;
    }
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
