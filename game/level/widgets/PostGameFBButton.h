#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

// The social-network connect button of the pre-game screen and the end popups, with its loading
// icons ("publish/loadingData_1.json", added to the first node) and its description (second node).
class PostGameFBButton : public engine::Node {
public:
    static constexpr const char* kLoading = "publish/loadingData_1.json";

    static PostGameFBButton* createWithUI(engine::Node* node1, engine::Node* node2);
    bool initWithUI(engine::Node* node1, engine::Node* node2);

    void setFBVisible(bool visible);
    void fixPositions();
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Button* getButton() const { return button_; }

private:
    PostGameFBButton() = default;

    // Parts of the layout it was made on (the layout holds them).
    engine::ui::Button* button_ = nullptr;
    engine::ui::Widget* icon_ = nullptr;
    engine::ui::Widget* label_ = nullptr;
    engine::ui::Widget* description_ = nullptr;
    engine::ui::Widget* refresh_ = nullptr;
};
