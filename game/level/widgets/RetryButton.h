#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

// Retry on the lost popup: with lives left it restarts the level in a new scene, otherwise it asks
// the level scene for the lives popup ("activateLivesMap" with "retry").
class RetryButton : public engine::Ref {
public:
    // `enableOwner` enables or disables every button of the popup it belongs to.
    static RetryButton* createWithUI(engine::Node* node, std::function<void(bool)> enableOwner);
    bool initWithUI(engine::Node* node, std::function<void(bool)> enableOwner);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void setEnabled(bool enabled);

    engine::ui::Button* getButton() const { return button_; }

protected:
    RetryButton(std::string buttonName, std::string title, std::string livesReason);

private:
    const std::string buttonName_;
    const std::string title_;
    // What the lives popup is asked for.
    const std::string livesReason_;
    engine::ui::Button* button_ = nullptr;
    std::function<void(bool)> enableOwner_;
};

// Retry on the won popup.
class RetryButtonWin : public RetryButton {
public:
    static RetryButtonWin* createWithUI(engine::Node* node, std::function<void(bool)> enableOwner);

private:
    RetryButtonWin();
};
