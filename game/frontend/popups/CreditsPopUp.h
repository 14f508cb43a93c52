#pragma once

#include "game/frontend/popups/MapPopup.h"

// Who made the game, and the player's id. This form shows its layout and closes on its close button;
// the texts join with the settings' own work.
class CreditsPopUp : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/credits_popUp.json";

    static CreditsPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<CreditsPopUp>(layout, parent, "closeXBtn");
    }
    void show() { ModalLayoutPopup::show(""); }

private:
    using ModalLayoutPopup::show;
};
