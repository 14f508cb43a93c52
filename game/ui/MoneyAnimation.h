#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class FiniteTimeAction;
class Node;
}  // namespace engine

// The money a served customer or glass pays flying to the money counter, and the floating money
// texts of the board.
class MoneyAnimation : public engine::Ref {
public:
    static constexpr float kStep = 0.25f;
    static const engine::Vec2 kTarget;
    static const std::string MONEY_ICON_LAYOUT;
    static const std::string TIP_TEXT_LAYOUT;
    static constexpr int kIconZ = 1000;
    static constexpr int kTextZ = 1001;
    static constexpr int kTextTag = 5;

    MoneyAnimation() = default;

    // Pops the icon in, holds it, and flies it to the money counter; `onEnd` when it arrives.
    void startAnimation(engine::Node* node, const std::function<void()>& onEnd,
                        engine::ActionManager* actionManager);
    // After `delay`, the text pops in, rises and fades; `onEnd` at the end (kept, not copied).
    void startAnimationText(engine::Node* node, float delay, std::function<void()> onEnd,
                            engine::ActionManager* actionManager);
    // The text's animation of `startAnimationText`, not yet run (autoreleased). Once finished it can
    // be run again, with the same steps and the same `onEnd`.
    static engine::FiniteTimeAction* textAnimation(float delay, std::function<void()> onEnd);
    // The money icon with its "$" text at `start` in `parent`, flown to the counter and dropped when
    // it arrives. Answers the icon.
    engine::Node* flyMoney(engine::Node* parent, const engine::Vec2& start, int money,
                           engine::ActionManager* actionManager);
};
