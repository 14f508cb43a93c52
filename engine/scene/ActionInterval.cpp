/*
 * Computes the value a timed action gives its target at progress t, where 0 is the start and 1 the
 * end. Create stores the duration and the goal, startWithTarget reads the target's present value,
 * and update blends the two and writes the result back. So startWithTarget has to run before
 * update, and running it again takes a new starting value. Only MoveBy carries state from one
 * update to the next; the other updates depend on nothing but t and the values fixed at the start.
 */
#include "engine/scene/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// Rounds to the nearest whole value, then clamps, because a t outside 0..1 can leave the byte
// range and converting such a float is undefined. From 0 to 255, t = 0.5 gives 127.5 and so 128,
// while t = 1.1 gives about 281 and so 255.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    float v = std::round(lerp(from, to, t));
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

DelayTime* DelayTime::create(float duration) {
    return make<DelayTime>([&](DelayTime& a) { a.initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return make<MoveTo>([&](MoveTo& a) {
        a.initWithDuration(duration);
        a.end_ = position;
    });
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return make<MoveBy>([&](MoveBy& a) {
        a.initWithDuration(duration);
        a.delta_ = delta;
    });
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the target since the last update shifts this move's path.
    start_ += target_->getPosition() - previous_;
    // With start 0 and offset 100, t = 0.5 puts the target at 50. If something else then moves it
    // to 60, the next update shifts start_ to 10 and t = 1 ends at 110.
    Vec2 position = start_ + delta_ * t;
    target_->setPosition(position);
    // Has to be the position just set, or this action's own step would count as outside movement
    // next time.
    previous_ = position;
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>([&](ScaleTo& a) { a.initScale(duration, scaleX, scaleY); });
}

void ScaleTo::initScale(float duration, float x, float y) {
    initWithDuration(duration);
    endX_ = x;
    endY_ = y;
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return make<ScaleBy>([&](ScaleBy& a) {
        a.initScale(duration, scaleX, scaleY);
        // The factors are kept apart from endX_ and endY_, which startWithTarget overwrites, so
        // that clone and a restart still find them.
        a.byX_ = scaleX;
        a.byY_ = scaleY;
    });
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), byX_, byY_);
}

// Turns the factors into absolute goals once the starting scale is known, then leaves the blending
// to ScaleTo::update. A start of 2 with factor 3 gives the goal 6.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return make<FadeTo>([&](FadeTo& a) { a.initFade(duration, opacity); });
}

void FadeTo::initFade(float duration, std::uint8_t opacity) {
    initWithDuration(duration);
    to_ = opacity;
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    return make<FadeIn>([&](FadeIn& a) { a.initFade(duration, 255); });
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeOut* FadeOut::create(float duration) {
    return make<FadeOut>([&](FadeOut& a) { a.initFade(duration, 0); });
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

RotateTo* RotateTo::create(float duration, float angle) {
    return make<RotateTo>([&](RotateTo& a) {
        a.initWithDuration(duration);
        a.to_ = angle;
    });
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), to_);
}

// Both fmod calls keep the sign of their argument, so the difference lies between -360 and 360
// before it is folded into the short turn. From 350 to 10 it is -340, which becomes 20, and the
// rotation ends at 370, not 10. A turn of exactly 180 or -180 keeps its direction.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(to_ - start_, 360.0f);
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return make<RotateBy>([&](RotateBy& a) {
        a.initWithDuration(duration);
        a.delta_ = deltaAngle;
    });
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return make<TintTo>([&](TintTo& a) {
        a.initWithDuration(duration);
        a.to_ = color;
    });
}

TintTo* TintTo::clone() const {
    return create(getDuration(), to_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) {
        target_->setColor(
            Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
    }
}

}  // namespace engine
