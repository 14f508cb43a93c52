/*
 * Plays two chains of timed callbacks on an action manager that is handed in. The charge runs from
 * startAnimation through repeated onMoveBar calls to onEndAnimation or onEndAnimationDone; the
 * award runs from startAnimationDone through onMidAnimation, onEndCaleMiddle and onEndAnimationRay
 * to onEndAnimationDoneRay. Both chains share one armature, which moves from parent to parent, and
 * the award keeps its arguments in fields for its later stages. Starting one chain does not stop
 * the other.
 */
#include "game/level/MagicAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "game/level/BoosterBarEvents.h"
#include "game/utils/OverlayScreen.h"
#include "game/utils/SoundUtils.h"

namespace {

const engine::Vec2 kEffectAt{100.0f, 60.0f};
const engine::Vec2 kStarsAt{50.0f, 30.0f};
// Length of the ray at scale 1; onMidAnimation divides by it to find the scale for a wanted
// length.
constexpr float kShineLength = 232.0f;

// Listeners run inside this call, so the payload may point at a local of the caller.
void dispatch(const std::string& name, void* payload = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
}

}  // namespace

MagicAnimation* MagicAnimation::create(engine::ActionManager* actions, engine::Node* holder,
                                       engine::Node* icon, engine::Node* flash1, engine::Node* flash2,
                                       engine::ui::LoadingBar* bar) {
    auto* animation = new MagicAnimation();
    animation->actions_ = actions;
    animation->holder_ = holder;
    animation->icon_ = icon;
    animation->flash1_ = flash1;
    animation->flash2_ = flash2;
    animation->bar_ = bar;
    // The armature may be null. Its uses check for that, and the rest of each effect runs without
    // it.
    animation->armature_ = engine::Armature::create(kArmature);
    if (animation->armature_) animation->armature_->getAnimation()->setSpeedScale(0.4f);
    // The caller gets an autoreleased object and must retain it to keep it past the current frame.
    animation->autorelease();
    return animation;
}

// The bar stops its clock's actions before this goes.
MagicAnimation::~MagicAnimation() {
    // A parent holds its own reference to a child, so dropping ours alone would leave the armature
    // or a half-flown ray on the screen.
    if (armature_) armature_->removeFromParent();
    if (shine_) shine_->removeFromParent();
}

// Actions go to the borrowed manager, not to the node's own, so they advance only as that manager
// is ticked.
void MagicAnimation::run(engine::Node* target, engine::Action* action) const {
    actions_->addAction(action, target, false);
}

void MagicAnimation::squash(float x, float y) {
    using namespace engine;
    // Three steps of 0.09 s: for (0.7, 1.2) the icon goes narrow and tall, then wide and flat with
    // the factors swapped, then back to scale 1.
    const float step = kBase * 0.3f;
    run(icon_, Sequence::create(ScaleTo::create(step, x, y), ScaleTo::create(step, y, x),
                                ScaleTo::create(step, 1.0f), nullptr));
}

void MagicAnimation::startAnimation(int total, int current) {
    using namespace engine;
    if (total < 1) return;
    // Without the armature this single frame makes the step the whole distance, so the bar gets
    // there on its first tick.
    int frames = 1;
    if (armature_) {
        // A node can have only one parent, so the armature leaves its last one before it is added
        // again; armature_ keeps it alive in between.
        armature_->removeFromParent();
        armature_->setPosition(kEffectAt);
        holder_->addChild(armature_.get());
        armature_->getAnimation()->play("mf_chargeGlow");
        frames = std::max(1, armature_->getAnimation()->getRawDuration());
    }
    // The bar takes as many steps as the glow has frames. With total 20, current 5, an empty bar
    // and 50 frames, the target is 25 and the step 0.5, so the bar arrives on the 50th call, after
    // about 2 s.
    const float target = static_cast<float>(current) / static_cast<float>(total) * 100.0f;
    const float step = (target - bar_->getPercent()) / static_cast<float>(frames);
    // Two blinks of four fades, 0.075 s each, take 0.3 s in all.
    const float flash = kBase * 0.25f;
    for (Node* image : {flash1_, flash2_}) {
        image->setVisible(true);
        image->setOpacity(0);
        run(image, Sequence::create(FadeIn::create(flash), FadeOut::create(flash), FadeIn::create(flash),
                                    FadeOut::create(flash), nullptr));
    }
    squash(0.7f, 1.2f);
    run(holder_,
        Sequence::create(DelayTime::create(kBarStep),
                         CallFunc::create([this, step, target] { onMoveBar(step, target); }), nullptr));
    gameUtils::SoundUtils::playEffect(kSound);
}

void MagicAnimation::onMoveBar(float step, float target) {
    using namespace engine;
    // The last step lands on the target itself, so rounding can't leave the bar short or past it.
    // A bar that is level with the target or above it gets there at once, without steps.
    if (target <= bar_->getPercent() + step || step <= 0.0f) {
        bar_->setPercent(target);
        const bool full = target >= 100.0f;
        // The end waits one more step, so the final fill is on the bar before the glow goes.
        run(holder_, Sequence::create(DelayTime::create(kBarStep), CallFunc::create([this, full] {
                                          full ? onEndAnimationDone() : onEndAnimation();
                                      }),
                                      nullptr));
        return;
    }
    bar_->setPercent(bar_->getPercent() + step);
    run(holder_,
        Sequence::create(DelayTime::create(kBarStep),
                         CallFunc::create([this, step, target] { onMoveBar(step, target); }), nullptr));
}

void MagicAnimation::onEndAnimation() {
    if (armature_) armature_->removeFromParent();
    flash1_->setVisible(false);
    flash2_->setVisible(false);
}

