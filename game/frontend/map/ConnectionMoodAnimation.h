#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine

// The connection indicator's icons: a blink that goes on until the status changes, or one fade.
// They run on the indicator's own clock.
class ConnectionMoodAnimation : public engine::Ref {
public:
    static constexpr float kTime = 0.4f;

    // `actions` is the indicator's (it outlives the animation).
    explicit ConnectionMoodAnimation(engine::ActionManager* actions) : actions_(actions) {}

    // Blinks the icon until `playOnce`; nothing when it blinks already.
    void playRepeat(engine::Node* icon);
    // One more blink while the blinking goes on.
    void repeat(engine::Node* icon);
    // Ends the blinking and fades the icon out.
    void playOnce(engine::Node* icon);
    bool isRepeating() const { return repeating_; }

private:
    engine::ActionManager* actions_;
    bool repeating_ = false;
};
