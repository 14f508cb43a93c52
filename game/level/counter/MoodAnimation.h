#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class ActionManager;
}

// The mood gauge's animation: the clock and the mood shine flash twice, then the gauge squashes
// and stretches while the needle turns to the mood's angle. Everything runs on the gauge's own
// action manager.
class MoodAnimation : public engine::Ref {
public:
    static constexpr float kUnit = 0.3f;

    MoodAnimation() = default;

    void startAnimation(engine::Node* needle, engine::Node* gauge, engine::Node* clockShine,
                        engine::Node* moodShine, float angle, engine::ActionManager* actionManager);
    // Fades the gauge out.
    void startDissapear(engine::Node* gauge, engine::ActionManager* actionManager);

private:
    void onEndAnimation();

    engine::RefPtr<engine::Node> needle_;
    engine::RefPtr<engine::Node> gauge_;
    // The gauge's clock (the mood counter owns it).
    engine::ActionManager* actionManager_ = nullptr;
    float angle_ = 0.0f;
};
