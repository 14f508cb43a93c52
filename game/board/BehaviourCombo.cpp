#include "game/board/BehaviourCombo.h"

#include <map>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/ObstacleTile.h"
#include "game/board/TileRegistry.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/UtilsBoard.h"

BehaviourCombo::BehaviourCombo(const BoardContext& context) : BehaviourMain(context) {}

void BehaviourCombo::processCreateCombos() {}

void BehaviourCombo::processSendEventMoveDone() {}

void BehaviourCombo::onSendToCustomer() {
    std::map<int, int> counts = counter_.getCounters();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        board::eventNames().moveComboFunction, &counts);
}

void BehaviourCombo::removeCombo(const ChainTile& element) {
    FoodTile* tile = element.tile.get();
    const int key = element.key();
    if (UtilsBoard::isBasketTile(tile)) {
        auto* part = static_cast<ObstacleTile*>(tile);
        ComboTile* combo = part->getBasketCombo();
        if (!combo) return;
        // The basket's reference goes with the combo to its removal; the board drops it at the end.
        combo->retain();
        ctx_.tiles->own(combo);
        part->setBasketCombo(nullptr);
        remove_->startRemoveTileAnimation(combo, 0.0f, map_, ctx_.actionManager);
        if (removeTileWithIndex(key, fromCombo)) map_->erase(key);
        return;
    }
    if (tileAt(key) != tile) return;
    remove_->startRemoveTileAnimation(tile, 0.0f, map_, ctx_.actionManager);
    map_->erase(key);
}

void BehaviourCombo::processRemoveTiles() {
    std::vector<int> plain;
    for (const ChainTile& element : chain_) {
        if (element.tile->isCombo()) {
            removeCombo(element);
        } else {
            plain.push_back(element.key());
        }
    }
    for (const auto& [column, rows] : getMapBidimentional(plain)) {
        for (const auto& [row, key] : rows) {
            FoodTile* tile = tileAt(key);
            if (!tile) continue;
            const int id = tile->getID();
            const bool box = tile->getObstacle() == board::kFoodBox;
            if (box) {
                // A box joins only an ice cream, which takes it whole.
                counter_.addCounter(id, 1);
                remove_->startRemoveTileAnimation(key, 0.0f, map_, ctx_.actionManager);
                map_->erase(key);
                continue;
            }
            if (!removeTileWithIndex(key, fromCombo)) continue;
            counter_.addCounter(id, 1);
            const engine::Vec2 position = tile->getSprite()->getPosition();
            if (!tile->isRotten()) {
                showMoneyFx(true, 0.0f, position.x - board::kHalfCellWidth,
                            position.y - board::kHalfCellHeight);
            }
            remove_->startRemoveTileAnimation(key, 0.0f, map_, ctx_.actionManager);
            map_->erase(key);
        }
    }
    onSendToCustomer();
}
