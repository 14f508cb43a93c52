#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine
namespace engine::ui {
class TextBMFont;
}

// The moves counter's change: the old number drops away on the second label while the new one
// comes down on the normal label. In the last-moves state both use the red font and the number
// pulses for good.
class MovesFallAnimation : public engine::Ref {
public:
    static constexpr float kBase = 0.4f;
    static constexpr const char* kNormalFont = "publish/fonts/Divodirozad68.fnt";
    static constexpr const char* kLastMovesFont = "publish/fonts/Divodirozad69.fnt";

    // `rest` is the normal label's place in the counter.
    static MovesFallAnimation* create(const engine::Vec2& rest);

    void movesDown(int moves, engine::Node* counter, engine::ui::TextBMFont* label,
                   engine::ui::TextBMFont* second, engine::ActionManager* actions);
    void movesDownFinal(int moves, engine::Node* counter, engine::ui::TextBMFont* label,
                        engine::ui::TextBMFont* second, engine::ActionManager* actions);

    bool isLastMoves() const { return lastMoves_; }
    const engine::Vec2& getRest() const { return rest_; }

private:
    explicit MovesFallAnimation(const engine::Vec2& rest) : rest_(rest) {}

    // Where the number stands: its rest, or a little up and right in the last-moves state.
    engine::Vec2 start() const;
    // The second label, holding the old number, drops and fades; then `onEndAnim`.
    void drop(int moves, engine::ui::TextBMFont* label, engine::ui::TextBMFont* second,
              engine::ActionManager* actions);
    void onEndAnim(int moves, engine::ui::TextBMFont* label, engine::ui::TextBMFont* second,
                   engine::ActionManager* actions);
    void onEndAnimFinal(engine::ui::TextBMFont* label, engine::ActionManager* actions);

    engine::Vec2 rest_;
    bool lastMoves_ = false;
};
