#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/board/BehaviourCombo.h"
#include "game/events/CustomListeners.h"

namespace engine {
class EventCustom;
}  // namespace engine
class ComboTile;
class FoodTile;

// What the three moves of a chain with two combos of different kinds share: the chain split into
// its combos and its plain elements, the combos taken off the board into the child list (released
// once they have finished), the end of a combo's flight ("onEndAnimationComboTarget") and the
// counts sent at once. No length combo, no move spent.
class BehaviourTwoCombos : public BehaviourCombo {
public:
    explicit BehaviourTwoCombos(const BoardContext& context);
    ~BehaviourTwoCombos() override;

    // A combo this behaviour sent flying has arrived.
    virtual void onEndAnimationComboTarget(FoodTile* combo) {}
    // A reached roll or coffee maker fires after 0.8 s; the fall does not wait for it.
    void executeChain(engine::Ref* sender, const std::string& name, const ChainTile& element) override;

    // A roll or coffee maker a two-combo move reaches fires this long after the move starts.
    static constexpr float kChainedDelay = 0.8f;
    static constexpr const char* kIceCreamDisappearName = "iceCream";

protected:
    // One of the chain's combos: its chain element (the combo, or the basket part holding it) and
    // the combo proper (one of the children once taken off the board).
    struct ChainCombo {
        const ChainTile* element = nullptr;
        ComboTile* combo = nullptr;
        explicit operator bool() const { return element != nullptr; }
    };

    // The chain's combos of `comboId`, and its plain elements in chain order.
    ChainCombo findCombo(int comboId) const;
    std::vector<const ChainTile*> plainElements() const;
    // Off the board: a basket part becomes spent and unselectable and is hit after `basketDelay`;
    // another chain tile's key is erased. The combo joins the children.
    void takeOffBoard(ChainCombo& combo, float basketDelay);
    // A basket part in the chain is hit after `delay` (its food was counted by the caller).
    void hitBasketPart(FoodTile* part, int key, float delay);
    // The combo has done: its sprite leaves the tiles layer and it is let go at the next update.
    static void finishCombo(ComboTile* combo);
    // The ice cream plays its disappearance and `onComplete` hears its combo's animation ends; with
    // nothing to play it is done at once.
    void disappearIceCream(ChainCombo& iceCream, const std::function<void(engine::EventCustom*)>& onComplete);

    // On the dispatcher of the combo whose animation it waits for; they go with the behaviour.
    gameUtils::CustomListeners comboListeners_;
};
