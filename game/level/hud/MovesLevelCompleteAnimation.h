#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine
namespace engine::ui {
class TextBMFont;
}

// The two-line captions that end a level: level complete, or a customer left. Each dispatches
// "gameManagerEnd" when it is over (2.56 s and 0.96 s after it starts). The owner keeps this object
// and the action manager alive together.
class MovesLevelCompleteAnimation : public engine::Ref {
public:
    static constexpr float kBase = 0.2f;
    // The wait after the second line, before the level's end is announced.
    static constexpr float kCompleteWait = 2.0f;
    static constexpr float kCustomerWait = 0.4f;

    static MovesLevelCompleteAnimation* create();

    // `scale` is the lines' resting scale.
    void play(engine::Node* line1, engine::Node* line2, engine::ActionManager* actions, float scale);
    void playCustomerLeft(engine::ui::TextBMFont* line1, engine::ui::TextBMFont* line2,
                          engine::ActionManager* actions);

private:
    MovesLevelCompleteAnimation() = default;

    void start(engine::Node* line1, engine::Node* line2, engine::ActionManager* actions, float scale,
               float wait);
    // Line 2 comes in, then after the wait the end is announced.
    void onEndAnim(engine::Node* line2, engine::ActionManager* actions, float scale, float wait);
    void onEndAnimFinal();
};