void MagicAnimation::onEndAnimationDone() {
    // Clean-up comes before the event: a listener may start the award from inside the dispatch,
    // and a later clean-up would take down the armature it had just put up.
    onEndAnimation();
    dispatch(boosterBarEvents().executeMagicFoodFunction);
}

void MagicAnimation::stars(const engine::Vec2& at, float scale) {
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(kStars);
    if (!particles) return;
    // The emitter removes itself when it has finished, so no pointer to it is kept.
    particles->setAutoRemoveOnFinish(true);
    particles->setScale(scale);
    particles->setPosition(at);
    icon_->addChild(particles);
}

void MagicAnimation::startAnimationDone(int boosterId, engine::Node* counter, engine::Node* button,
                                        OverlayScreen* overlay, const engine::Vec2& offset) {
    using namespace engine;
    // The later stages run from callbacks after this call has returned and read these fields.
    // Counter, button and overlay may be null, and each is checked before use.
    boosterId_ = boosterId;
    counter_ = counter;
    button_ = button;
    overlay_ = overlay;
    offset_ = offset;
    if (armature_) {
        armature_->removeFromParent();
        armature_->setPosition(kEffectAt);
        holder_->addChild(armature_.get());
        armature_->getAnimation()->play("mf_fullChargeGlow");
    }
    if (overlay_) {
        overlay_->setVisible(true);
        overlay_->setOpacity(0);
        overlay_->setSwallow(true);
        run(overlay_, FadeIn::create(kBase * 0.25f));
    }
    squash(0.4f, 1.5f);
    stars(kStarsAt, 1.0f);
    gameUtils::SoundUtils::playEffect(kSound);
    run(holder_,
        Sequence::create(DelayTime::create(kBase), CallFunc::create([this] { onMidAnimation(); }), nullptr));
}

void MagicAnimation::onMidAnimation() {
    using namespace engine;
    shine_ = Sprite::createWithSpriteFrameName(kShine);
    // An empty sprite stands in for a missing frame, so the chain still reaches its closing event.
    if (!shine_) shine_ = Sprite::create();
    // Anchored at its corner, the ray grows away from the icon and turns about that end.
    shine_->setAnchorPoint(Vec2(0.0f, 0.0f));
    shine_->setPosition(icon_->getPosition());
    shine_->setScale(0.1f);
    shine_->setOpacity(0);
    // atan2 gives a counter-clockwise angle in radians, while node rotation is clockwise in
    // degrees, hence the minus sign: an offset of (100, 100) gives -45.
    shine_->setRotation(-std::atan2(offset_.y, offset_.x) * 180.0f / std::numbers::pi_v<float>);
    holder_->addChild(shine_.get(), 100);
    const float length = std::hypot(offset_.x, offset_.y);
    // The ray first stretches over half the way. For an offset of (464, 0) the length is 464 and
    // the scale 464 * 0.5 / 232 = 1, with 1.3 across.
    const float scale = length * 0.5f / kShineLength;
    run(shine_.get(), Sequence::create(DelayTime::create(kBase * 0.2f), FadeTo::create(0.0f, 255),
                                       ScaleTo::create(kBase * 0.625f, scale, scale + 0.3f),
                                       CallFunc::create([this] { onEndCaleMiddle(); }), nullptr));
}

void MagicAnimation::onEndCaleMiddle() {
    using namespace engine;
    // The ray has covered the first half, so its start jumps to the midpoint; from there it
    // shrinks while moving on to the end of the offset.
    shine_->setPosition(shine_->getPosition() + offset_ * 0.5f);
    run(shine_.get(),
        Sequence::create(Spawn::create(MoveTo::create(kBase * 0.375f, icon_->getPosition() + offset_),
                                       RotateBy::create(kBase * 0.375f, 0.1f),
                                       ScaleTo::create(kBase * 0.375f, 0.1f, 0.25f), nullptr),
                         CallFunc::create([this] { onEndAnimationRay(); }), nullptr));
}

void MagicAnimation::onEndAnimationRay() {
    using namespace engine;
    // The ray's own action is calling: it goes once this returns.
    RefPtr<Sprite> shine(shine_);
    shine_->removeFromParent();
    shine_.reset();
    if (armature_ && counter_) {
        armature_->removeFromParent();
        armature_->setPosition(Vec2(0.0f, 0.0f));
        counter_->addChild(armature_.get());
        armature_->getAnimation()->play("mf_miniExplo");
    }
    if (overlay_) run(overlay_, FadeOut::create(kBase));
    squash(0.7f, 1.2f);
    if (button_) {
        run(button_,
            Sequence::create(ScaleTo::create(kBase * 0.15f, 1.0f, 1.1f),
                             MoveBy::create(kBase * 0.2f, Vec2(0, 30)),
                             MoveBy::create(kBase * 0.4f, Vec2(0, -30)), ScaleTo::create(kBase * 0.15f, 1.0f),
                             CallFunc::create([this] { onEndAnimationDoneRay(); }), nullptr));
    } else {
        // With no button there is no jump to wait for, so the closing step runs at once.
        onEndAnimationDoneRay();
    }
    // The burst is a child of the icon, so its position is the icon's own star point shifted by
    // the offset.
    stars(offset_ + kStarsAt, 0.5f);
    // The event carries the address of this local, so listeners must read the id during the
    // dispatch and not keep the pointer.
    int id = boosterId_;
    dispatch(boosterBarEvents().doneMagicFoodFunction, &id);
}

void MagicAnimation::onEndAnimationDoneRay() {
    if (armature_) armature_->removeFromParent();
    if (overlay_) {
        overlay_->setVisible(false);
        overlay_->setSwallow(false);
    }
}
