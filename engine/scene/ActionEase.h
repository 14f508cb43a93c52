/*
 * Declares the easing curves and the actions that apply them. `ActionEase` holds the inner action,
 * the curve and one parameter; the templates below fix the curve at compile time and differ only
 * in what that parameter means. Creation runs through `makeEase`, which hands out an autoreleased
 * object or null, and each `clone` goes back through its own class's `create`, so a copy keeps its
 * concrete type.
 */
#pragma once

#include "engine/scene/Action.h"

namespace engine {

// `easeValue` has one case for each of these. Only the IN, OUT, IN_OUT and elastic curves read the
// parameter.
enum class EaseCurve {
    IN,  // t^rate
    OUT,
    IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT,
    BOUNCE_IN,
    BOUNCE_OUT,
    BOUNCE_IN_OUT,
    ELASTIC_IN,  // parameter: the period
    ELASTIC_OUT,
    ELASTIC_IN_OUT,
    EXPONENTIAL_IN,
    EXPONENTIAL_OUT,
    EXPONENTIAL_IN_OUT,
};

// The eased progress for t in 0..1 (the rate of IN/OUT/IN_OUT, the period of the elastic curves).
float easeValue(EaseCurve curve, float t, float parameter);

// Runs an action along an eased curve of its progress. It ends exactly at the inner action's end
// (progress 1), whatever the curve.
class ActionEase : public ActionInterval {
public:
    // The default parameter suits only the curves that ignore it. Pass a rate or period for the
    // others: OUT and the elastic curves divide by it, and IN with 0 would give t^0 = 1 from the
    // first step.
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float parameter = 0.0f);
    ~ActionEase() override;

    ActionEase* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    EaseCurve getCurve() const { return curve_; }

protected:
    // Retains the action and takes over its duration. Call it once per object, as a second call
    // would overwrite `inner_` without releasing it.
    bool initWithAction(ActionInterval* action, EaseCurve curve, float parameter);

    // Constructs and initialises a T autoreleased; null (with a log line) for a null action.
    template <typename T>
    static T* makeEase(ActionInterval* action, EaseCurve curve, float parameter) {
        auto* ease = new T;
        if (!ease->initWithAction(action, curve, parameter)) {
            // Nobody else has the pointer yet, so the new object is given up at once instead of
            // through autorelease.
            ease->release();
            return nullptr;
        }
        ease->autorelease();
        return ease;
    }

    // Retained from `initWithAction` until the destructor; `getInnerAction` lends it without
    // adding a reference.
    ActionInterval* inner_ = nullptr;
    EaseCurve curve_ = EaseCurve::IN;
    float parameter_ = 0.0f;
};

// The named eases: `EaseSineOut::create(action)`, `EaseIn::create(action, rate)`,
// `EaseElasticOut::create(action)` (period 0.3) or `EaseElasticOut::create(action, period)`.
template <EaseCurve Curve>
class EaseAction : public ActionEase {
public:
    // Hides the base `create`, so a named ease cannot be made with another curve by mistake.
    static EaseAction* create(ActionInterval* action) { return makeEase<EaseAction>(action, Curve, 0.0f); }
    EaseAction* clone() const override { return create(inner_->clone()); }
};

// For the power curves. A rate of 2 turns t = 0.5 into 0.25 with IN, and t = 0.25 into 0.5 with
// OUT.
template <EaseCurve Curve>
class EaseRateAction : public ActionEase {
public:
    static EaseRateAction* create(ActionInterval* action, float rate) {
        return makeEase<EaseRateAction>(action, Curve, rate);
    }
    EaseRateAction* clone() const override { return create(inner_->clone(), parameter_); }
    float getRate() const { return parameter_; }
};

template <EaseCurve Curve>
class EaseElasticAction : public ActionEase {
public:
    // The period is measured in progress, not seconds: 0.3 is one swing per 30% of the duration,
    // however long the action runs. It must not be 0.
    static EaseElasticAction* create(ActionInterval* action, float period = 0.3f) {
        return makeEase<EaseElasticAction>(action, Curve, period);
    }
    EaseElasticAction* clone() const override { return create(inner_->clone(), parameter_); }
    // The period as given, without the stretch that ELASTIC_IN_OUT applies.
    float getPeriod() const { return parameter_; }
};

using EaseIn = EaseRateAction<EaseCurve::IN>;
using EaseOut = EaseRateAction<EaseCurve::OUT>;
using EaseInOut = EaseRateAction<EaseCurve::IN_OUT>;
using EaseSineIn = EaseAction<EaseCurve::SINE_IN>;
using EaseSineOut = EaseAction<EaseCurve::SINE_OUT>;
using EaseSineInOut = EaseAction<EaseCurve::SINE_IN_OUT>;
using EaseBackIn = EaseAction<EaseCurve::BACK_IN>;
using EaseBackOut = EaseAction<EaseCurve::BACK_OUT>;
using EaseBackInOut = EaseAction<EaseCurve::BACK_IN_OUT>;
using EaseBounceIn = EaseAction<EaseCurve::BOUNCE_IN>;
using EaseBounceOut = EaseAction<EaseCurve::BOUNCE_OUT>;
using EaseBounceInOut = EaseAction<EaseCurve::BOUNCE_IN_OUT>;
using EaseElasticIn = EaseElasticAction<EaseCurve::ELASTIC_IN>;
using EaseElasticOut = EaseElasticAction<EaseCurve::ELASTIC_OUT>;
using EaseElasticInOut = EaseElasticAction<EaseCurve::ELASTIC_IN_OUT>;
using EaseExponentialIn = EaseAction<EaseCurve::EXPONENTIAL_IN>;
using EaseExponentialOut = EaseAction<EaseCurve::EXPONENTIAL_OUT>;
using EaseExponentialInOut = EaseAction<EaseCurve::EXPONENTIAL_IN_OUT>;

}  // namespace engine
