#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// The main menu's more-games button ("moreGames_btn", label "moreGames_txt"): it opens the
// advertising network's page of more applications and rests for three seconds.
class MainMoreButton : public engine::Ref {
public:
    static constexpr float kRest = 3.0f;

    static MainMoreButton* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Enabled and bright again.
    void activate(engine::Ref* sender);
    // Disabled and dim.
    void deactivate();
    void setTitle(const std::string& text);

    engine::ui::Button* getButton() const { return button_; }

private:
    MainMoreButton() = default;

    // Borrowed: the menu layout owns the widgets and the node.
    engine::ui::Button* button_ = nullptr;
    engine::ui::TextBMFont* label_ = nullptr;
    // Runs the rest.
    engine::Node* node_ = nullptr;
};
