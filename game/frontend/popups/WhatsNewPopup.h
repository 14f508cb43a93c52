#pragma once

#include "game/frontend/popups/MapPopup.h"

// The news page of the game's content service. This form shows its layout and closes on its continue
// button; the page joins with the map notices' own work.
class WhatsNewPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/whatsNew_popUp.json";

    static WhatsNewPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<WhatsNewPopup>(layout, parent, "playBtn");
    }
    void show() { ModalLayoutPopup::show(""); }
    void update(float /*dt*/) override {}

private:
    using ModalLayoutPopup::show;
};
