#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/board/SubBehaviour.h"

namespace engine {
class EventCustom;
}  // namespace engine
class TileCoffeeAnimation;

// A coffee maker's blast: after its delay the coffee maker breaks and shoots four beams; its row and
// column are cleared 0.8 s after the delay. A roll or coffee maker in their way is set off instead,
// other combos and chocolate stay.
class SubBehaviourCoffee : public SubBehaviour {
public:
    static constexpr float kClearDelay = 0.8f;

    // Fires the chain's first coffee maker after `delay` seconds; `owner` keeps the blast.
    static engine::RefPtr<SubBehaviourCoffee> create(BehaviourMain* owner, const Chain& chain, float delay);
    ~SubBehaviourCoffee() override;

    // The blast's clock, then the beams while they run.
    void update(float dt) override;
    // Lists the cell (`row`, `column`) for clearing and answers its key; -1 for a cell off the board
    // or without a tile, a combo (a roll or coffee maker there is set off) or chocolate.
    int addToBufferChain(int row, int column);
    void onPlayAnimationCombo(ComboTile* coffee);
    // The coffee maker's "coffeeComboActivate" starts the beams; its "coffeeComboDeActivate" ends it.
    void processCoffeeCombo(engine::EventCustom* event);

    bool areBeamsRunning() const { return beamsRunning_; }
    bool isActivated() const { return activated_; }
    TileCoffeeAnimation* getBeamAnimation() const { return beams_.get(); }
    const std::vector<int>& getBuffer() const { return buffer_; }

private:
    explicit SubBehaviourCoffee(BehaviourMain* owner);
    void start(const Chain& chain, float delay);

    bool beamsRunning_ = false;
    bool activated_ = false;
    std::vector<int> buffer_;
    engine::RefPtr<TileCoffeeAnimation> beams_;
};
