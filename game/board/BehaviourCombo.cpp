/*
 * Resolves a chain of combos: the plain tiles go first, then each combo fires a blast that is
 * driven from the update loop until it has played out. Blasts report the combos they reach as
 * events, and each answer adds a further blast to the same list. Blasts and removed tiles share
 * one counter, whose totals are sent when the longest of the first blasts ends. The accumulated
 * delay, raised by the first blasts and by each reaction that counts, holds back the base class's
 * later steps.
 */
#include "game/board/BehaviourCombo.h"

#include <algorithm>
#include <map>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/SubBehaviour.h"
#include "game/board/SubBehaviourCinnamonRoll.h"
#include "game/board/SubBehaviourCoffee.h"
#include "game/board/SubBehaviourIceCream.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/data/GameManager.h"

BehaviourCombo::BehaviourCombo(const BoardContext& context) : BehaviourMain(context) {}

// Defined here because the header only forward-declares SubBehaviour, and releasing the references
// in the blast list needs the full type.
BehaviourCombo::~BehaviourCombo() = default;

// Empty on purpose: the base step would create a combo for a long chain.
void BehaviourCombo::processCreateCombos() {}

void BehaviourCombo::processSendEventMoveDone() {}

void BehaviourCombo::update(float dt) {
    BehaviourMain::update(dt);
    // A blast may set off another during its update, which appends to the list. The index and the
    // size read on each pass survive that growth where iterators would not, and the local
    // reference keeps the current blast valid.
    for (size_t i = 0; i < blasts_.size(); ++i) {
        engine::RefPtr<SubBehaviour> blast = blasts_[i];
        blast->update(dt);
    }
}

bool BehaviourCombo::isPlayedOut() const {
    return BehaviourMain::isPlayedOut() && std::all_of(blasts_.begin(), blasts_.end(), [](const auto& blast) {
               return blast->isPlayedOut();
           });
}

void BehaviourCombo::keepBlast(engine::RefPtr<SubBehaviour> blast) {
    // Null is dropped here, so the loops over the list can call each blast unchecked.
    if (blast) blasts_.push_back(std::move(blast));
}

void BehaviourCombo::onEvent(engine::EventCustom* event) {
    // User data must be a ChainTile whatever the event's name, since executeChain copies it before
    // comparing names. Events without data skip the reaction but still reach the base class.
    if (const auto* element = static_cast<const ChainTile*>(event->getUserData())) {
        executeChain(this, event->getEventName(), *element);
    }
    BehaviourMain::onEvent(event);
}

void BehaviourCombo::executeChain(engine::Ref* sender, const std::string& name, const ChainTile& element) {
    const auto& names = managers::GameManager::getInstance()->names;
    // A chain of just the reached element makes the new blast act on that combo and not on one
    // from the player's chain.
    const Chain chain{element};
    if (name == names.coffeeComboRun) {
        engine::RefPtr<SubBehaviour> blast = SubBehaviourCoffee::create(this, chain, kChainedCoffeeDelay);
        const float d = std::max(blast->getDuration(), 0.0f);
        keepBlast(blast);
        // Coffee lengthens the wait only while it is shorter than the blast: with d = 1.5 and 0.9
        // accumulated it becomes 1.4, the next such blast makes it 1.9, and a third adds nothing.
        // A roll adds its third every time.
        if (accumulator_ < d) accumulator_ += d / 3.0f;
    } else if (name == names.cinnamonComboRun) {
        engine::RefPtr<SubBehaviour> blast = SubBehaviourCinnamonRoll::create(this, chain, kChainedRollDelay);
        accumulator_ += blast->getDuration() / 3.0f;
        keepBlast(blast);
    }
}

engine::RefPtr<SubBehaviour> BehaviourCombo::getSubBehaviour(int comboId, int foodId) {
    return blastFor(comboId, foodId, chain_);
}

