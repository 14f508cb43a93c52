#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

// The pause button of the top bar (node 10010), also worked by the back key. It asks the game
// manager for a pause; the level scene then opens the pause popup. Once the level has ended it no
// longer acts.
class Pause : public engine::Ref {
public:
    static Pause* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void enable(bool enabled);

    engine::ui::Button* getButton() const { return button_; }

private:
    Pause() = default;

    // A part of the layout it was made on (the layout holds it).
    engine::ui::Button* button_ = nullptr;
    gameUtils::CustomListeners backKey_;
};
