#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class ActionManager;
class Node;
class Sprite;
}  // namespace engine

// The coffee maker's liquid: four beams (eight with the diagonals) shoot out from its cell, growing
// from nothing to their full length while they travel; all are gone when the left beam arrives. Its
// owner calls `update` every frame while the beams run.
class TileCoffeeAnimation : public engine::Ref {
public:
    static constexpr const char* kFrame = "coffeMaker_liquid.png";
    static constexpr float kMoveTime = 1.0f;
    static constexpr float kGrowth = 1400.0f;
    static constexpr float kMaxLength = 870.0f;
    static constexpr int kTravel = 1200;
    static constexpr float kBeamWidth = 128.0f;
    static constexpr int kBeamZ = 100;

    static TileCoffeeAnimation* create();
    ~TileCoffeeAnimation() override;

    // Beams at `position` on `layer`, straight only when `fourOnly`; their moves run on
    // `actionManager`. Beams still running from an earlier start go first.
    void startAnimation(engine::ActionManager* actionManager, engine::Node* layer,
                        const engine::Vec2& position, bool fourOnly);
    // Grows the beams while they run.
    void update(float dt);

    bool isRunning() const { return running_; }
    bool isFourOnly() const { return fourOnly_; }
    float getBeamLength() const { return beamLength_; }
    // The beams of the running animation, by turn: 0, 90, 180, 270, then 45, 135, 225, 315.
    std::vector<engine::Sprite*> getBeams() const;

private:
    TileCoffeeAnimation() = default;

    void removeBeams();
    void onBeamsArrived();

    float beamLength_ = 0.0f;
    bool running_ = false;
    bool fourOnly_ = true;
    std::vector<engine::RefPtr<engine::Sprite>> beams_;
    // Borrowed from the owner for the running animation.
    engine::Node* layer_ = nullptr;
    engine::RefPtr<engine::ActionManager> actionManager_;
};
