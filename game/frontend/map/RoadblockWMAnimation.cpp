/*
 * Runs the map sequence after an opened roadblock as a chain in which each step starts the next.
 * `play` stores the nodes and turns input off, `playAnim` follows half a second later, the
 * armature's COMPLETE event leads to `moveTruck`, and the end of the truck's move calls
 * `onEndAll`, which turns input on again. The delayed steps hold a counted reference to the
 * animation, so it lives until they have run.
 */
#include "game/frontend/map/RoadblockWMAnimation.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "game/data/GameManager.h"
#include "game/frontend/map/FoodTruck.h"
#include "game/utils/SoundUtils.h"

namespace {

constexpr const char* kParticle = "fx/starsVfx.plist";
constexpr const char* kUnlockSound = "audio/level_unlocked.mp3";

}  // namespace

// The armature's callback holds a bare `this`, so it is cleared before the armature is let go.
// `armature_` is set only between `playAnim` and the COMPLETE event.
RoadblockWMAnimation::~RoadblockWMAnimation() {
    if (armature_) {
        armature_->getAnimation()->setMovementEventCallFunc(nullptr);
        armature_->removeFromParent();
    }
}

void RoadblockWMAnimation::play(engine::Node* sign, engine::Node* backdrop, const engine::Vec2& signPosition,
                                FoodTruck* truck, const engine::Vec2& destination) {
    // An ignored call must leave before input is turned off, as nothing would turn it on again. A
    // null backdrop is allowed and only skips the vanish.
    if (playing_ || !sign || !truck) return;
    playing_ = true;
    sign_ = sign;
    backdrop_ = backdrop;
    truck_ = truck;
    signPosition_ = signPosition;
    destination_ = destination;
    managers::GameManager::getInstance()->inputEnabled = false;
    sign_->setVisible(true);
    engine::RefPtr<RoadblockWMAnimation> self(this);
    actions_->addAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                 engine::CallFunc::create([self] { self->playAnim(); })),
                        sign_.get(), false);
}

void RoadblockWMAnimation::playAnim() {
    sign_->setVisible(false);
    // Without a backdrop there is nowhere to put the armature and no COMPLETE event to wait for,
    // so the truck starts at once.
    if (!backdrop_) {
        moveTruck();
        return;
    }
    backdrop_->setVisible(true);
    armature_ = engine::Armature::create(kArmature);
    armature_->getAnimation()->setSpeedScale(0.4f);
    armature_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    armature_->setPosition(signPosition_);
    backdrop_->addChild(armature_.get());
    // A counted reference here would form a cycle, since this object already holds the armature;
    // hence the bare `this`.
    armature_->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            onAnimationEvent(armature, type, movement);
        });
    armature_->getAnimation()->play(kVanish);
    if (engine::ParticleSystemQuad* stars = engine::ParticleSystemQuad::create(kParticle)) {
        stars->setAutoRemoveOnFinish(true);
        stars->setPosition(signPosition_);
        stars->setScale(1.0f);
        backdrop_->addChild(stars, 3);
    }
    gameUtils::SoundUtils::playEffect(kUnlockSound);
}

void RoadblockWMAnimation::onAnimationEvent(engine::Armature* /*armature*/, engine::MovementEventType type,
                                            const std::string& /*movement*/) {
    if (type != engine::MovementEventType::COMPLETE) return;
    // The engine keeps the armature alive until its update returns.
    armature_->getAnimation()->setMovementEventCallFunc(nullptr);
    backdrop_->setVisible(false);
    armature_->removeFromParent();
    armature_.reset();
    // The stars are children of the backdrop and leave the map with it.
    backdrop_->removeFromParent();
    moveTruck();
}

void RoadblockWMAnimation::moveTruck() {
    // `kTruckOffsetY` is -10, so subtracting it raises the point: a destination of (300, 500)
    // gives an end of (360, 510).
    const engine::Vec2 end(destination_.x + kTruckOffsetX, destination_.y - kTruckOffsetY);
    // The truck first passes its end by a sixth of the way from its present position to the
    // destination. From (0, 500) to (300, 500) that adds 50, so it runs to (410, 510) and then
    // back to (360, 510). With the wait this takes 0.4 + 0.8 + 0.4 = 1.6 s.
    const engine::Vec2 overshoot = end + (destination_ - truck_->getPosition()) / 6.0f;
    engine::RefPtr<RoadblockWMAnimation> self(this);
    actions_->addAction(engine::Sequence::create(engine::DelayTime::create(kTime),
                                                 engine::MoveTo::create(2 * kTime, overshoot),
                                                 engine::MoveTo::create(kTime, end),
                                                 engine::CallFunc::create([self] { self->onEndAll(); })),
                        truck_.get(), false);
    truck_->boinkAnim();
}

void RoadblockWMAnimation::onEndAll() {
    playing_ = false;
    auto* game = managers::GameManager::getInstance();
    game->inputEnabled = true;
    game->openedRoadblock = 0;
}
