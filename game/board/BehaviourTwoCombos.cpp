/*
 * Supplies the steps that moves with two combos build on. A derived move looks its combos up with
 * findCombo, passes each to takeOffBoard, and later ends it with finishCombo, directly or through
 * disappearIceCream. ChainCombo carries the state between these steps: its element points into
 * chain_, so chain_ must stay unchanged while one is in use. Arrivals come in through a
 * notification observer that lives as long as the object.
 */
#include "game/board/BehaviourTwoCombos.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodTile.h"
#include "game/board/SubBehaviourCinnamonRoll.h"
#include "game/board/SubBehaviourCoffee.h"
#include "game/board/UtilsBoard.h"
#include "game/data/GameManager.h"

BehaviourTwoCombos::BehaviourTwoCombos(const BoardContext& context) : BehaviourCombo(context) {
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](engine::Ref* object) {
            // The handler may drop the last outside reference to this behaviour, so one is held
            // until it returns. An object that is not a FoodTile arrives as null, which overrides
            // must accept.
            engine::RefPtr<BehaviourTwoCombos> keep(this);
            onEndAnimationComboTarget(dynamic_cast<FoodTile*>(object));
        },
        board::eventNames().onEndAnimationComboTarget);
}

BehaviourTwoCombos::~BehaviourTwoCombos() {
    // The observer captures a bare this and must not outlive the object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    comboListeners_.clear();
}

BehaviourTwoCombos::ChainCombo BehaviourTwoCombos::findCombo(int comboId) const {
    for (const ChainTile& element : chain_) {
        // Looks through a basket part to the combo it holds, so the element returned may be the
        // basket part while the combo is the tile inside. The first match in chain order wins.
        FoodTile* combo = UtilsBoard::getHelperComboTile(element.tile.get());
        if (combo->isCombo() && combo->getID() == comboId) {
            return ChainCombo{&element, static_cast<ComboTile*>(combo)};
        }
    }
    return {};
}

std::vector<const ChainTile*> BehaviourTwoCombos::plainElements() const {
    std::vector<const ChainTile*> plain;
    for (const ChainTile& element : chain_) {
        if (!element.tile->isCombo()) plain.push_back(&element);
    }
    return plain;
}

// Needs a ChainCombo that findCombo filled, as the element is used unchecked.
void BehaviourTwoCombos::takeOffBoard(ChainCombo& combo, float basketDelay) {
    FoodTile* tile = combo.element->tile.get();
    const int key = combo.element->key();
    engine::RefPtr<ComboTile> taken = takeCombo(tile);
    if (taken) {
        // The child list stores bare pointers, and the local reference ends with this block, so
        // the list needs a reference of its own.
        taken->retain();
        children_.push_back(taken.get());
        combo.combo = taken.get();
    }
    if (UtilsBoard::isBasketTile(tile)) {
        tile->setSpent(true);
        tile->setIsSelectionable(false);
        checkBasketTiles(tile, key, basketDelay, "");
    } else if (tileAt(key) == tile) {
        map_->erase(key);
    }
}

void BehaviourTwoCombos::hitBasketPart(FoodTile* part, int key, float delay) {
    // Marked first, so checkBasketTiles finds the part already spent.
    part->setSpent(true);
    part->setIsSelectionable(false);
    checkBasketTiles(part, key, delay, fromCombo);
}

void BehaviourTwoCombos::finishCombo(ComboTile* combo) {
    // Null is accepted, so callers need not check whether the combo has already ended. The
    // reference from takeOffBoard is not released here.
    if (!combo) return;
    combo->getSprite()->removeFromParent();
    combo->setFinished(true);
}

void BehaviourTwoCombos::executeChain(engine::Ref* sender, const std::string& name,
                                      const ChainTile& element) {
    const auto& names = managers::GameManager::getInstance()->names;
    // The blast gets a chain of just the reached element. Names other than these two start
    // nothing.
    const Chain chain{element};
    if (name == names.coffeeComboRun) {
        keepBlast(SubBehaviourCoffee::create(this, chain, kChainedDelay));
    } else if (name == names.cinnamonComboRun) {
        keepBlast(SubBehaviourCinnamonRoll::create(this, chain, kChainedDelay));
    }
}

void BehaviourTwoCombos::disappearIceCream(ChainCombo& iceCream,
                                           const std::function<void(engine::EventCustom*)>& onComplete) {
    ComboTile* combo = iceCream.combo;
    if (!combo) return;
    // With no tile to animate no event would come, so the combo ends here and onComplete is not
    // called.
    if (!combo->getTile()) {
        finishCombo(combo);
        iceCream.combo = nullptr;
        return;
    }
    // Listening starts before the animation, so its completion cannot be missed.
    comboListeners_.setDispatcher(combo->getDispatcher());
    comboListeners_.add(board::eventNames().onAnimationComplete, onComplete);
    combo->setDisappearAnimation(kIceCreamDisappearName);
}
