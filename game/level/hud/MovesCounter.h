#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
class Widget;
}  // namespace engine::ui
class MovesFallAnimation;

// The moves left in the top bar (node 10004). From 5 moves down every animated change warns: the
// sound, the red backdrop and the pulsing red number.
class MovesCounter : public engine::Ref {
public:
    static constexpr int kWarning = 5;
    static constexpr float kTitleWidth = 144.0f;

    static MovesCounter* createWithUI(engine::Node* node);
    ~MovesCounter() override;
    bool initWithUI(engine::Node* node);

    void setMovesNumber(int moves);
    // Kitchen fever's moves: the normal change whatever the count.
    void setMovesNumberKF(int moves);
    void setMovesNumberNoAnimation(int moves);
    void setMovesState(bool warning);
    void setMovesText(const std::string& text);
    void update(float dt);

    engine::ui::TextBMFont* getLabel() const { return label_; }
    engine::ui::TextBMFont* getSecondLabel() const { return labelRed_; }
    MovesFallAnimation* getAnimation() const { return animation_.get(); }
    const PrivateClock& getClock() const { return clock_; }

private:
    MovesCounter() = default;

    // Parts of the layout it was made on (the layout holds them).
    engine::ui::Widget* component_ = nullptr;
    engine::ui::Widget* background_ = nullptr;
    engine::ui::Widget* warningBackground_ = nullptr;
    engine::ui::TextBMFont* label_ = nullptr;
    engine::ui::TextBMFont* labelRed_ = nullptr;
    engine::ui::TextBMFont* title_ = nullptr;
    PrivateClock clock_;
    engine::RefPtr<MovesFallAnimation> animation_;
};
