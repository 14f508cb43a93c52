/*
 * Brings the ready label up, swells and fades it, and posts the notification that activates the
 * board. Three actions run side by side on that one label, and the callback in the movement
 * sequence sets the moment of the post.
 */
#include "game/level/hud/ReadyGoAnimation.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "game/data/GameManager.h"

namespace {

constexpr float kDrop = 200.0f;

// Below its place, transparent, half size: where both labels start.
void setUp(engine::Node* label) {
    label->setPosition(label->getPosition() - engine::Vec2(0.0f, kDrop));
    label->setOpacity(0);
    label->setScale(0.5f);
}

}  // namespace

ReadyGoAnimation* ReadyGoAnimation::create() {
    auto* animation = new ReadyGoAnimation();
    animation->autorelease();
    return animation;
}

void ReadyGoAnimation::play(engine::Node* ready, engine::Node* go, engine::ActionManager* actions) {
    using namespace engine;
    setUp(ready);
    setUp(go);
    // This growth to full size ends at 0.6 s, just as the sequence below begins its own growth
    // from 1 to 2, so the two never scale the label at the same time.
    actions->addAction(ScaleTo::create(kBase, 1.0f), ready, false);
    actions->addAction(
        Sequence::create(MoveBy::create(kBase, Vec2(0.0f, kDrop)), ScaleTo::create(kBase, 2.0f),
                         CallFunc::create([this] { onEndAnim(); }), nullptr),
        ready, false);
    // The fade takes 0.6 s in and 0.9 s out, 1.5 s in all. The board is activated at 1.2 s, so the
    // label is still fading for the first 0.3 s of play.
    actions->addAction(Sequence::create(FadeIn::create(kBase), FadeOut::create(kBase * 1.5f), nullptr), ready,
                       false);
}

void ReadyGoAnimation::onEndAnim() {
    onEndAnimFinal();
}

void ReadyGoAnimation::onEndAnimFinal() {
    engine::NotificationCenter::getInstance()->postNotification(
        managers::GameManager::getInstance()->names.activateBoard);
}
