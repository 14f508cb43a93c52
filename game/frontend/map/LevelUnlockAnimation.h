#pragma once

#include <array>
#include <functional>

#include "engine/armature/Armature.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
}  // namespace engine
class FoodTruck;
class MapBase;

// After a won level: the won level's base lights up with its stars while the truck drives to the
// next base (which comes alive with the unlock effect), to the roadblock before it, or to the
// coming-soon sign. It runs on the map's own clock and ends with the owner's callback: 2.2 s after
// `play`, 1.6 s after the other two forms.
class LevelUnlockAnimation : public engine::Ref {
public:
    static constexpr float kTime = 0.4f;
    static constexpr int kTruckOffsetX = 60;
    static constexpr int kTruckOffsetY = -10;
    static constexpr float kArmatureLift = 66.0f;
    static constexpr const char* kArmature = "_TR/_animations/worldMap_allAnims";

    LevelUnlockAnimation(MapBase* oldBase, MapBase* newBase, FoodTruck* truck);
    ~LevelUnlockAnimation() override;

    // To the next base. `actions` is the map's (it outlives the animation).
    void play(engine::ActionManager* actions, const std::function<void()>& callback);
    // To the roadblock's sign or the coming-soon sign.
    void playRoadblock(engine::ActionManager* actions, const std::function<void()>& callback,
                       engine::Node* sign);
    void playComingSoon(engine::ActionManager* actions, const std::function<void()>& callback,
                        engine::Node* sign);

    void moveSecondBase();
    void moveTruck();
    void moveFirstBase();
    void playStars();
    void playStar(engine::Node* star, float delay, bool withSound);
    void onEndAll();

    // Where the truck stops.
    engine::Vec2 getEndPoint() const;
    bool isPlaying() const { return playing_; }
    int getLoopSound() const { return loopSound_; }

private:
    enum class Form { PLAIN, ROADBLOCK, COMING_SOON };

    void start(Form form, engine::ActionManager* actions, const std::function<void()>& callback,
               engine::Node* sign);
    void prepareOldBase();
    void run(engine::Action* action, engine::Node* target) const;
    void stopLoopSound();

    engine::RefPtr<MapBase> oldBase_;
    engine::RefPtr<MapBase> newBase_;
    engine::RefPtr<FoodTruck> truck_;
    engine::RefPtr<engine::Node> sign_;
    engine::RefPtr<engine::Armature> armature_;
    // The old base's stars as they were before the win's preparation.
    std::array<engine::RefPtr<engine::Node>, 3> stars_;
    int starCount_ = 0;
    // Borrowed: the map's action manager.
    engine::ActionManager* actions_ = nullptr;
    std::function<void()> callback_;
    Form form_ = Form::PLAIN;
    int loopSound_ = -1;
    bool playing_ = false;
};
