#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystemQuad;
}  // namespace engine

// The star burst the level's captions and stars share ("fx/starsVfx.plist"): added to a parent and
// gone once it has finished.
class StarBurst {
public:
    static constexpr const char* kFile = "fx/starsVfx.plist";

    static engine::ParticleSystemQuad* add(engine::Node* parent, const engine::Vec2& position, int z,
                                           float scale = 1.0f);
};
