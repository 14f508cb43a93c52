#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/board/BehaviourTwoCombos.h"

namespace engine {
class EventCustom;
}  // namespace engine
class RainbowRayAnimation;

// A cinnamon roll chained with an ice cream (0xFF0), and maybe food: the food flies into the ice
// cream, the roll after it; rays reach every tile of the chain's food on the board, which clear at
// 0.9 s, and the eight cells around each of them clear at 1.2 s. A roll or coffee maker among those
// fires as a blast of its own.
class BehaviourCinnamonIceCream : public BehaviourTwoCombos {
public:
    static constexpr const char* kTargetEffect = "iceCream_exploHuge";
    static constexpr const char* kDisappearMovement = "iceCream_disappear";
    static constexpr const char* kNeighbourEffect = "tilesVanish_vfx";
    static constexpr float kBasketDelay = 0.6f;
    static constexpr float kDisappearDelay = 0.3f;
    static constexpr float kRayDelay = 0.5f;
    static constexpr float kTargetDelay = 0.9f;
    static constexpr float kNeighbourDelay = 1.2f;
    static constexpr float kNeighbourBasketDelay = 1.5f;
    static constexpr float kWait = 1.7f;
    static constexpr int kTargetEffectZ = 4000;

    explicit BehaviourCinnamonIceCream(const BoardContext& context);
    ~BehaviourCinnamonIceCream() override;

    void processRemoveTiles() override;
    // Whether the neighbour `key` of a cleared tile in `column` is cleared too (once, whatever its
    // number of cleared neighbours); a roll or coffee maker there is set off and answers false.
    bool validateRelativeFoodIndex(int key, int column, const std::set<int>& accepted);
    void onPlayAnimationCombo(ComboTile* iceCream);
    void onAnimationComplete(engine::EventCustom* event);
    void onCreatePartciles(const engine::Vec2& position);
    void onEndAnimationComboTarget(FoodTile* combo) override;
    int getFoodId() const { return foodId_; }

private:
    int foodId_ = -1;
    ChainCombo iceCream_;
    ChainCombo roll_;
    engine::RefPtr<RainbowRayAnimation> rays_;
};
