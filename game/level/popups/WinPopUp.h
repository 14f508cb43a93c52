#pragma once

#include <memory>

#include "engine/base/Ref.h"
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
    PostGameStars* getStars() const { return stars_.get(); }
    PostGameDescription* getDescription() const { return description_.get(); }
    RetryButtonWin* getRetryButton() const { return retry_.get(); }
    PostGamePlayButton* getContinueButton() const { return continue_.get(); }
    PostGameSocial& getSocial() { return social_; }

private:
    WinPopUp() = default;

    bool build();

    PopUpLayout layout_;
    std::unique_ptr<PrivateClock> clock_;
    engine::RefPtr<RetryButtonWin> retry_;
    engine::RefPtr<PostGamePlayButton> continue_;
    engine::RefPtr<PostGameTitle> title_;
    engine::RefPtr<PostGameStars> stars_;
    engine::RefPtr<PostGameDescription> description_;
    PostGameSocial social_;
    bool shown_ = false;
};
