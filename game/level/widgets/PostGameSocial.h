#pragma once

#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Node;
}  // namespace engine
class LeaderBoard;
class PostGameFBButton;
class PrivateClock;

// The social part of the end popups (panel 10107): the connect button and the friends' ranking
// strip. Logged in, the strip shows once the friends are known; otherwise the button shows. A login
// made from the popup hides the button and shows the strip 2 s after the friends arrive.
class PostGameSocial {
public:
    static constexpr float kStripDelay = 2.0f;

    PostGameSocial();
    ~PostGameSocial();
    PostGameSocial(const PostGameSocial&) = delete;
    PostGameSocial& operator=(const PostGameSocial&) = delete;

    // False when the panel lacks its parts.
    bool init(engine::Node* panel);
    // Refreshes the strip, chooses button or strip, and listens for a login on `root` (the popup's
    // layout), waiting on `clock`.
    void start(engine::Node* root, PrivateClock* clock);
    // Reloads the strip and shows it.
    void showLeaderBoard();
    void update(float dt);

    PostGameFBButton* getButton() const { return button_.get(); }
    LeaderBoard* getLeaderBoard() const { return strip_.get(); }

private:
    void onConnection();

    engine::RefPtr<PostGameFBButton> button_;
    engine::RefPtr<LeaderBoard> strip_;
    // Borrowed from the popup that owns this part: its layout root and its clock.
    engine::Node* root_ = nullptr;
    PrivateClock* clock_ = nullptr;
    gameUtils::CustomListeners connected_;
    gameUtils::CustomListeners friends_;
};
