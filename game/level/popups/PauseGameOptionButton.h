#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}
class PausePopUp;

// One of the pause popup's round buttons: resume, restart or leave for the map. Once the level's
// first move has taken a life, restarting shows the hearts at stake (and needs a life left) and
// leaving asks for confirmation first.
class PauseGameOptionButton : public engine::Ref {
public:
    static constexpr int kNone = -1;
    static constexpr int kResume = 0;
    static constexpr int kRestart = 1;
    static constexpr int kExit = 2;

    static PauseGameOptionButton* createWithUI(engine::Node* node);
    ~PauseGameOptionButton() override;
    bool initWithUI(engine::Node* node);

    void setTypeAction(int type, PausePopUp* popup);
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void setEnabled(bool enabled);

    int getTypeAction() const { return type_; }
    engine::ui::Button* getButton() const { return button_; }
    engine::Node* getWidget(const char* name) const;

private:
    PauseGameOptionButton() = default;

    void restart();
    void exit();

    int type_ = kNone;
    // The pause popup that owns it, and parts of the popup's layout.
    PausePopUp* popup_ = nullptr;
    engine::Node* node_ = nullptr;
    engine::ui::Button* button_ = nullptr;
};
