#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/frontend/menu/LoginEndListeners.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// The main menu's play button ("startBtn" with its label "startTxt"): a tap sends "onPlay". While a
// social login runs it is disabled; once the player is logged in it moves down (the connect button
// above it is gone).
class MainPlayButton : public engine::Ref {
public:
    static constexpr float kLoweredBy = 74.0f;

    static MainPlayButton* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Enabled and bright follow `active`.
    void activate(bool active);
    // Logged in: enabled, and moved down.
    void connected(engine::Ref* sender);
    void setTitle(const std::string& text);

    engine::ui::Button* getButton() const { return button_; }
    bool isLowered() const { return lowered_; }

private:
    MainPlayButton() = default;

    // Borrowed: the menu layout owns the widgets.
    engine::ui::Button* button_ = nullptr;
    engine::ui::TextBMFont* label_ = nullptr;
    engine::Vec2 buttonLowered_;
    engine::Vec2 labelLowered_;
    bool lowered_ = false;
    LoginEndListeners loginEnd_;
};
