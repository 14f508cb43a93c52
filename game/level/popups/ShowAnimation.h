#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine

// The slide of the out-of-moves and lost popups: in from the right with a small overshoot, out to
// the left; the end of the slide-out is posted as "endPopUpAnimation".
class ShowAnimation : public engine::Ref {
public:
    static constexpr float kDuration = 0.3f;
    static constexpr float kDistance = 600.0f;

    static ShowAnimation* create();

    void show(engine::Node* root, engine::ActionManager* actions);
    void hide(engine::Node* root, engine::ActionManager* actions);

private:
    ShowAnimation() = default;
};
