#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Armature;
class Node;
}  // namespace engine
class OverlayScreen;

// The booster banner: the booster's clip with a two-line text panel that slides in, holds and fades.
// It holds the level paused while it plays: "totalPauseGame" when it starts, and at its end
// "totalUnPauseGame"; then it clears itself away and calls the owner back (which then applies the
// booster). Runs on the director's action manager.
class BoosterAnimation : public engine::Ref {
public:
    static constexpr float kBase = 0.4f;
    static constexpr const char* kArmature = "_TR/_anims/boosters_vfx";
    static constexpr const char* kPanel = "publish/boosterTexts_1.json";
    static constexpr int kLine1Tag = 5;
    static constexpr int kLine2Tag = 9;

    static BoosterAnimation* create();
    ~BoosterAnimation() override;

    // `clip` is the armature's movement for the booster; the banner is drawn in `container`. False,
    // with nothing started, while a banner is up.
    bool play(const std::string& line1, const std::string& line2, const std::string& clip,
              engine::Node* container, std::function<void()> callback);

    engine::Armature* getArmature() const { return armature_.get(); }
    bool isPlaying() const { return panel_ != nullptr; }

private:
    BoosterAnimation();

    void finish(std::function<void()> callback);

    engine::RefPtr<engine::Armature> armature_;
    // Where the banner shows (the caller's node).
    engine::Node* container_ = nullptr;
    engine::RefPtr<engine::Node> panel_;
    engine::RefPtr<OverlayScreen> overlay_;
};
