#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine

// A big star won on the won popup: its armature, then 0.3 s later a burst and the star sound.
class WinStarAnimation : public engine::Ref {
public:
    static constexpr const char* kArmature = "_TR/_animations/starWin_anim";
    static constexpr const char* kMovement = "starWin";
    static constexpr const char* kParticle = "fx/starWin_particle.plist";
    static constexpr float kBurstDelay = 0.3f;

    // `node` is kept for the owner; nothing reads it.
    static WinStarAnimation* create(engine::Node* node);

    void play(engine::Node* off, engine::Node* on, engine::ActionManager* actions);
    engine::Node* getNode() const { return node_; }

private:
    explicit WinStarAnimation(engine::Node* node) : node_(node) {}

    // A part of the owner's layout (the layout holds it).
    engine::Node* node_;
};
