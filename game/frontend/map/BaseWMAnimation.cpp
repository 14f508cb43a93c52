/*
 * Starts scale and move actions on a base's face through the action manager given at construction,
 * so they advance with that manager. A null face is ignored, and then `done` is not called either.
 */
#include "game/frontend/map/BaseWMAnimation.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"

void BaseWMAnimation::playIdle(engine::Node* face) {
    if (!face) return;
    // Each half takes 4 * 0.1 = 0.4 seconds, so one pulse lasts 0.8.
    actions_->addAction(
        engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(4 * kTime, 1.1f),
                                                               engine::ScaleTo::create(4 * kTime, 1.0f))),
        face, false);
}

void BaseWMAnimation::playClick(engine::Node* face, const std::function<void()>& done) {
    if (!face) return;
    // The resting place is read before the move starts: from y 100 the face dips to 90 and returns
    // to 100.
    const engine::Vec2 at = face->getPosition();
    actions_->addAction(engine::Sequence::create(engine::ScaleTo::create(kTime, 1.0f, 0.8f),
                                                 engine::ScaleTo::create(kTime, 1.0f)),
                        face, false);
    // Runs beside the squash, both lasting 0.2 seconds; `done` follows the move back.
    actions_->addAction(
        engine::Sequence::create(engine::MoveTo::create(kTime, at + engine::Vec2(0, -10)),
                                 engine::MoveTo::create(kTime, at), engine::CallFunc::create(done)),
        face, false);
}
