/*
 * Builds one throw-away sprite per ray and hands its whole life to a timed sequence on the
 * caller's action manager. The object itself holds no state, so one instance can fire many rays at
 * once. A ray moves only while the caller keeps that action manager running.
 */
#include "game/board/RainbowRayAnimation.h"

#include <cmath>

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

RainbowRayAnimation* RainbowRayAnimation::create() {
    auto* animation = new RainbowRayAnimation();
    animation->autorelease();
    return animation;
}

engine::Sprite* RainbowRayAnimation::addAndPlayAnimation(float delay, engine::ActionManager* actionManager,
                                                         engine::Node* layer, float fromX, float fromY,
                                                         float toX, float toY) {
    using namespace engine;
    if (!actionManager || !layer) return nullptr;
    Sprite* ray = Sprite::createWithSpriteFrameName(kFrame);
    ray->setPosition(fromX, fromY);
    ray->setAnchorPoint(Vec2(0.0f, 0.0f));
    ray->setScale(0.1f, 0.1f);
    ray->setOpacity(0);
    layer->addChild(ray);

    const float dx = toX - fromX;
    const float dy = toY - fromY;
    const float length = std::sqrt(dx * dx + dy * dy);
    ray->setRotation(-std::atan2(dy, dx) * kDegreesPerRadian);
    // At this scale the frame covers half the way: from (0, 0) to (300, 400) the length is 500 and
    // the stretch 250 / 358, about 0.70.
    const float stretch = length * 0.5f / kFrameLength;

    // The callbacks share ownership of the sprite, so it outlives its removal from the layer until
    // the sequence is dropped.
    RefPtr<Sprite> self(ray);
    auto* visible = CallFunc::create([self]() { self->setOpacity(255); });
    auto* middle = CallFunc::create(
        [self, dx, dy]() { self->setPosition(self->getPosition() + Vec2(dx / 2.0f, dy / 2.0f)); });
    auto* end = CallFunc::create([self]() { self->removeFromParent(); });
    // Growing takes 0.25 s and shrinking 0.15 s, so the ray is gone 0.4 s after its delay.
    const float shrink = 0.375f * T;
    actionManager->addAction(
        Sequence::create(DelayTime::create(delay), visible,
                         ScaleTo::create(0.625f * T, stretch, stretch + 0.3f), middle,
                         Spawn::create(MoveTo::create(shrink, Vec2(toX, toY)), RotateBy::create(shrink, 0.1f),
                                       ScaleTo::create(shrink, 0.1f, 0.25f), nullptr),
                         end, nullptr),
        ray, false);
    return ray;
}
