/*
 * Bends the progress of an inner action along a curve. `ActionInterval` keeps the time and calls
 * `update` with the linear progress; `easeValue` maps it and the result goes to the inner action's
 * `update`. The inner action is started and stopped with the ease but never stepped by it, so its
 * own elapsed time stands still.
 */
#include "engine/scene/ActionEase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of the same steepness, each moved to its own stretch of t and raised so that they
// meet at 1. At t = 1 the last one gives 7.5625 * 0.04545^2 + 0.984375, which is 1.
float bounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The shift `s` of a quarter period puts the sine at -1 when t reaches 1, so the curve arrives at
// 1. The ends are returned as they are, since the formula is not exactly 0 at t = 0.
float elasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float exponentialIn(float t) {
    // The formula alone would give 2^-10, about 0.001, at t = 0 and so a small jump at the start.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float exponentialOut(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

// An in-out curve made of the in curve on the first half and its mirror on the second.
template <typename In>
float inOut(float t, In in) {
    return t < 0.5f ? in(t * 2.0f) / 2.0f : 1.0f - in((1.0f - t) * 2.0f) / 2.0f;
}

}  // namespace

float easeValue(EaseCurve curve, float t, float parameter) {
    switch (curve) {
        case EaseCurve::IN:
            return std::pow(t, parameter);
        case EaseCurve::OUT:
            return std::pow(t, 1.0f / parameter);
        case EaseCurve::IN_OUT:
            return inOut(t, [&](float x) { return std::pow(x, parameter); });
        case EaseCurve::SINE_IN:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case EaseCurve::SINE_OUT:
            return std::sin(t * kPi / 2.0f);
        case EaseCurve::SINE_IN_OUT:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case EaseCurve::BACK_IN:
            // Dips below 0 before it rises: t = 0.5 gives about -0.088.
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case EaseCurve::BACK_OUT: {
            float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case EaseCurve::BACK_IN_OUT:
            return inOut(t, [](float x) {
                constexpr float o = kBackOvershoot * 1.525f;
                return x * x * ((o + 1.0f) * x - o);
            });
        case EaseCurve::BOUNCE_IN:
            return 1.0f - bounceOut(1.0f - t);
        case EaseCurve::BOUNCE_OUT:
            return bounceOut(t);
        case EaseCurve::BOUNCE_IN_OUT:
            return inOut(t, [](float x) { return 1.0f - bounceOut(1.0f - x); });
        case EaseCurve::ELASTIC_IN:
            return elasticIn(t, parameter);
        case EaseCurve::ELASTIC_OUT:
            return elasticOut(t, parameter);
        case EaseCurve::ELASTIC_IN_OUT:
            // The period is stretched by half, so 0.3 is used as 0.45.
            return inOut(t, [&](float x) { return elasticIn(x, parameter * 1.5f); });
        case EaseCurve::EXPONENTIAL_IN:
            return exponentialIn(t);
        case EaseCurve::EXPONENTIAL_OUT:
            return exponentialOut(t);
        case EaseCurve::EXPONENTIAL_IN_OUT:
            return inOut(t, exponentialIn);
    }
    return t;
}

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float parameter) {
    return makeEase<ActionEase>(action, curve, parameter);
}

bool ActionEase::initWithAction(ActionInterval* action, EaseCurve curve, float parameter) {
    if (!action) {
        log("ActionEase: null inner action");
        return false;
    }
    action->retain();
    inner_ = action;
    curve_ = curve;
    parameter_ = parameter;
    // The duration is copied here; a later change to the inner action's duration does not reach
    // the ease.
    initWithDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase() {
    safeRelease(inner_);
}

ActionEase* ActionEase::clone() const {
    return create(inner_->clone(), curve_, parameter_);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action needs its target before the first `update` is passed on.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The curve is skipped at the end, so rounding in it cannot leave the inner action short of
    // its final state.
    if (t >= 1.0f) {
        inner_->update(1.0f);
    } else {
        inner_->update(easeValue(curve_, std::max(0.0f, t), parameter_));
    }
}

}  // namespace engine
