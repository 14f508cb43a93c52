#pragma once

#include "game/frontend/popups/MapPopup.h"

// A closed roadblock: ask friends for help or buy the way through. This form shows its layout and
// closes on its close button; the help, the purchase and the first roadblock's tutorial join with
// the roadblock's own work.
class RoadblockPopUp : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/roadBlock_popUp.json";

    static RoadblockPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<RoadblockPopUp>(layout, parent, "closeXBtn");
    }
    void show() { ModalLayoutPopup::show(""); }

private:
    using ModalLayoutPopup::show;
};
