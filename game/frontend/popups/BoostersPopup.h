#pragma once

#include "game/frontend/popups/MapPopup.h"

// The booster shop: bundles and single boosters for sale. This form shows its layout and closes on
// its close button; the offers join with the shop's own work.
class BoostersPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/boosterShop_popUp.json";

    static BoostersPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<BoostersPopup>(layout, parent, "closeXBtn");
    }
    void show() { ModalLayoutPopup::show(""); }

private:
    using ModalLayoutPopup::show;
};
