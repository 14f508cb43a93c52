/*
 * Plays the sequence after a win as a chain of timed actions, each step starting the next from a
 * callback. `start` records the form and hides the parts to be revealed, then control passes
 * through `moveSecondBase` (a wait in the plain form only), `moveTruck`, `moveFirstBase` with
 * `playStars`, and finally `onEndAll`. All actions go to the action manager given at the start, so
 * the sequence advances only with that clock. The queued steps hold a reference to the animation,
 * which keeps it alive until they are done.
 */
#include "game/frontend/map/LevelUnlockAnimation.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "game/content/MapXMLReader.h"
#include "game/frontend/map/FoodTruck.h"
#include "game/frontend/map/MapBase.h"
#include "game/utils/SoundUtils.h"

namespace {

constexpr const char* kUnlockSound = "audio/level_unlocked.mp3";
constexpr const char* kDriveSound = "audio/bus_moving.mp3";
constexpr const char* kStarSound = "audio/star3.mp3";

// Fades change opacity and not visibility, so a node to be faded in must first be visible at
// opacity 0. Null is accepted because a base may lack a widget.
void shownAt(engine::Node* node, std::uint8_t opacity) {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(opacity);
}

// The squash a face or a number ends with.
engine::FiniteTimeAction* squash(float step) {
    // Only the width swings, to 1.1, 0.9 and back to 1; a step of kTime / 8 makes the whole squash
    // last 0.15 s.
    return engine::Sequence::create(engine::ScaleTo::create(step, 1.1f, 1.0f),
                                    engine::ScaleTo::create(step, 0.9f, 1.0f),
                                    engine::ScaleTo::create(step, 1.0f, 1.0f));
}

}  // namespace

LevelUnlockAnimation::LevelUnlockAnimation(MapBase* oldBase, MapBase* newBase, FoodTruck* truck)
    : oldBase_(oldBase), newBase_(newBase), truck_(truck) {
    // The stars must be taken now: `getStar` chooses by visibility, and `prepareOldBase` hides
    // them all. With two stars won, this keeps lit, lit, unlit; fetched later, all three would be
    // the unlit widgets. The base must therefore already show its new result when the animation is
    // constructed.
    if (oldBase_) {
        starCount_ = oldBase_->getStars();
        for (int i = 0; i < 3; ++i)
            stars_[static_cast<size_t>(i)] = oldBase_->getStar(i + 1);
    }
}

LevelUnlockAnimation::~LevelUnlockAnimation() {
    stopLoopSound();
    if (armature_) {
        armature_->getAnimation()->stop();
        armature_->removeFromParent();
    }
}

void LevelUnlockAnimation::run(engine::Action* action, engine::Node* target) const {
    // A null target drops the action, so a callback that continues the chain must sit on a node
    // known to exist.
    if (target) actions_->addAction(action, target, false);
}

void LevelUnlockAnimation::stopLoopSound() {
    if (loopSound_ < 0) return;
    gameUtils::SoundUtils::stopEffect(loopSound_);
    loopSound_ = -1;
}

void LevelUnlockAnimation::play(engine::ActionManager* actions, const std::function<void()>& callback) {
    start(Form::PLAIN, actions, callback, nullptr);
}

void LevelUnlockAnimation::playRoadblock(engine::ActionManager* actions,
                                         const std::function<void()>& callback, engine::Node* sign) {
    start(Form::ROADBLOCK, actions, callback, sign);
}

void LevelUnlockAnimation::playComingSoon(engine::ActionManager* actions,
                                          const std::function<void()>& callback, engine::Node* sign) {
    start(Form::COMING_SOON, actions, callback, sign);
}

