#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

// Removes the target from its parent, with cleanup unless told otherwise. Its other actions on
// the same manager stop with the cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    bool cleanup_ = true;
};

template <typename Function>
class CallFuncOf;

// Calls a function.
class CallFunc : public ActionInstant {
public:
    // Takes the function by value, so that a lambda is wrapped once.
    static CallFunc* create(std::function<void()> function);
    // Any other callable is kept in the action itself, in the actions' memory, rather than wrapped in
    // a std::function on the heap.
    template <typename Function>
    requires(std::is_invocable_v<std::decay_t<Function>&> &&
             !std::is_same_v<std::decay_t<Function>,
                             std::function<void()>>) static CallFunc* create(Function&& function) {
        auto* action = new CallFuncOf<std::decay_t<Function>>(std::forward<Function>(function));
        action->autorelease();
        return action;
    }
    CallFunc* clone() const override;
    void update(float t) override;
    // Calls the function now, outside any manager.
    virtual void execute();

private:
    std::function<void()> function_;
};

// A call action holding its callable in place (made by CallFunc::create).
template <typename Function>
class CallFuncOf final : public CallFunc {
public:
    explicit CallFuncOf(Function function) : function_(std::move(function)) {}
    CallFunc* clone() const override { return CallFunc::create(Function(function_)); }
    void execute() override { function_(); }

private:
    Function function_;
};

// Calls a function with the target.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    void execute() override;

private:
    std::function<void(Node*)> functionN_;
};

}  // namespace engine
