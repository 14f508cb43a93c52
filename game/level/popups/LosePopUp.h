#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/level/popups/PopUpLayout.h"
#include "game/level/widgets/PostGameSocial.h"
#include "game/ui/PrivateClock.h"

class BackButton;
class RetryButton;
class ShowAnimation;

// The level-lost popup, on the pre-game screen's layout ("publish/preGame_popUp.json"): why the
// level was lost, the life it cost, retry and back to the map, and the social part. It slides in,
// and out again on "showPopUpAnimation". It has no backdrop.
class LosePopUp : public engine::Layer {
public:
    static constexpr float kTitleWidth = 545.0f;
    static constexpr float kReasonWidth = 565.0f;

    static LosePopUp* createWithUI(engine::Node* root);
    ~LosePopUp() override;
    bool initWithUI(engine::Node* root);

    // Nothing is added twice while it is shown.
    void show();
    // Slides out.
    void hide();
    void setEnabled(bool enabled);
    void update(float dt) override;
    void showLeaderBoard();

    bool isShown() const { return shown_; }
    engine::Node* getRoot() const { return layout_.getRoot(); }
    RetryButton* getRetryButton() const { return retry_.get(); }
    BackButton* getBackButton() const { return back_.get(); }
    PostGameSocial& getSocial() { return social_; }
    const PrivateClock& getClock() const { return clock_; }

private:
    LosePopUp();

    bool build();
    void showReason();
    void placeLifeLost();
    void onShowPopUpAnimation(engine::Ref* sender);

    // The reasons' texts, read when the popup is made.
    const std::string starsLine1_;
    const std::string starsLine2_;
    const std::string cutLine1_;
    const std::string cutLine2_;
    const std::string milkshakesLine1_;
    const std::string milkshakesLine2_;
    PopUpLayout layout_;
    PrivateClock clock_;
    engine::RefPtr<ShowAnimation> slide_;
    engine::RefPtr<RetryButton> retry_;
    engine::RefPtr<BackButton> back_;
    PostGameSocial social_;
    bool shown_ = false;
};
