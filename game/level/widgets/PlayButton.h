#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Node;
}  // namespace engine
namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// Play on the pre-game screen: with lives left it starts the level in a new scene, otherwise it
// asks for the lives popup ("activateLivesMap" with "play"). It follows the screen's
// "deactivatePregameButtons" and "reactivatePregameButtons".
class PlayButton : public engine::Ref {
public:
    static PlayButton* createWithUI(engine::Node* node);
    virtual bool initWithUI(engine::Node* node);

    void setTitle(const std::string& text);
    void activateButton(bool active);
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Button* getButton() const { return button_; }
    engine::ui::TextBMFont* getTitle() const { return title_; }

protected:
    PlayButton() = default;

    // Finds the button and its title; false when either is missing.
    bool findWidgets(engine::Node* node);

    // Parts of the layout it was made on (the layout holds them).
    engine::ui::Button* button_ = nullptr;
    engine::ui::TextBMFont* title_ = nullptr;

private:
    // The pre-game buttons' reactivation and deactivation.
    gameUtils::CustomListeners listeners_;
};

// Continue on the won popup: back to the map.
class PostGamePlayButton : public PlayButton {
public:
    // `enableOwner` enables or disables every button of the won popup.
    static PostGamePlayButton* createWithUI(engine::Node* node, std::function<void(bool)> enableOwner);
    using PlayButton::initWithUI;
    bool initWithUI(engine::Node* node, std::function<void(bool)> enableOwner);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    PostGamePlayButton() = default;

    std::function<void(bool)> enableOwner_;
};