void LevelUnlockAnimation::start(Form form, engine::ActionManager* actions,
                                 const std::function<void()>& callback, engine::Node* sign) {
    // A refused start changes nothing and does not call the callback, so the caller must not count
    // on it in that case.
    if (playing_ || !actions || !oldBase_ || !truck_) return;
    playing_ = true;
    form_ = form;
    actions_ = actions;
    callback_ = callback;
    sign_ = sign;
    prepareOldBase();
    if (form_ == Form::PLAIN && newBase_) {
        newBase_->setState(MapBase::STATE_NORMAL);
        newBase_->setStars(0);
        // The base ends up disabled, without stars and with its unlit number; its normal face
        // stays hidden until `moveSecondBase` fades it in.
        newBase_->setState(MapBase::STATE_DISABLED);
        if (engine::ui::Widget* face = newBase_->getState(MapBase::STATE_NORMAL)) {
            armature_ = engine::Armature::create(kArmature);
            armature_->getAnimation()->setSpeedScale(0.5f);
            armature_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            armature_->setPosition(0.0f, kArmatureLift);
            // As a child of the normal face, the effect becomes visible together with that face.
            face->addChild(armature_.get());
        }
    }
    moveSecondBase();
}

void LevelUnlockAnimation::prepareOldBase() {
    oldBase_->removeStars();
    shownAt(oldBase_->getShine(), 0);
    if (engine::Node* number = oldBase_->getNumber(true)) {
        shownAt(number, 0);
        number->setScale(0.0f);
    }
    // Both faces are visible at once, the done one fully transparent, so that `moveFirstBase` can
    // fade it in while the normal face remains shown.
    shownAt(oldBase_->getState(MapBase::STATE_NORMAL), 255);
    shownAt(oldBase_->getState(MapBase::STATE_DONE), 0);
}

void LevelUnlockAnimation::moveSecondBase() {
    if (form_ != Form::PLAIN || !newBase_) {
        moveTruck();
        return;
    }
    engine::RefPtr<LevelUnlockAnimation> self(this);
    engine::Node* number = newBase_->getNumber(false);
    if (number) {
        run(engine::Sequence::create(engine::ScaleTo::create(kTime / 2, 0.5f), engine::FadeOut::create(kTime),
                                     engine::CallFunc::create([self] { self->moveTruck(); })),
            number);
    } else {
        // Without a number to animate, the base itself carries a delay of the same length, 0.2 +
        // 0.4 = 0.6 s, so the truck leaves at the same moment either way.
        run(engine::Sequence::create(engine::DelayTime::create(kTime / 2 + kTime),
                                     engine::CallFunc::create([self] { self->moveTruck(); })),
            newBase_.get());
    }
    if (engine::Node* face = newBase_->getState(MapBase::STATE_NORMAL)) {
        shownAt(face, 0);
        // The fade and squash take 0.55 s, just inside the 0.6 s before the truck starts.
        run(engine::Sequence::create(engine::FadeIn::create(kTime), squash(kTime / 8)), face);
    }
    if (armature_) armature_->getAnimation()->playWithIndex(0);
}

engine::Vec2 LevelUnlockAnimation::getEndPoint() const {
    engine::Vec2 destination;
    if (form_ == Form::ROADBLOCK && sign_) {
        destination = sign_->getPosition() + engine::Vec2(0, -80);
    } else if (form_ == Form::COMING_SOON && sign_) {
        destination = sign_->getPosition() + engine::Vec2(50, 60);
    } else if (newBase_) {
        destination = newBase_->getPosition();
    }
    // The y offset is negative, so subtracting it raises the truck by 10. A base at (100, 200)
    // gives (160, 210); a roadblock sign there gives (160, 130) and a coming-soon sign (210, 270).
    // A missing sign falls back to the new base.
    return {destination.x + kTruckOffsetX, destination.y - kTruckOffsetY};
}

