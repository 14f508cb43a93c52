/*
 * Makes one particle burst and gives it to the parent. The returned pointer is good only until the
 * burst finishes and removes itself, unless the caller retains it.
 */
#include "game/level/hud/StarBurst.h"

#include "engine/scene/ParticleSystem.h"

engine::ParticleSystemQuad* StarBurst::add(engine::Node* parent, const engine::Vec2& position, int z,
                                           float scale) {
    auto* burst = engine::ParticleSystemQuad::create(kFile);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(position);
    burst->setScale(scale);
    parent->addChild(burst, z);
    return burst;
}
