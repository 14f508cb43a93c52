#pragma once

#include "engine/base/Ref.h"
#include "game/board/SubBehaviour.h"

namespace engine {
class EventCustom;
}  // namespace engine
class RainbowRayAnimation;

// An ice cream's blast: the ice cream disappears while rays reach every tile of one food on the
// board, which are cleared 0.7 s after the move starts. Packed food of that food is unpacked, food
// boxes open; neither is counted. Without a food there is nothing to reach.
class SubBehaviourIceCream : public SubBehaviour {
public:
    static constexpr const char* kDisappearName = "iceCream";
    static constexpr const char* kTileEffect = "iceCream_explo";
    static constexpr float kDisappearDelay = 0.3f;
    static constexpr float kRayDelay = 0.5f;
    static constexpr float kClearDelay = 0.7f;
    static constexpr float kDuration = 0.8f;

    // Fires the chain's first ice cream at the tiles of `foodId`; `owner` keeps the blast.
    static engine::RefPtr<SubBehaviourIceCream> create(BehaviourMain* owner, const Chain& chain, int foodId);

    void onPlayAnimationCombo(ComboTile* iceCream);
    void onAnimationComboComplete(engine::EventCustom* event);
    int getFoodId() const { return foodId_; }

private:
    explicit SubBehaviourIceCream(BehaviourMain* owner);
    void start(const Chain& chain, int foodId);

    int foodId_ = -1;
    engine::RefPtr<RainbowRayAnimation> rays_;
};
