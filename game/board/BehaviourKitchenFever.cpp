/*
 * Swaps the removal step of a move for blasts: for each chain element it asks for the blast of its
 * combo, keeps it, and lengthens the delay the falls start from by the longest of them. The dice
 * step is emptied.
 */
#include "game/board/BehaviourKitchenFever.h"

#include <algorithm>

#include "game/board/FoodTile.h"
#include "game/board/SubBehaviour.h"
#include "game/board/UtilsBoard.h"

BehaviourKitchenFever::BehaviourKitchenFever(const BoardContext& context) : BehaviourCombo(context) {}

BehaviourKitchenFever::~BehaviourKitchenFever() = default;

void BehaviourKitchenFever::onEvent(engine::EventCustom* event) {
    BehaviourMain::onEvent(event);
}

void BehaviourKitchenFever::processChangeDices() {}

engine::RefPtr<SubBehaviour> BehaviourKitchenFever::getSubBehaviour(int comboId, int foodId,
                                                                    const ChainTile& element) {
    return blastFor(comboId, foodId, Chain{element});
}

void BehaviourKitchenFever::processRemoveTiles() {
    float longest = 0.0f;
    for (const ChainTile& element : chain_) {
        FoodTile* combo = UtilsBoard::getHelperComboTile(element.tile.get());
        engine::RefPtr<SubBehaviour> blast = getSubBehaviour(combo->getID(), -1, element);
        if (!blast) continue;
        longest = std::max(longest, blast->getDuration());
        keepBlast(blast);
    }
    // The blasts run side by side, so durations of 0.5 and 1.2 add 1.2, not 1.7; with no blast
    // nothing is added.
    accumulator_ += longest;
}
