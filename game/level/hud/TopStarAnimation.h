#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine

// The spin of a star earned in the top bar, with its burst.
class TopStarAnimation : public engine::Ref {
public:
    static TopStarAnimation* create();

    // The star grows from nothing, spinning twice, after `delay`; its burst comes 0.4 s after the
    // call whatever the delay. Runs on `actions`.
    void play(engine::Node* star, float delay, engine::ActionManager* actions);

private:
    TopStarAnimation() = default;
};
