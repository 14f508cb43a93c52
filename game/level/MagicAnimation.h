#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Action;
class ActionManager;
class Armature;
class Node;
class Sprite;
}  // namespace engine
namespace engine::ui {
class LoadingBar;
class Widget;
}  // namespace engine::ui
class OverlayScreen;

// The magic food's effects, on the booster bar's clock: the charge (the bar fills towards the new
// charge in steps of 0.04 s while the food icon squashes and the holder flashes; a full bar dispatches
// "executeMagicFoodFunction") and the award (a ray from the icon to the booster won, which jumps;
// then "doneMagicFoodFunction" with the booster's id).
class MagicAnimation : public engine::Ref {
public:
    static constexpr float kBase = 0.3f;
    static constexpr float kBarStep = 0.04f;
    static constexpr const char* kArmature = "_TR/_anims/boosters_vfx";
    static constexpr const char* kShine = "mf_shine.png";
    static constexpr const char* kStars = "fx/starsVfx.plist";
    static constexpr const char* kSound = "audio/level_unlocked.mp3";

    // Borrowed: the bar's action manager and the parts of its holder (the bar holds them).
    static MagicAnimation* create(engine::ActionManager* actions, engine::Node* holder, engine::Node* icon,
                                  engine::Node* flash1, engine::Node* flash2, engine::ui::LoadingBar* bar);
    ~MagicAnimation() override;

    void startAnimation(int total, int current);
    // The award of `boosterId`: the ray flies by `offset` to the booster's button.
    void startAnimationDone(int boosterId, engine::Node* counter, engine::Node* button,
                            OverlayScreen* overlay, const engine::Vec2& offset);

    engine::Armature* getArmature() const { return armature_.get(); }

private:
    MagicAnimation() = default;

    void run(engine::Node* target, engine::Action* action) const;
    void squash(float x, float y);
    void onMoveBar(float step, float target);
    void onEndAnimation();
    void onEndAnimationDone();
    void onMidAnimation();
    void onEndCaleMiddle();
    void onEndAnimationRay();
    void onEndAnimationDoneRay();
    void stars(const engine::Vec2& at, float scale);

    // Borrowed from the booster bar.
    engine::ActionManager* actions_ = nullptr;
    engine::Node* holder_ = nullptr;
    engine::Node* icon_ = nullptr;
    engine::Node* flash1_ = nullptr;
    engine::Node* flash2_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    OverlayScreen* overlay_ = nullptr;
    engine::Node* counter_ = nullptr;
    engine::Node* button_ = nullptr;
    engine::RefPtr<engine::Armature> armature_;
    engine::RefPtr<engine::Sprite> shine_;
    engine::Vec2 offset_;
    int boosterId_ = 0;
};
