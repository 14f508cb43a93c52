#pragma once

#include "engine/armature/Armature.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine
class FoodTruck;

// After a roadblock was opened: its sign vanishes in a puff of stars over the dark backdrop, then the
// truck drives on to the current level's base. The player's input stays off from the start until the
// truck arrives; then the opened-roadblock count goes back to 0. It runs on the map's own clock.
class RoadblockWMAnimation : public engine::Ref {
public:
    static constexpr float kTime = 0.4f;
    static constexpr int kTruckOffsetX = 60;
    static constexpr int kTruckOffsetY = -10;
    static constexpr const char* kArmature = "_TR/_animations/worldMap_allAnims";
    static constexpr const char* kVanish = "roadBlock_vanish";

    // `actions` is the map's (it outlives the animation).
    explicit RoadblockWMAnimation(engine::ActionManager* actions) : actions_(actions) {}
    ~RoadblockWMAnimation() override;

    // `signPosition` is where the sign stands in the backdrop's parent; `destination` the truck's
    // base on the map.
    void play(engine::Node* sign, engine::Node* backdrop, const engine::Vec2& signPosition, FoodTruck* truck,
              const engine::Vec2& destination);
    void playAnim();
    void onAnimationEvent(engine::Armature* armature, engine::MovementEventType type,
                          const std::string& movement);
    void moveTruck();
    void onEndAll();

    bool isPlaying() const { return playing_; }
    engine::Armature* getArmature() const { return armature_.get(); }

private:
    engine::ActionManager* actions_;
    engine::RefPtr<engine::Node> sign_;
    engine::RefPtr<engine::Node> backdrop_;
    engine::RefPtr<FoodTruck> truck_;
    engine::RefPtr<engine::Armature> armature_;
    engine::Vec2 signPosition_;
    engine::Vec2 destination_;
    bool playing_ = false;
};
