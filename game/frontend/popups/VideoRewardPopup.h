#pragma once

#include "game/content/GameXMLReader.h"
#include "game/frontend/popups/MapPopup.h"

// The booster or power-up a rewarded video won. This form shows its layout with the prize kept and
// closes on its continue button; the prize's icon and name join with the map notices' own work.
class VideoRewardPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/BoosterRewardPopup.json";

    static VideoRewardPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<VideoRewardPopup>(layout, parent, "continue_btn");
    }
    void show(const booster& prize) {
        prize_ = prize;
        ModalLayoutPopup::show("");
    }
    const booster& getPrize() const { return prize_; }
    void update(float /*dt*/) override {}

private:
    using ModalLayoutPopup::show;
    booster prize_;
};
