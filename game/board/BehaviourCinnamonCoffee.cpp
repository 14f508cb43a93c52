/*
 * Plays the move that joins the two combos in one blast. processRemoveTiles does the board work in
 * one call: it sends a combo flying to the chain's last cell, lists the cells on the lines through
 * it and clears them with delayed animations. The rest follows by callback: the arrival executes
 * the coffee maker, its activate event starts the beams, and its deactivate event finishes it.
 * coffee_, roll_ and flying_ carry the state between these steps, and a combo pointer is nulled
 * once it has been dealt with.
 */
#include "game/board/BehaviourCinnamonCoffee.h"

#include "engine/events/Event.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/SubBehaviour.h"
#include "game/board/SubBehaviourCinnamonRoll.h"
#include "game/board/SubBehaviourCoffee.h"
#include "game/board/TileCoffeeAnimation.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/content/ResourcePaths.h"
#include "game/data/GameManager.h"

BehaviourCinnamonCoffee::BehaviourCinnamonCoffee(const BoardContext& context)
    : BehaviourTwoCombos(context), beams_(TileCoffeeAnimation::create()) {}

BehaviourCinnamonCoffee::~BehaviourCinnamonCoffee() {
    // The callbacks hold a plain `this`, so they must go before the object does.
    comboListeners_.clear();
}

void BehaviourCinnamonCoffee::update(float dt) {
    BehaviourCombo::update(dt);
    if (beamsRunning_) beams_->update(dt);
}

bool BehaviourCinnamonCoffee::isPlayedOut() const {
    // Asks the beams themselves, because beamsRunning_ is already true from the start of the move,
    // before any beam is drawn.
    return BehaviourCombo::isPlayedOut() && !beams_->isRunning();
}

void BehaviourCinnamonCoffee::processRemoveTiles() {
    coffee_ = findCombo(board::kCoffeeMaker);
    roll_ = findCombo(board::kCinnamonRoll);
    FoodTile* last = tileAt(lastKey_);
    if (!coffee_ || !roll_ || !last) {
        BehaviourCombo::processRemoveTiles();
        return;
    }
    const engine::Vec2 centre = UtilsBoard::getHelperComboTile(last)->getSprite()->getPosition();

    comboListeners_.setDispatcher(coffee_.combo->getDispatcher());
    const auto& names = board::eventNames();
    for (const std::string* name : {&names.coffeeComboDeActivate, &names.coffeeComboActivate}) {
        comboListeners_.add(*name, [this](engine::EventCustom* event) { processCinnamonCoffeeCombo(event); });
    }
    beamsRunning_ = true;
    // Both combos are handled before the lines are listed, since a neighbour of the last cell lies
    // on one of those lines.
    takeOffBoard(coffee_, kBasketDelay);
    takeOffBoard(roll_, kBasketDelay);

    for (const ChainCombo* combo : {&coffee_, &roll_}) {
        FoodTile* tile = combo->element->tile.get();
        // The combo on the last cell is already where the other one is heading, so it does not
        // fly.
        if (tile == last || !combo->combo) continue;
        flying_ = combo->combo;
        remove_->startRemoveComboAnimationTarget(flying_, centre.x, centre.y, 0.0f, map_, ctx_.actionManager);
        payForTile(tile, kClearDelay);
    }

    const int row = board::rowOf(lastKey_);
    const int column = board::columnOf(lastKey_);
    for (int i = 0; i < board::kColumns; ++i) {
        if (i != column) addToBufferChain(row, i);
    }
    for (int i = 0; i < board::kRows; ++i) {
        if (i != row) addToBufferChain(i, column);
    }
    // Starting at 1 leaves out the centre, so no cell is listed twice. Steps past the edge are
    // refused by addToBufferChain: from row 2, column 3, i = 3 gives row -1 for both downward
    // diagonals.
    for (int i = 1; i <= board::kRows; ++i) {
        addToBufferChain(row + i, column + i);
        addToBufferChain(row - i, column - i);
        addToBufferChain(row - i, column + i);
        addToBufferChain(row + i, column - i);
    }

    for (int key : buffer_) {
        FoodTile* tile = tileAt(key);
        if (!tile || tile->getObstacle() == board::kEmptyCell || tile->getObstacle() == board::kVoidCell)
            continue;
        const int id = tile->getID();
        // An unspent basket part is hit and not erased here. Any other tile must first be accepted
        // by removeTileWithIndex; a refused one is neither counted, paid for nor animated.
        if (UtilsBoard::isBasketTile(tile) && !tile->isSpent()) {
            counter_.addCounter(id, 1);
            hitBasketPart(tile, key, kClearDelay);
        } else {
            if (!removeTileWithIndex(key, kClearDelay, fromCombo)) continue;
            counter_.addCounter(id, 1);
            map_->erase(key);
        }
        payForTile(tile, kClearDelay);
        remove_->startRemoveTileAnimation(tile, kClearDelay, map_, ctx_.actionManager);
    }

    boardcontent::playEffect(ResourcePaths[res::COMBO_COFFEE]);
    onSendToCustomer();
    accumulator_ += kClearDelay;
}

int BehaviourCinnamonCoffee::addToBufferChain(int row, int column) {
    if (!board::isOnBoard(row, column)) return -1;
    const int key = board::keyOf(row, column);
    FoodTile* tile = tileAt(key);
    // setOff must come before the combo test: that test would turn a roll or coffee maker away
    // before it could fire. Listing a cell can therefore change the board.
    if (!tile || SubBehaviour::setOff(key, tile)) return -1;
    if (UtilsBoard::getHelperComboTile(tile)->isCombo() || tile->getID() == board::kChocolate) return -1;
    buffer_.push_back(key);
    return key;
}

void BehaviourCinnamonCoffee::onEndAnimationComboTarget(FoodTile* combo) {
    // Only the awaited arrival counts, and nulling flying_ makes a repeated call harmless. The
    // roll is finished here whichever of the two flew.
    if (!combo || combo != flying_) return;
    flying_ = nullptr;
    finishCombo(roll_.combo);
    roll_.combo = nullptr;
    if (!coffee_.combo) return;
    if (!coffee_.combo->getTile()) {
        // Nothing to play: no beams, and the coffee maker leaves at once.
        comboListeners_.clear();
        beamsRunning_ = false;
        finishCombo(coffee_.combo);
        coffee_.combo = nullptr;
        return;
    }
    coffee_.combo->execute();
}

void BehaviourCinnamonCoffee::processCinnamonCoffeeCombo(engine::EventCustom* event) {
    const auto& names = board::eventNames();
    if (!coffee_.combo) return;
    if (event->getEventName() == names.coffeeComboActivate) {
        activated_ = true;
        beams_->startAnimation(ctx_.actionManager, ctx_.tilesLayer, coffee_.combo->getSprite()->getPosition(),
                               false);
    } else if (event->getEventName() == names.coffeeComboDeActivate && activated_) {
        finishCombo(coffee_.combo);
        coffee_.combo = nullptr;
        beamsRunning_ = false;
        comboListeners_.clear();
    }
}
