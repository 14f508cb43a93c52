#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BehaviourTwoCombos.h"

namespace engine {
class EventCustom;
}  // namespace engine
class TileCoffeeAnimation;

// A cinnamon roll chained with a coffee maker (0xF0F): the first combo flies onto the chain's last
// cell, and the coffee maker breaks there with eight beams, clearing the cell's row, column and both
// diagonals 0.8 s after the move starts. A roll or coffee maker in their way fires as a blast of its
// own; other combos and chocolate stay.
class BehaviourCinnamonCoffee : public BehaviourTwoCombos {
public:
    static constexpr float kClearDelay = 0.8f;
    static constexpr float kBasketDelay = 0.3f;

    explicit BehaviourCinnamonCoffee(const BoardContext& context);
    ~BehaviourCinnamonCoffee() override;

    // The blasts', the plain move's, then the beams while they run.
    void update(float dt) override;
    void processRemoveTiles() override;
    bool isPlayedOut() const override;
    // Lists the cell (`row`, `column`) for clearing and answers its key; -1 for a cell off the board
    // or without a tile, a combo (a roll or coffee maker there is set off) or chocolate.
    int addToBufferChain(int row, int column);
    void processCinnamonCoffeeCombo(engine::EventCustom* event);
    void onEndAnimationComboTarget(FoodTile* combo) override;

    bool areBeamsRunning() const { return beamsRunning_; }
    TileCoffeeAnimation* getBeamAnimation() const { return beams_.get(); }
    const std::vector<int>& getBuffer() const { return buffer_; }

private:
    bool beamsRunning_ = false;
    bool activated_ = false;
    std::vector<int> buffer_;
    ChainCombo coffee_;
    ChainCombo roll_;
    // The combo that flies onto the other one (null once it has arrived).
    ComboTile* flying_ = nullptr;
    engine::RefPtr<TileCoffeeAnimation> beams_;
};
