#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/board/BehaviourTwoCombos.h"

namespace engine {
class EventCustom;
}  // namespace engine
class RainbowRayAnimation;

// An ice cream chained with a coffee maker (0x0FF), and maybe food: the food and the coffee maker
// fly into the ice cream, rays reach every tile of the chain's food on the board, and each of them
// becomes a new coffee maker at 0.7 s. Without a food nothing is reached. Chain reactions have no
// effect during this move.
class BehaviourRainbowCoffee : public BehaviourTwoCombos {
public:
    // The coffee maker's appear name when the level's combo list has no record of it.
    static constexpr const char* kDefaultAppearName = "coffe";
    static constexpr float kBasketDelay = 0.0f;
    static constexpr float kPlainBasketDelay = 0.4f;
    static constexpr float kDisappearDelay = 0.2f;
    static constexpr float kRayDelay = 0.3f;
    static constexpr float kChangeDelay = 0.7f;
    static constexpr float kWait = 1.2f;

    explicit BehaviourRainbowCoffee(const BoardContext& context);
    ~BehaviourRainbowCoffee() override;

    void processRemoveTiles() override;
    // Ignored: a reached combo stays.
    void executeChain(engine::Ref* sender, const std::string& name, const ChainTile& element) override {}
    void onPlayAnimationCombo(ComboTile* iceCream);
    void processRainbowCoffeeCombo(engine::EventCustom* event);
    // A new coffee maker shows up on its cell.
    void finishAnimation(ComboTile* combo);
    void onEndAnimationComboTarget(FoodTile* combo) override;
    int getFoodId() const { return foodId_; }
    const std::string& getAppearName() const { return appearName_; }

private:
    // A coffee maker in place of the tile in `key` (the basket holds it when its part is still there).
    void placeCoffeeMaker(int key, FoodTile* replaced);

    int foodId_ = -1;
    ChainCombo coffee_;
    ChainCombo iceCream_;
    engine::RefPtr<RainbowRayAnimation> rays_;
    std::string appearName_;
};
