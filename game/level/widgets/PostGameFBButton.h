#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/level/widgets/SocialButtonParts.h"

namespace engine::ui {
class Button;
}

// The social-network connect button of the end popups, with its loading icons
// ("publish/loadingData_1.json", added to the first node) and its description (second node).
class PostGameFBButton : public engine::Node {
public:
    static constexpr const char* kLoading = SocialButtonParts::kLoading;

    static PostGameFBButton* createWithUI(engine::Node* node1, engine::Node* node2);
    bool initWithUI(engine::Node* node1, engine::Node* node2);

    void setFBVisible(bool visible);
    void fixPositions();
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Button* getButton() const { return parts_.button; }

private:
    PostGameFBButton() = default;

    SocialButtonParts parts_;
};
