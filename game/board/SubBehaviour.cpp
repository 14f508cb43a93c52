/*
 * Carries what the kinds of blast share: the combo being fired, its key and position, and a
 * private clock. A kind first calls findCombo, which fills these in, then removeComboKey, which
 * relies on them. finishCombo later only marks the combo, and update releases it. Cells are
 * cleared through the owner and the borrowed map, so both must stay valid while the blast works.
 */
#include "game/board/SubBehaviour.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/board/Algorithms.h"
#include "game/board/BehaviourMain.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodTile.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/data/GameManager.h"

SubBehaviour::SubBehaviour(BehaviourMain* owner)
    : owner_(owner),
      map_(owner->getContext().map),
      tilesLayer_(owner->getContext().tilesLayer),
      effectsLayer_(owner->getContext().effectsLayer),
      remove_(TileRemoveAnimation::create()) {
    init(nullptr);
}

// The listeners go before the actions, so no combo event reaches a blast being destroyed. Pending
// callbacks hold a bare `this`, so they must go too.
SubBehaviour::~SubBehaviour() {
    comboListeners_.clear();
    // The visuals still waiting hold tiles; they go now.
    if (getActionManager()) getActionManager()->removeAllActions();
}

void SubBehaviour::update(float dt) {
    // A callback run by the clock may drop the last outside reference; this one keeps the members
    // valid to the end of the method.
    engine::RefPtr<SubBehaviour> keep(this);
    FObject::update(dt);
    if (combo_ && combo_->isFinished()) combo_.reset();
}

bool SubBehaviour::isPlayedOut() const {
    return !combo_ && getActionManager()->getNumberOfRunningActions() == 0;
}

void SubBehaviour::showMoneyFx(bool addMoney, float delay, float x, float y) {
    owner_->showMoneyFx(addMoney, delay, x, y);
}

ColumnGroups SubBehaviour::getMapBidimentional(const std::vector<int>& keys) {
    return Algorithms::getMapBidimentional(keys);
}

void SubBehaviour::fireChainReaction(const std::string& name, int key, FoodTile* tile) {
    ChainTile element{board::rowOf(key), board::columnOf(key), tile};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &element);
}

bool SubBehaviour::setOff(int key, FoodTile* tile) {
    if (!tile || tile->isSpent()) return false;
    FoodTile* combo = UtilsBoard::getHelperComboTile(tile);
    if (!combo->isCombo()) return false;
    const auto& names = managers::GameManager::getInstance()->names;
    switch (combo->getID()) {
        case board::kCinnamonRoll:
            fireChainReaction(names.cinnamonComboRun, key, tile);
            return true;
        case board::kCoffeeMaker:
            fireChainReaction(names.coffeeComboRun, key, tile);
            return true;
        // An ice cream ends up here and is not set off, so callers must test for a combo
        // themselves before clearing the cell.
        default:
            return false;
    }
}

FoodTile* SubBehaviour::tileAt(int key) const {
    auto it = map_->find(key);
    return it == map_->end() ? nullptr : it->second;
}

FoodCounter& SubBehaviour::counter() {
    return owner_->getFoodCounter();
}

bool SubBehaviour::findCombo(const Chain& chain, int comboId) {
    for (const ChainTile& element : chain) {
        FoodTile* tile = element.tile.get();
        FoodTile* combo = UtilsBoard::getHelperComboTile(tile);
        if (!combo->isCombo() || combo->getID() != comboId) continue;
        combo_ = owner_->takeCombo(tile);
        // The owner had nothing to hand over for this tile, so the search goes on with the next
        // element.
        if (!combo_) continue;
        comboKey_ = element.key();
        comboPosition_ = combo_->getSprite()->getPosition();
        comboListeners_.setDispatcher(combo_->getDispatcher());
        return true;
    }
    return false;
}

void SubBehaviour::removeComboKey() {
    if (comboKey_ < 0) return;
    // A false answer means the tile stays on the board, so its map entry must stay too.
    if (owner_->removeTileWithIndex(comboKey_, owner_->fromCombo)) map_->erase(comboKey_);
}

void SubBehaviour::finishCombo() {
    comboListeners_.clear();
    if (!combo_) return;
    combo_->getSprite()->removeFromParent();
    // The combo is not reset here: this can run inside an event from its own dispatcher, and
    // dropping the last reference could destroy it in the middle of the dispatch.
    combo_->setFinished(true);
}
