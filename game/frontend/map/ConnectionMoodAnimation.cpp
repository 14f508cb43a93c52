/*
 * Blinks an icon by chaining: each fade out and in ends with a callback that starts the next one
 * while `repeating_` is set.
 */
#include "game/frontend/map/ConnectionMoodAnimation.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"

void ConnectionMoodAnimation::playRepeat(engine::Node* icon) {
    if (repeating_ || !icon) return;
    repeating_ = true;
    // A fade still running on the icon ends first, so one blink runs at a time.
    actions_->removeAllActionsFromTarget(icon);
    // The fade just removed may have left the icon partly transparent.
    icon->setOpacity(255);
    repeat(icon);
}

void ConnectionMoodAnimation::repeat(engine::Node* icon) {
    // `playOnce` may have been given a different icon, leaving this one's last blink running; its
    // callback then ends the chain here.
    if (!repeating_) return;
    actions_->addAction(
        engine::Sequence::create(engine::FadeOut::create(kTime), engine::FadeIn::create(kTime),
                                 engine::CallFunc::create([this, icon] { repeat(icon); })),
        icon, false);
}

void ConnectionMoodAnimation::playOnce(engine::Node* icon) {
    repeating_ = false;
    if (!icon) return;
    actions_->removeAllActionsFromTarget(icon);
    icon->setOpacity(255);
    // Lasts 0.8 seconds, as long as one whole blink.
    actions_->addAction(engine::FadeOut::create(2 * kTime), icon, false);
}
