#pragma once

#include "game/ui/ModalLayoutPopup.h"

// The player's lives, the time to the next life, the refill purchase and the ask-friends button.
// This form shows and hides its layout over the backdrop, closes on its close button and keeps what
// it is fed; the panels join with the lives popup's own work.
class LivesPopUp : public ModalLayoutPopup {
public:
    static constexpr const char* kLayout = "publish/lives_popUp.json";

    static LivesPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return createWithLayout<LivesPopUp>(layout, parent);
    }
    bool initWithUI(engine::Node* layout, engine::Node* parent);
    // Every frame from the owner; ignored while not shown.
    void setData(int lives, const std::string& timer, bool full);
    int getShownLives() const { return lives_; }
    const std::string& getTimer() const { return timer_; }

private:
    int lives_ = 0;
    std::string timer_;
};
