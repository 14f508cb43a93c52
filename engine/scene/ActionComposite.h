#pragma once

#include <cstddef>
#include <cstdint>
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

// A list of actions in the actions' memory rather than the heap (what `createWithList` takes).
using ActionList = std::vector<FiniteTimeAction*, ActionAllocator<FiniteTimeAction*>>;

// The parts of a sequence or a spawn, each retained while held: up to `kInPlace` in the composite
// itself (most have two to five), more in a list beside it.
class ActionParts {
public:
    static constexpr size_t kInPlace = 5;

    ActionParts() = default;
    ActionParts(const ActionParts&) = delete;
    ActionParts& operator=(const ActionParts&) = delete;
    ~ActionParts();

    // Takes the actions that are not null, in their order (only once, before any other use).
    void assign(FiniteTimeAction* const* actions, size_t count);
    void assign(ActionList&& actions);

    size_t size() const { return size_; }
    FiniteTimeAction* operator[](size_t index) const { return data_[index]; }
    FiniteTimeAction* const* begin() const { return data_; }
    FiniteTimeAction* const* end() const { return data_ + size_; }

private:
    FiniteTimeAction* inPlace_[kInPlace];
    ActionList more_;
    FiniteTimeAction** data_ = inPlace_;
    size_t size_ = 0;
};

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

namespace action_parts {

// What a variadic `create` passes on: its actions, and a null for the `nullptr` that ends them.
template <typename T>
FiniteTimeAction* toAction(T value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return nullptr;
    } else {
        return value;
    }
}

// The actions before the first null.
inline size_t leadingCount(FiniteTimeAction* const* actions, size_t count) {
    size_t taken = 0;
    while (taken < count && actions[taken])
        ++taken;
    return taken;
}

}  // namespace action_parts

// Runs actions one after the other. `create(a, b, c, nullptr)` takes actions up to the first null.
class Sequence : public ActionComposite {
public:
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        FiniteTimeAction* const actions[] = {first, action_parts::toAction(rest)...};
        return createWithActions(actions, action_parts::leadingCount(actions, 1 + sizeof...(rest)));
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // From a list already in the actions' memory (its nulls are dropped).
    static Sequence* createWithList(ActionList actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override = default;

    Sequence* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    // From `count` actions none of which is null.
    static Sequence* createWithActions(FiniteTimeAction* const* actions, size_t count);
    void sumDurations();
    void advance(double delta) override;

    ActionParts actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions together; it lasts as long as the longest.
class Spawn : public ActionComposite {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        FiniteTimeAction* const actions[] = {first, action_parts::toAction(rest)...};
        return createWithActions(actions, action_parts::leadingCount(actions, 1 + sizeof...(rest)));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::vector<FiniteTimeAction*>&& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override = default;

    Spawn* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    static Spawn* createWithActions(FiniteTimeAction* const* actions, size_t count);
    void setUp();
    void advance(double delta) override;
    bool isFinished(size_t index) const {
        return index < 64 ? (finished_ >> index & 1) != 0 : finishedMore_[index - 64];
    }
    void setFinished(size_t index) {
        if (index < 64) {
            finished_ |= std::uint64_t{1} << index;
        } else {
            finishedMore_[index - 64] = true;
        }
        --unfinished_;
    }
    void resetFinished();

    ActionParts actions_;
    // Which parts ended: the first 64 as bits, any others beside.
    std::uint64_t finished_ = 0;
    std::vector<bool, ActionAllocator<bool>> finishedMore_;
    size_t unfinished_ = 0;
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
