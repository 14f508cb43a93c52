#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/menu/LoginEndListeners.h"

namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// The main menu's button that connects to the social network ("fbBtn" with its label, icons and grey
// face): idle (connect), connecting (a blinking refresh icon, "onConnect" sent) and connected (all of
// it hidden). Offline it waits for the connection before it can be used.
class MainFBButton : public engine::Node {
public:
    static constexpr const char* kStatusLayout = "publish/loadingData_1.json";
    static constexpr float kBlink = 0.4f;
    static constexpr int kBlinkTag = 4711;

    enum class State { IDLE, CONNECTING, CONNECTED };

    // Added to `node`, whose widgets it drives.
    static MainFBButton* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // true: idle, ready to connect; false: connecting.
    void enableBtn(bool enable);
    void connected(engine::Ref* sender);
    // Disabled and dim.
    void deactivate();
    // Icon and label centred together on the button.
    void fixPositions();
    void setTitle(const std::string& text);

    State getState() const { return state_; }
    engine::ui::Button* getButton() const { return button_; }
    engine::ui::TextBMFont* getLabel() const { return label_; }
    engine::ui::Widget* getRefreshIcon() const { return refresh_; }

private:
    MainFBButton() = default;

    void startLogin();

    // Borrowed: the menu layout and the status layout own the widgets.
    engine::ui::Button* button_ = nullptr;
    engine::ui::TextBMFont* label_ = nullptr;
    engine::ui::Widget* icon_ = nullptr;
    engine::ui::Widget* greyIcon_ = nullptr;
    engine::ui::Widget* greyFace_ = nullptr;
    engine::ui::Widget* refresh_ = nullptr;
    State state_ = State::IDLE;
    // The connection coming back, while offline.
    gameUtils::CustomListeners connectivity_;
    LoginEndListeners loginEnd_;
};
