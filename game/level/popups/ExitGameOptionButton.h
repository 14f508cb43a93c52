#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

// The leave-the-level confirmation's yes and no (node 10005 of "publish/exitToMap_popUp.json").
// Yes leaves for the map (the life the first move took stays taken); no goes back to the pause popup.
class ExitGameOptionButton : public engine::Ref {
public:
    static constexpr float kTextWidth = 480.0f;

    static ExitGameOptionButton* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    void onClickYes(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickNo(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void setEnabled(bool enabled);

    engine::ui::Button* getYesButton() const { return yes_; }
    engine::ui::Button* getNoButton() const { return no_; }

private:
    ExitGameOptionButton() = default;

    // Parts of the layout it was made on (the layout holds them).
    engine::ui::Button* yes_ = nullptr;
    engine::ui::Button* no_ = nullptr;
};
