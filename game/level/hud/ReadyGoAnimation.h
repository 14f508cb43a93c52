#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine

// The ready-go caption that opens the board: it posts "activateBoard" 1.2 s after it starts.
class ReadyGoAnimation : public engine::Ref {
public:
    static constexpr float kBase = 0.6f;

    static ReadyGoAnimation* create();

    void play(engine::Node* ready, engine::Node* go, engine::ActionManager* actions);

private:
    ReadyGoAnimation() = default;

    void onEndAnim();
    void onEndAnimFinal();
};
