/*
 * Hides the engine's armature, particle and sound classes behind free functions that take plain
 * nodes and names. The armature functions go through animationOf, so a null node or one of another
 * type is ignored or gives a default instead of failing. Nothing is stored here; state lives in
 * the engine objects.
 */
#include "game/board/BoardContent.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/armature/Armature.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "game/utils/SoundUtils.h"

namespace boardcontent {

namespace {

engine::ArmatureAnimation* animationOf(engine::Node* node) {
    // An armature is never derived from, so its exact type says what a cast would.
    if (!node || typeid(*node) != typeid(engine::Armature)) return nullptr;
    return static_cast<engine::Armature*>(node)->getAnimation();
}

MovementEvent toEvent(engine::MovementEventType type) {
    switch (type) {
        case engine::MovementEventType::START:
            return MovementEvent::START;
        case engine::MovementEventType::COMPLETE:
            return MovementEvent::COMPLETE;
        // Any type other than START and COMPLETE is reported as a finished loop.
        default:
            return MovementEvent::LOOP_COMPLETE;
    }
}

}  // namespace

engine::Node* createArmature(const std::string& name) {
    return engine::Armature::create(name);
}

void play(engine::Node* armature, const std::string& movement, int durationTo, int loop) {
    if (auto* animation = animationOf(armature)) animation->play(movement, durationTo, loop);
}

void stop(engine::Node* armature) {
    if (auto* animation = animationOf(armature)) animation->stop();
}

void setSpeedScale(engine::Node* armature, float speed) {
    if (auto* animation = animationOf(armature)) animation->setSpeedScale(speed);
}

float getSpeedScale(engine::Node* armature) {
    auto* animation = animationOf(armature);
    // Without an armature the answer is 1.0, the neutral speed, so callers can multiply by it.
    return animation ? animation->getSpeedScale() : 1.0f;
}

void setMovementCallback(engine::Node* armature, MovementCallback callback) {
    auto* animation = animationOf(armature);
    if (!animation) return;
    // An empty function must not be wrapped: calling it on the next event would throw
    // std::bad_function_call.
    if (!callback) {
        animation->setMovementEventCallFunc(nullptr);
        return;
    }
    // Held by a shared pointer: the armature copies its callback for every event, and a copy of this
    // one stays small enough to take no heap.
    animation->setMovementEventCallFunc(
        [shared = std::make_shared<const MovementCallback>(std::move(callback))](
            engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            (*shared)(toEvent(type), movement);
        });
}

std::string currentMovement(engine::Node* armature) {
    auto* animation = animationOf(armature);
    // The empty string also stands for a node that is not an armature.
    return animation ? animation->getCurrentMovementID() : std::string();
}

engine::Node* createParticle(const std::string& plist) {
    engine::ParticleSystemQuad* effect = engine::ParticleSystemQuad::create(plist);
    // Lets callers add the effect and forget it, with no removal of their own.
    effect->setAutoRemoveOnFinish(true);
    return effect;
}

void preloadParticle(const std::string& plist) {
    engine::ParticleSystem::preload(plist);
}

void preloadEffect(const std::string& path) {
    engine::AudioEngine::preload(path);
}

int playEffect(const std::string& path) {
    // The false turns looping off, so the effect ends by itself.
    return gameUtils::SoundUtils::playEffect(path, false);
}

}  // namespace boardcontent
