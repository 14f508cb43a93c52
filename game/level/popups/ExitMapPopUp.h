#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/level/popups/PopUpLayout.h"

class ExitGameOptionButton;

// The confirmation before leaving a level whose first move has taken a life
// ("publish/exitToMap_popUp.json").
class ExitMapPopUp : public engine::Layer {
public:
    static constexpr int kButtonsTag = 10005;

    static ExitMapPopUp* createWithUI(engine::Node* root);
    ~ExitMapPopUp() override;
    bool initWithUI(engine::Node* root);

    // Nothing is added twice while it is shown.
    void show();
    void hidden();
    void setEnabled(bool enabled);
    void update(float dt) override;

    bool isShown() const { return shown_; }
    engine::Node* getRoot() const { return layout_.getRoot(); }
    ExitGameOptionButton* getButtons() const { return buttons_.get(); }

private:
    ExitMapPopUp() = default;

    PopUpLayout layout_;
    engine::RefPtr<ExitGameOptionButton> buttons_;
    bool shown_ = false;
};
