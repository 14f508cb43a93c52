#pragma once

#include "game/ui/ModalLayoutPopup.h"

// Asks friends for lives ("lifes") or for help with a roadblock ("roadblock"). This form shows and
// hides its layout over the backdrop and closes on its close button; the friend grids and the
// request join with the social screens.
class AskPopup : public ModalLayoutPopup {
public:
    static constexpr const char* kLayout = "publish/invite_popUp.json";

    static AskPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return createWithLayout<AskPopup>(layout, parent);
    }
    bool initWithUI(engine::Node* layout, engine::Node* parent) {
        if (!ModalLayoutPopup::initWithUI(layout, parent)) return false;
        useBackdrop();
        closeOn("closeXBtn");
        return true;
    }
    // The owner's frame step.
    void update(float dt) override {}
};
