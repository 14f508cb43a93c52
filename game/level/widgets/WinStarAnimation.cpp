/*
 * Adds an armature to the parent of `off` and plays it at once, then queues a burst with its sound
 * as an action on that parent. The queued step captures the parent and a position but not this
 * object, so it does not depend on the animation being kept.
 */
#include "game/level/widgets/WinStarAnimation.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "game/utils/SoundUtils.h"

WinStarAnimation* WinStarAnimation::create(engine::Node* node) {
    auto* animation = new WinStarAnimation(node);
    animation->autorelease();
    return animation;
}

void WinStarAnimation::play(engine::Node* off, engine::Node* /*on*/, engine::ActionManager* actions) {
    using namespace engine;
    Node* parent = off->getParent();
    if (!parent) return;
    auto* armature = Armature::create(kArmature);
    armature->setVisible(true);
    armature->getAnimation()->setSpeedScale(0.5f);
    armature->setPosition(105.0f, 100.0f);
    parent->addChild(armature);
    armature->getAnimation()->play(kMovement);

    // Copied now, because the lambda runs 0.3 s later and `off` may have moved or gone by then.
    const Vec2 at = off->getPosition();
    actions->addAction(Sequence::create(DelayTime::create(kBurstDelay), CallFunc::create([parent, at] {
                                            auto* burst = ParticleSystemQuad::create(kParticle);
                                            // The burst takes itself out of the parent when it
                                            // ends.
                                            burst->setAutoRemoveOnFinish(true);
                                            burst->setPosition(at);
                                            parent->addChild(burst, 1000);
                                            gameUtils::SoundUtils::playEffect("audio/star3.mp3");
                                        }),
                                        nullptr),
                       parent, false);
}
