#pragma once

#include "game/board/BehaviourMain.h"

// A chain that holds combos of one kind. For now every element leaves the board at once: plain
// tiles and opened obstacles are counted, the combos fire without their blasts. The counts go to
// the orders by "moveComboFunction"; the move spends no move. The rest (neighbours, dice, falls and
// refills, the unlock) is the plain move's.
class BehaviourCombo : public BehaviourMain {
public:
    explicit BehaviourCombo(const BoardContext& context);

    void processRemoveTiles() override;
    void processCreateCombos() override;
    void processSendEventMoveDone() override;

    // Dispatches "moveComboFunction" with a copy of the counts.
    void onSendToCustomer();

protected:
    // Takes a combo (or the combo a basket part holds) off the board.
    void removeCombo(const ChainTile& element);
};
