#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/level/popups/LogInOutPopup.h"
#include "game/level/widgets/SocialButtonParts.h"

namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// The pre-game screen's social connect button with its description and its blinking refresh icon
// while a login runs; offline it waits for the connection. The log-in suggestion's yes connects
// through it.
class PreGameFBButton : public engine::Node, public LogInOutTarget {
public:
    static constexpr int kBlinkTag = 0x5B1;
    static constexpr float kBlink = 0.4f;
    static constexpr float kConnectingShift = 30.0f;

    static PreGameFBButton* createWithUI(engine::Node* node1, engine::Node* node2);
    ~PreGameFBButton() override;
    bool initWithUI(engine::Node* node1, engine::Node* node2);

    void setFBVisible(bool visible);
    // Ready to connect (true), or connecting (false).
    void enableBtn(bool enable);
    void fixPositions();
    void doConnect() override;
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Button* getButton() const { return parts_.button; }
    engine::ui::TextBMFont* getLabel() const { return parts_.label; }
    engine::ui::Widget* getRefreshIcon() const { return parts_.refresh; }

private:
    PreGameFBButton() = default;

    SocialButtonParts parts_;
    float labelX_ = 0.0f;
    gameUtils::CustomListeners listeners_;
};
