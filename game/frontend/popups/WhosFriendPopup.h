#pragma once

#include "game/frontend/popups/MapPopup.h"

// The friends who stand at one level. This form shows its layout for the level and closes on its
// close button; the friends' cells join with the map notices' own work.
class WhosFriendPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/whosPlaying_popUp.json";

    static WhosFriendPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<WhosFriendPopup>(layout, parent, "closeXBtn");
    }
    void show(int level) {
        level_ = level;
        ModalLayoutPopup::show("");
    }
    int getLevel() const { return level_; }

private:
    using ModalLayoutPopup::show;
    int level_ = 0;
};
