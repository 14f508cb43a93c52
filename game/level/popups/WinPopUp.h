#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "game/level/popups/PopUpLayout.h"
#include "game/level/widgets/PostGameSocial.h"

class PostGameDescription;
class PostGamePlayButton;
class PostGameStars;
class PostGameTitle;
class PrivateClock;
class RetryButtonWin;

// The level-won popup, on the pre-game screen's layout ("publish/preGame_popUp.json"): the title,
// the stars won, the money earned, retry and continue, and the social part. Showing it records the
// result (`GameManager::saveDataEndGame`); it shows once per level.
class WinPopUp : public engine::Layer {
public:
    static WinPopUp* createWithUI(engine::Node* root);
    ~WinPopUp() override;
    bool initWithUI(engine::Node* root);

    void show();
    void setEnabled(bool enabled);
    void update(float dt) override;
    void showLeaderBoard();
    // The end-of-level save (the popup's `show` makes it).
    void saveScore();

    bool isShown() const { return shown_; }
    engine::Node* getRoot() const { return layout_.getRoot(); }
    PostGameStars* getStars() const { return stars_; }
    PostGameDescription* getDescription() const { return description_; }
    RetryButtonWin* getRetryButton() const { return retry_; }
    PostGamePlayButton* getContinueButton() const { return continue_; }
    PostGameSocial& getSocial() { return social_; }

private:
    WinPopUp() = default;

    bool build();

    PopUpLayout layout_;
    std::unique_ptr<PrivateClock> clock_;
    RetryButtonWin* retry_ = nullptr;
    PostGamePlayButton* continue_ = nullptr;
    PostGameTitle* title_ = nullptr;
    PostGameStars* stars_ = nullptr;
    PostGameDescription* description_ = nullptr;
    PostGameSocial social_;
    bool shown_ = false;
};
