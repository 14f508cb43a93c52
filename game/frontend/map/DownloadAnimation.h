#pragma once

#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine

// The banner of the top bar that tells a map download is under way: two titles that rise in and a
// wheel that turns for ever. It runs on the map scene's own clock.
class DownloadAnimation : public engine::Ref {
public:
    static constexpr float kTime = 0.4f;

    // Hides the banner and sets its titles. `actions` is the map scene's and the banner the top
    // bar's part (both outlive the animation).
    DownloadAnimation(engine::ActionManager* actions, engine::Node* banner);

    void playIdle();
    // Half a turn of the wheel, then again.
    void repeat();
    engine::Node* getBanner() const { return banner_; }

private:
    engine::ActionManager* actions_;
    engine::Node* banner_;
    // Widgets of the banner; null when the layout lacks them.
    engine::Node* title1_ = nullptr;
    engine::Node* title2_ = nullptr;
    engine::Node* wheel_ = nullptr;
};