engine::RefPtr<SubBehaviour> BehaviourCombo::blastFor(int comboId, int foodId, const Chain& chain) {
    switch (comboId) {
        case board::kIceCream:
            return SubBehaviourIceCream::create(this, chain, foodId);
        case board::kCoffeeMaker:
            return SubBehaviourCoffee::create(this, chain, 0.0f);
        case board::kCinnamonRoll:
            return SubBehaviourCinnamonRoll::create(this, chain, 0.0f);
        default:
            return nullptr;
    }
}

void BehaviourCombo::onSendToCustomer() {
    std::map<int, int> counts = counter_.getCounters();
    // Listeners get a pointer to a local map, so they must copy what they want to keep after the
    // dispatch.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        board::eventNames().moveComboFunction, &counts);
}

void BehaviourCombo::processRemoveTiles() {
    using namespace engine;
    std::vector<int> plain;
    std::vector<int> combos;
    const ChainTile* iceCream = nullptr;
    int lastFood = -1;
    for (const ChainTile& element : chain_) {
        FoodTile* tile = element.tile.get();
        if (!tile->isCombo()) {
            plain.push_back(element.key());
            // The last plain tile decides the food an ice cream targets; it stays -1 when the
            // chain holds only combos.
            lastFood = tile->getID();
            continue;
        }
        const int id = UtilsBoard::getHelperComboTile(tile)->getID();
        combos.push_back(id);
        if (id == board::kIceCream && !iceCream) iceCream = &element;
    }
    if (iceCream) {
        processMoveChainToIceCream(plain, *iceCream);
    } else if (!plain.empty()) {
        processRemoveChain(plain);
    }
    float longest = 0.0f;
    for (int id : combos) {
        engine::RefPtr<SubBehaviour> blast = getSubBehaviour(id, lastFood);
        if (!blast) continue;
        longest = std::max(longest, blast->getDuration());
        keepBlast(blast);
    }
    // The counts go once every blast has cleared its tiles.
    RefPtr<BehaviourCombo> self(this);
    // The callback holds a reference, so the behaviour outlives the wait even if the board lets it
    // go.
    ctx_.actionManager->addAction(
        Sequence::create(DelayTime::create(longest), CallFunc::create([self]() { self->onSendToCustomer(); }),
                         nullptr),
        ctx_.tilesLayer, false);
    // The blasts start together, so the longest counts and not the sum: 0.9 and 1.2 add 1.2.
    accumulator_ += longest;
}

void BehaviourCombo::processRemoveChain(const std::vector<int>& plain) {
    for (const auto& [column, rows] : getMapBidimentional(plain)) {
        for (const auto& [row, key] : rows) {
            // False means the obstacle was handled by its kind and the tile stays in the map.
            if (!removeTileWithIndex(key, fromCombo)) continue;
            remove_->startRemoveTileAnimation(key, 0.0f, map_, ctx_.actionManager);
            map_->erase(key);
        }
    }
}

void BehaviourCombo::processMoveChainToIceCream(const std::vector<int>& plain, const ChainTile& iceCream) {
    const engine::Vec2 target =
        UtilsBoard::getHelperComboTile(iceCream.tile.get())->getSprite()->getPosition();
    for (const auto& [column, rows] : getMapBidimentional(plain)) {
        for (const auto& [row, key] : rows) {
            FoodTile* tile = tileAt(key);
            if (!tile) continue;
            // A box goes in whole and counts as what it holds.
            const bool box = tile->getObstacle() == board::kFoodBox;
            // The test for a box comes first so that removeTileWithIndex, which acts on obstacles,
            // is not called for it.
            if (!box && !removeTileWithIndex(key, fromCombo)) continue;
            if (!tile->isCombo()) {
                if (!box) payForTile(tile, kPullMoneyDelay);
                remove_->startRemoveTileAnimationTarget(key, target.x, target.y, 0.0f, map_,
                                                        ctx_.actionManager);
                counter_.addCounter(tile->getID(), 1);
            }
            // The erase comes last: the animation is given the key and the map, and the tile
            // pointer read from that map is used up to here.
            map_->erase(key);
        }
    }
}
