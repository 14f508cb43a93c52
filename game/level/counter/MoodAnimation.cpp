/*
 * Plays a mood change in two stages on the action manager the caller passes in. startAnimation
 * stores the nodes and the angle and queues the flashes; a callback at the end of the pacing
 * node's flash runs onEndAnimation, which reads the stored values to squash the gauge and turn the
 * needle. startDissapear stands apart from both and uses only its arguments.
 */
#include "game/level/counter/MoodAnimation.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"

namespace {

// Fade in and out a quarter unit each, twice.
engine::Sequence* flashTwice(engine::CallFunc* then) {
    // 0.3 / 4 = 0.075 s for a fade, so the four fades fill one kUnit. A null `then` ends the
    // argument list early and leaves the fades alone.
    const float quarter = MoodAnimation::kUnit / 4.0f;
    return engine::Sequence::create(engine::FadeIn::create(quarter), engine::FadeOut::create(quarter),
                                    engine::FadeIn::create(quarter), engine::FadeOut::create(quarter), then,
                                    nullptr);
}

}  // namespace

void MoodAnimation::startAnimation(engine::Node* needle, engine::Node* gauge, engine::Node* clockShine,
                                   engine::Node* moodShine, float angle,
                                   engine::ActionManager* actionManager) {
    needle_ = needle;
    gauge_ = gauge;
    actionManager_ = actionManager;
    angle_ = angle;
    // onEndAnimation uses the manager unchecked, so this return has to stay ahead of both ways
    // into it.
    if (!actionManager_) return;
    if (clockShine) actionManager_->addAction(flashTwice(nullptr), clockShine, false);
    // The gauge paces the end when the mood has no shine of its own.
    engine::Node* pacer = moodShine ? moodShine : gauge;
    if (!pacer) {
        onEndAnimation();
        return;
    }
    actionManager_->addAction(flashTwice(engine::CallFunc::create([this] { onEndAnimation(); })), pacer,
                              false);
}

void MoodAnimation::onEndAnimation() {
    const float step = 0.3f * kUnit;
    if (gauge_) {
        actionManager_->addAction(engine::Sequence::create(engine::ScaleTo::create(step, 0.3f, 1.0f),
                                                           engine::ScaleTo::create(step, 1.0f, 0.3f),
                                                           engine::ScaleTo::create(step, 1.2f),
                                                           engine::ScaleTo::create(step, 1.0f), nullptr),
                                  gauge_.get(), false);
    }
    if (needle_) {
        // A relative turn, measured once the flash has ended: from 226 to 293 degrees it is +67.
        actionManager_->addAction(engine::RotateBy::create(kUnit, angle_ - needle_->getRotation()),
                                  needle_.get(), false);
    }
}

void MoodAnimation::startDissapear(engine::Node* gauge, engine::ActionManager* actionManager) {
    if (gauge && actionManager) actionManager->addAction(engine::FadeOut::create(kUnit / 4.0f), gauge, false);
}
