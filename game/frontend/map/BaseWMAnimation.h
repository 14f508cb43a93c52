#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine

// A level base's two movements: the idle pulse of the current level's base and the bounce of a tap.
// They run on the base's own clock.
class BaseWMAnimation : public engine::Ref {
public:
    static constexpr float kTime = 0.1f;

    // `actions` is the base's (it outlives the animation).
    explicit BaseWMAnimation(engine::ActionManager* actions) : actions_(actions) {}

    // For ever: up to 1.1 and back to 1.
    void playIdle(engine::Node* face);
    // Squashed down and back, then `done`.
    void playClick(engine::Node* face, const std::function<void()>& done);

private:
    engine::ActionManager* actions_;
};
