#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/level/popups/PopUpLayout.h"
#include "game/ui/PrivateClock.h"

class BackButton;
class ExtraButton;
class ShowAnimation;

// The offer of extra moves when a level runs out of moves with customers still to serve
// ("publish/outOfMoves_popUp.json"). It slides in; buying moves or ending the match slides it out.
// Moves are granted only while it waits for them (`acceptExtraMoves`), once per showing.
class OutOfMovesPopUp : public engine::Layer {
public:
    static constexpr int kExtraTag = 10004;
    static constexpr int kBackTag = 10003;
    static constexpr int kTitleTag = 10086;
    static constexpr float kTitleWidth = 550.0f;

    static OutOfMovesPopUp* createWithUI(engine::Node* root);
    ~OutOfMovesPopUp() override;
    bool initWithUI(engine::Node* root);

    // Nothing is added twice while it is shown.
    void show();
    // Slides out; "endPopUpAnimation" then ends it (`hideFinish`).
    void hide();
    void hideFinish();
    void setEnabled(bool enabled);
    void update(float dt) override;

    // The level scene's "addMoreMoves": true when the popup was waiting for moves, which it then
    // stops doing and slides out; the scene adds the moves only then.
    bool acceptExtraMoves();
    bool isWaitingForMoves() const { return waiting_; }

    bool isShown() const { return shown_; }
    engine::Node* getRoot() const { return layout_.getRoot(); }
    ExtraButton* getExtraButton() const { return extra_.get(); }
    BackButton* getBackButton() const { return back_.get(); }
    const PrivateClock& getClock() const { return clock_; }

private:
    OutOfMovesPopUp() = default;

    void onShowPopUpAnimation(engine::Ref* sender);
    void onEndPopUpAnimation(engine::Ref* sender);

    PopUpLayout layout_;
    PrivateClock clock_;
    engine::RefPtr<ShowAnimation> slide_;
    engine::RefPtr<ExtraButton> extra_;
    engine::RefPtr<BackButton> back_;
    bool shown_ = false;
    bool waiting_ = false;
    bool movesGranted_ = false;
};
