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

// The pre-game screen's close button: back to the map through the stop screen. It follows the
// screen's "deactivatePregameButtons" and "reactivatePregameButtons", as the play button does.
class ExitButton : public engine::Ref {
public:
    static ExitButton* createWithUI(engine::Node* node);
    virtual ~ExitButton();
    bool initWithUI(engine::Node* node);

    void activateButton(bool active);
    virtual void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    engine::ui::Button* getButton() const { return button_; }

private:
    ExitButton() = default;

    // A part of the layout (it holds it).
    engine::ui::Button* button_ = nullptr;
    gameUtils::CustomListeners listeners_;
};
