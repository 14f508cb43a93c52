#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

// Back on the lost popup (leave for the map) or, with the end-match flag, on the out-of-moves
// popup: that popup slides out first and the lost popup follows ("showYouLosePopUpAnimation").
class BackButton : public engine::Ref {
public:
    // `enableOwner` enables or disables every button of the popup it belongs to.
    static BackButton* createWithUI(engine::Node* node, bool endMatch, std::function<void(bool)> enableOwner);
    ~BackButton() override;
    bool initWithUI(engine::Node* node, bool endMatch, std::function<void(bool)> enableOwner);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The out-of-moves popup has slid out.
    void clickAfterAnim(engine::Ref* sender);
    void setEnabled(bool enabled);

    engine::ui::Button* getButton() const { return button_; }
    bool isEndMatch() const { return endMatch_; }

private:
    BackButton() = default;

    bool endMatch_ = false;
    // A part of the layout it was made on (the layout holds it).
    engine::ui::Button* button_ = nullptr;
    std::function<void(bool)> enableOwner_;
};
