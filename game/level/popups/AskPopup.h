#pragma once

#include "game/ui/ModalLayoutPopup.h"

// Asks friends for lives ("lifes") or for help with a roadblock ("roadblock"). This form shows and
// hides its layout; the friend grids and the request join with the social screens.
class AskPopup : public ModalLayoutPopup {
public:
    static AskPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return createWithLayout<AskPopup>(layout, parent);
    }
    // The owner's frame step.
    void update(float dt) override {}
};
