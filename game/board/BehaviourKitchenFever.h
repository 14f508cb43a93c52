#pragma once

#include "engine/base/Ref.h"
#include "game/board/BehaviourCombo.h"

class SubBehaviour;

// Fires every combo on the board at once, at the won level's end and in each kitchen-fever cycle.
// Each combo's blast pays for the tiles it clears, but no food is reported and no move is spent; a
// roll or coffee maker that a blast reaches is not set off (it fires with the next chain). No length
// combo is made and the dice do not roll; the falls, the refill and the unlock are the plain move's.
class BehaviourKitchenFever : public BehaviourCombo {
public:
    explicit BehaviourKitchenFever(const BoardContext& context);
    ~BehaviourKitchenFever() override;

    // The chain reactions are not answered.
    void onEvent(engine::EventCustom* event) override;
    void processRemoveTiles() override;
    void processChangeDices() override;

    // The blast of `element`'s combo of `comboId`: an ice cream's at the tiles of `foodId` (none for
    // -1), a coffee maker's or a roll's at once; null for another id.
    engine::RefPtr<SubBehaviour> getSubBehaviour(int comboId, int foodId, const ChainTile& element);
};
