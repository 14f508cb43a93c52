#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
class Sprite;
}  // namespace engine

// An ice cream's ray to one target: it appears at its source turned towards the target, stretches
// to half the way, jumps to the middle and shrinks into the target, then goes.
class RainbowRayAnimation : public engine::Ref {
public:
    static constexpr const char* kFrame = "rainbowRay.png";
    // The base time, and the length of the frame the stretch is measured against.
    static constexpr float T = 0.4f;
    static constexpr float kFrameLength = 358.0f;

    static RainbowRayAnimation* create();

    // The ray's sprite (on `layer`, its actions on `actionManager`); it removes itself at the end.
    engine::Sprite* addAndPlayAnimation(float delay, engine::ActionManager* actionManager,
                                        engine::Node* layer, float fromX, float fromY, float toX, float toY);

private:
    RainbowRayAnimation() = default;
};
