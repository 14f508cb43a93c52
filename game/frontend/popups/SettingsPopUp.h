#pragma once

#include "game/frontend/popups/MapPopup.h"

// The map's settings: volumes, support, more games, the game services and the social log-in. This
// form shows its layout and closes on its close button; the controls join with the settings' own work.
class SettingsPopUp : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/settingsWM_popUp.json";

    static SettingsPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<SettingsPopUp>(layout, parent, "closeXBtn");
    }
    void show() { ModalLayoutPopup::show(""); }

private:
    using ModalLayoutPopup::show;
};
