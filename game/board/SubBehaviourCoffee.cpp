/*
 * Clears a cross of cells around one coffee maker and lets the coffee maker's own events drive the
 * beams. start lists the cells in buffer_, then clears them in the map straight away, with the
 * removal visuals timed for later. The beams follow separately: the coffee maker's activation
 * starts them, update advances them, and its deactivation ends them and the combo.
 */
#include "game/board/SubBehaviourCoffee.h"

#include "engine/events/Event.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodCounter.h"
#include "game/board/FoodTile.h"
#include "game/board/TileCoffeeAnimation.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/content/ResourcePaths.h"

SubBehaviourCoffee::SubBehaviourCoffee(BehaviourMain* owner) : SubBehaviour(owner) {}

engine::RefPtr<SubBehaviourCoffee> SubBehaviourCoffee::create(BehaviourMain* owner, const Chain& chain,
                                                              float delay) {
    auto* made = new SubBehaviourCoffee(owner);
    engine::RefPtr<SubBehaviourCoffee> blast(made);
    made->release();  // the pointer holds its own reference
    blast->start(chain, delay);
    return blast;
}

// The base destructor empties the clock too, but only after this class's own members, the animator
// among them, are destroyed.
SubBehaviourCoffee::~SubBehaviourCoffee() {
    // The beams' moves run on this blast's clock and hold the beam animator.
    if (getActionManager()) getActionManager()->removeAllActions();
}

void SubBehaviourCoffee::start(const Chain& chain, float delay) {
    using namespace engine;
    const float d = delay + kClearDelay;
    if (!findCombo(chain, board::kCoffeeMaker)) return;
    ComboTile* coffee = combo_.get();
    if (delay > 0.0f) {
        getActionManager()->addAction(
            Sequence::create(DelayTime::create(delay),
                             CallFunc::create([this, coffee]() { onPlayAnimationCombo(coffee); }), nullptr),
            tilesLayer_, false);
    } else {
        onPlayAnimationCombo(coffee);
    }

    beams_ = TileCoffeeAnimation::create();
    // Its own key goes before the scan, so a coffee maker it sets off never sets it off again.
    removeComboKey();
    beamsRunning_ = true;

    const int row = board::rowOf(comboKey_);
    const int column = board::columnOf(comboKey_);
    // Both loops skip the coffee maker's cell, so with it at row 2, column 3 the cell (2, 3) is
    // not listed and the other cells of the cross are tried once each.
    for (int c = 0; c < board::kColumns; ++c) {
        if (c != column) addToBufferChain(row, c);
    }
    for (int r = 0; r < board::kRows; ++r) {
        if (r != row) addToBufferChain(r, column);
    }
    for (const auto& [bufferColumn, rows] : getMapBidimentional(buffer_)) {
        for (const auto& [bufferRow, key] : rows) {
            // A blast set off from here may have taken it.
            FoodTile* tile = tileAt(key);
            if (!tile) continue;
            const int id = tile->getID();
            if (!owner_->removeTileWithIndex(key, d, owner_->fromCombo)) continue;
            counter().addCounter(id, 1);
            remove_->startRemoveTileAnimation(key, d, map_, getActionManager());
            owner_->payForTile(tile, d);
            map_->erase(key);
        }
    }
    boardcontent::playEffect(ResourcePaths[res::COMBO_COFFEE]);
    // The wait ends with the clearing, 1.1 s for a delay of 0.3 s; the combo and beams may run on,
    // which isPlayedOut reports.
    duration_ = d;
}

int SubBehaviourCoffee::addToBufferChain(int row, int column) {
    if (!board::isOnBoard(row, column)) return -1;
    const int key = board::keyOf(row, column);
    FoodTile* tile = tileAt(key);
    // A true answer from setOff means another blast may already have taken the tile, so it is not
    // touched again.
    if (!tile || setOff(key, tile)) return -1;
    // The helper looks through a basket part to the combo it holds, so a basket with an ice cream
    // is left out too.
    if (UtilsBoard::getHelperComboTile(tile)->isCombo() || tile->getID() == board::kChocolate) return -1;
    buffer_.push_back(key);
    return key;
}

void SubBehaviourCoffee::onPlayAnimationCombo(ComboTile* coffee) {
    const auto& names = board::eventNames();
    // One handler serves both events and tells them apart by name; both are in place before
    // execute can raise one.
    for (const std::string* name : {&names.coffeeComboDeActivate, &names.coffeeComboActivate}) {
        comboListeners_.add(*name, [this](engine::EventCustom* event) { processCoffeeCombo(event); });
    }
    if (!coffee->getTile()) {
        // Nothing to play: no beams, and the coffee maker leaves at once.
        finishCombo();
        beamsRunning_ = false;
        return;
    }
    coffee->execute();
}

// The clock goes first, so an activation or deactivation it raises already counts for the beams in
// the same step.
void SubBehaviourCoffee::update(float dt) {
    SubBehaviour::update(dt);
    if (beamsRunning_ && beams_) beams_->update(dt);
}

void SubBehaviourCoffee::processCoffeeCombo(engine::EventCustom* event) {
    const auto& names = board::eventNames();
    if (event->getEventName() == names.coffeeComboActivate) {
        activated_ = true;
        beams_->startAnimation(getActionManager(), tilesLayer_, comboPosition_, true);
    } else if (event->getEventName() == names.coffeeComboDeActivate && activated_) {
        // A deactivation that comes before an activation is ignored and leaves the combo in place.
        finishCombo();
        beamsRunning_ = false;
    }
}