void LevelUnlockAnimation::moveTruck() {
    gameUtils::SoundUtils::playEffect(kUnlockSound);
    const engine::Vec2 end = getEndPoint();
    const engine::Vec2 across =
        newBase_ ? newBase_->getPosition() - oldBase_->getPosition() : engine::Vec2::ZERO;
    // The truck passes its goal by a sixth of the way between the bases, then settles back: for
    // bases 120 apart in x it overshoots by 20. Without a new base there is no overshoot.
    const engine::Vec2 overshoot = end + across / 6.0f;
    engine::RefPtr<LevelUnlockAnimation> self(this);
    // The truck waits 0.4 s, drives for 0.8 s, triggers the base and the stars, then settles for
    // 0.4 s: 1.6 s in all, to which the plain form adds its 0.6 s.
    run(engine::Sequence::create(
            engine::DelayTime::create(kTime), engine::MoveTo::create(2 * kTime, overshoot),
            engine::CallFunc::create([self] { self->moveFirstBase(); }),
            engine::CallFunc::create([self] { self->playStars(); }), engine::MoveTo::create(kTime, end),
            engine::CallFunc::create([self] { self->onEndAll(); })),
        truck_.get());
    truck_->boinkAnim();
    // The field holds one sound id, so an earlier loop must end before its id is overwritten.
    stopLoopSound();
    loopSound_ = gameUtils::SoundUtils::playEffect(kDriveSound, true);
}

void LevelUnlockAnimation::moveFirstBase() {
    engine::Node* number = oldBase_->getNumber(true);
    if (form_ == Form::ROADBLOCK) {
        // `prepareOldBase` left the number transparent at scale 0; this form restores it at once
        // and leaves the shine and the done face transparent.
        if (number) {
            shownAt(number, 255);
            number->setScale(1.0f);
        }
        return;
    }
    if (engine::Node* shine = oldBase_->getShine()) {
        run(engine::FadeIn::create(kTime), shine);
        run(engine::Sequence::create(engine::ScaleTo::create(kTime, 1.2f, 1.0f),
                                     engine::ScaleTo::create(kTime / 2, 1.0f, 1.2f),
                                     engine::ScaleTo::create(kTime / 2, 1.0f, 1.0f)),
            shine);
    }
    if (number) {
        // The scale is still 0 during the fade, so the number appears as it then grows to full
        // size.
        run(engine::Sequence::create(engine::FadeIn::create(kTime / 2),
                                     engine::ScaleTo::create(kTime / 4, 1.0f, 1.2f),
                                     engine::ScaleTo::create(kTime / 4, 1.0f, 1.0f)),
            number);
        run(engine::Sequence::create(engine::MoveBy::create(kTime, engine::Vec2(0, 5)),
                                     engine::MoveBy::create(kTime, engine::Vec2(0, -5))),
            number);
    }
    if (engine::Node* done = oldBase_->getState(MapBase::STATE_DONE))
        run(engine::Sequence::create(engine::FadeIn::create(kTime / 2), squash(kTime / 8)), done);
}

void LevelUnlockAnimation::playStars() {
    stopLoopSound();
    // The stars start at 0, 0.2 and 0.4 s. Unearned ones pop up too, but only earned ones sound:
    // with two stars won, the third is silent. The last one finishes 1.2 s from here, after
    // `onEndAll`, so these actions capture nothing from the animation.
    for (int i = 0; i < 3; ++i)
        playStar(stars_[static_cast<size_t>(i)].get(), kTime / 2 * static_cast<float>(i), starCount_ > i);
    if (form_ != Form::PLAIN || !newBase_) return;
    newBase_->showDownNumber();
    truck_->setFlip(MapXMLReader::getInstance()->getTruckSide(newBase_->getID()));
    if (armature_) {
        armature_->getAnimation()->stop();
        armature_->removeFromParent();
        // Cleared so that the destructor does not detach it a second time.
        armature_.reset();
    }
}

void LevelUnlockAnimation::playStar(engine::Node* star, float delay, bool withSound) {
    if (!star) return;
    star->setScale(0.0f);
    star->setVisible(true);
    run(engine::Sequence::create(engine::DelayTime::create(delay), engine::RotateTo::create(kTime, -216.0f)),
        star);
    run(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(kTime, 1.0f),
                                 engine::ScaleTo::create(kTime, 0.6f)),
        star);
    if (withSound) {
        run(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([] {
                                         gameUtils::SoundUtils::playEffect(kStarSound);
                                     })),
            star);
    }
}

void LevelUnlockAnimation::onEndAll() {
    // Cleared before the callback, which then sees the animation as finished and may start it
    // again.
    playing_ = false;
    if (callback_) {
        // The callback may let go of this animation.
        std::function<void()> callback = callback_;
        callback();
    }
}
