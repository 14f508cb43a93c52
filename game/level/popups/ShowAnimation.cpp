/*
 * Moves a popup's root sideways with timed actions, keeping its height. The caller supplies the
 * action manager, and listeners learn from a notification that the root has left.
 */
#include "game/level/popups/ShowAnimation.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "game/data/GameManager.h"

namespace {

// A tenth of the distance: 60 units past the resting place at x 0.
constexpr float kOvershoot = ShowAnimation::kDistance * 0.1f;
// Far enough left to be off the screen.
constexpr float kGone = -ShowAnimation::kDistance * 1.4f;

}  // namespace

ShowAnimation* ShowAnimation::create() {
    auto* animation = new ShowAnimation();
    animation->autorelease();
    return animation;
}

// Starts at x 600, reaches -60 after 0.3 s and settles at 0 after another 0.06 s.
void ShowAnimation::show(engine::Node* root, engine::ActionManager* actions) {
    using namespace engine;
    const float y = root->getPositionY();
    root->setPositionX(kDistance);
    actions->addAction(Sequence::create(MoveTo::create(kDuration, Vec2(-kOvershoot, y)),
                                        MoveTo::create(kDuration * 0.2f, Vec2(0.0f, y)), nullptr),
                       root, false);
}

void ShowAnimation::hide(engine::Node* root, engine::ActionManager* actions) {
    using namespace engine;
    const float y = root->getPositionY();
    // A slide-in still running would fight over the position, so it is stopped first.
    actions->removeAllActionsFromTarget(root);
    actions->addAction(
        Sequence::create(MoveTo::create(kDuration, Vec2(kOvershoot, y)),
                         MoveTo::create(kDuration, Vec2(kGone, y)), CallFunc::create([] {
                             // Last in the sequence, so it is posted about 0.6 s after the call,
                             // with the root at -840.
                             NotificationCenter::getInstance()->postNotification(
                                 managers::GameManager::getInstance()->names.endPopUpAnimation);
                         }),
                         nullptr),
        root, false);
}
