/*
 * Clears a food from the whole board, together with the cells around each of its tiles, when the
 * two combos are chained. processRemoveTiles gathers the chain at the ice cream, lists the tiles
 * of the chain's food, shoots a ray at each, and then clears their neighbours, all in one call
 * with staggered animation delays. Two callbacks end the move: the roll is finished when it
 * reaches the ice cream, and the ice cream after its disappear movement. Each combo pointer is
 * nulled once finished, which makes late or repeated calls do nothing.
 */
#include "game/board/BehaviourCinnamonIceCream.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/RainbowRayAnimation.h"
#include "game/board/SubBehaviour.h"
#include "game/board/SubBehaviourCinnamonRoll.h"
#include "game/board/SubBehaviourCoffee.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/content/ResourcePaths.h"
#include "game/data/GameManager.h"

namespace {

// Below-left, below, below-right, left, right, above-left, above, above-right.
constexpr int kAround[] = {-9, -8, -7, -1, 1, 7, 8, 9};

}  // namespace

BehaviourCinnamonIceCream::BehaviourCinnamonIceCream(const BoardContext& context)
    : BehaviourTwoCombos(context), rays_(RainbowRayAnimation::create()) {}

BehaviourCinnamonIceCream::~BehaviourCinnamonIceCream() {
    // The listeners must not outlive the object, whose `this` their callback holds.
    comboListeners_.clear();
}

void BehaviourCinnamonIceCream::processRemoveTiles() {
    using namespace engine;
    iceCream_ = findCombo(board::kIceCream);
    roll_ = findCombo(board::kCinnamonRoll);
    if (!iceCream_ || !roll_) {
        BehaviourCombo::processRemoveTiles();
        return;
    }
    const std::vector<const ChainTile*> plain = plainElements();
    // The first plain tile names the food for the whole move. With none in the chain foodId_ is
    // -1, so nothing is listed below and no neighbours are cleared either.
    foodId_ = plain.empty() ? -1 : plain.front()->tile->getID();
    takeOffBoard(iceCream_, kBasketDelay);
    takeOffBoard(roll_, kBasketDelay);
    ComboTile* iceCream = iceCream_.combo;
    const Vec2 centre = iceCream->getSprite()->getPosition();

    for (const ChainTile* element : plain) {
        FoodTile* tile = element->tile.get();
        // Packed food neither flies nor counts here, but the next loop still hits or removes it.
        if (tile->getObstacle() == board::kPackedFood) continue;
        remove_->startRemoveTileAnimationTarget(tile, centre.x, centre.y, 0.0f, map_, ctx_.actionManager);
        counter_.addCounter(foodId_, 1);
    }
    for (const ChainTile* element : plain) {
        FoodTile* tile = element->tile.get();
        const int key = element->key();
        if (UtilsBoard::isBasketTile(tile)) {
            hitBasketPart(tile, key, kBasketDelay);
        } else if (removeTileWithIndex(key, fromCombo)) {
            map_->erase(key);
        }
    }

    // The queued actions hold this reference, so the behaviour stays alive until they have run.
    RefPtr<BehaviourCinnamonIceCream> self(this);
    ctx_.actionManager->addAction(
        Sequence::create(DelayTime::create(kDisappearDelay),
                         CallFunc::create([self, iceCream]() { self->onPlayAnimationCombo(iceCream); }),
                         nullptr),
        iceCream->getSprite(), false);
    if (roll_.combo) {
        remove_->startRemoveComboAnimationTarget(roll_.combo, centre.x, centre.y, 0.0f, map_,
                                                 ctx_.actionManager);
    }

    // The tiles of the food, then the cells around them.
    std::vector<int> listed;
    if (foodId_ >= 0) {
        // Keys are collected first because the later passes erase from the map, which would upset
        // this iteration. Basket parts that are combos or already spent are left out.
        for (const auto& [key, tile] : *map_) {
            const int kind = tile->getObstacle();
            if (tile->getID() != foodId_ || kind == board::kEnigmaTray || kind == board::kEmptyCell ||
                kind == board::kVoidCell) {
                continue;
            }
            if (UtilsBoard::isBasketTile(tile) && (tile->isCombo() || tile->isSpent())) continue;
            listed.push_back(key);
        }
    }
    // This pass only starts effects and counts. The removal animation is given the key and the
    // map, so the tiles stay in the map until the next loop.
    for (int key : listed) {
        FoodTile* tile = tileAt(key);
        const Vec2 position = tile->getSprite()->getPosition();
        counter_.addCounter(foodId_, 1);
        showMoneyFx(true, kTargetDelay, position.x - board::kHalfCellWidth,
                    position.y - board::kHalfCellHeight);
        rays_->addAndPlayAnimation(kRayDelay, ctx_.actionManager, ctx_.effectsLayer, centre.x, centre.y,
                                   position.x, position.y);
        remove_->startRemoveTileAnimationAnim(key, kTargetDelay, map_, ctx_.actionManager, kTargetEffect,
                                              1.0f, ctx_.effectsLayer, kTargetEffectZ);
        ctx_.actionManager->addAction(
            Sequence::create(DelayTime::create(kTargetDelay),
                             CallFunc::create([self, position]() { self->onCreatePartciles(position); }),
                             nullptr),
            ctx_.tilesLayer, false);
    }
    for (int key : listed) {
        FoodTile* tile = tileAt(key);
        if (UtilsBoard::isBasketTile(tile)) {
            hitBasketPart(tile, key, kTargetDelay);
        } else {
            map_->erase(key);
        }
    }

    std::vector<int> accepted;
    std::set<int> seen;
    // By now the listed tiles have been erased, apart from basket parts, so validation finds no
    // tile in those cells and they are not cleared twice.
    for (int key : listed) {
        const int column = board::columnOf(key);
        for (int offset : kAround) {
            const int neighbour = key + offset;
            if (!validateRelativeFoodIndex(neighbour, column, seen)) continue;
            // Only accepted keys are remembered, because a refusal can depend on the cell it was
            // reached from: key 16 is refused from key 15, across the board's edge, but can be
            // accepted from key 8, right below it.
            seen.insert(neighbour);
            accepted.push_back(neighbour);
        }
    }
    for (int key : accepted) {
        FoodTile* tile = tileAt(key);
        if (!tile) continue;
        const bool basket = UtilsBoard::isBasketTile(tile);
        // A basket part is marked spent and unselectable before its animation, and
        // checkBasketTiles deals with it afterwards. Another tile needs removeTileWithIndex to
        // accept it; otherwise it gets no effect, payment or count.
        if (basket) {
            tile->setSpent(true);
            tile->setIsSelectionable(false);
        } else if (!removeTileWithIndex(key, kNeighbourDelay, fromCombo)) {
            continue;
        }
        remove_->startRemoveTileAnimationAnim(key, kNeighbourDelay, map_, ctx_.actionManager,
                                              kNeighbourEffect, 1.0f, ctx_.effectsLayer, -1);
        payForTile(tile, kNeighbourDelay);
        // Neighbours count under their own id, unlike the listed tiles, which count under foodId_.
        counter_.addCounter(tile->getID(), 1);
        if (basket) {
            checkBasketTiles(tile, key, kNeighbourBasketDelay, fromCombo);
        } else {
            map_->erase(key);
        }
    }

    accumulator_ += kWait;
    onSendToCustomer();
    boardcontent::playEffect(ResourcePaths[res::COMBO_ICECREAM]);
}

bool BehaviourCinnamonIceCream::validateRelativeFoodIndex(int key, int column,
                                                          const std::set<int>& accepted) {
    if (!board::isValidKey(key)) return false;
    // Adding an offset can wrap into another row: key 15 is in column 7, and 15 + 1 = 16 is in
    // column 0, outside 6 to 8. This test precedes setOff, so a roll or coffee maker on the far
    // side of the board is not fired by mistake.
    const int keyColumn = board::columnOf(key);
    if (keyColumn < column - 1 || keyColumn > column + 1) return false;
    FoodTile* tile = tileAt(key);
    if (!tile || SubBehaviour::setOff(key, tile)) return false;
    const int kind = tile->getObstacle();
    if (tile->isCombo() || kind == board::kEmptyCell || kind == board::kVoidCell || accepted.count(key) ||
        tile->getID() == board::kChocolate) {
        return false;
    }
    return !(UtilsBoard::isBasketTile(tile) && tile->isSpent());
}

void BehaviourCinnamonIceCream::onPlayAnimationCombo(ComboTile* iceCream) {
    // The call comes after a delay, so it is dropped if the ice cream has been finished in the
    // meantime.
    if (iceCream != iceCream_.combo) return;
    disappearIceCream(iceCream_, [this](engine::EventCustom* event) { onAnimationComplete(event); });
}

void BehaviourCinnamonIceCream::onAnimationComplete(engine::EventCustom* event) {
    ComboTile* iceCream = iceCream_.combo;
    // Events that arrive while another movement is current are passed over, and the listeners stay
    // in place for the one that matters.
    if (!iceCream || boardcontent::currentMovement(iceCream->getTile()) != kDisappearMovement) return;
    comboListeners_.clear();
    finishCombo(iceCream);
    iceCream_.combo = nullptr;
}

void BehaviourCinnamonIceCream::onCreatePartciles(const engine::Vec2& position) {
    if (!ctx_.effectsLayer) return;
    engine::Node* particles = boardcontent::createParticle("fx/starsVfx.plist");
    particles->setPosition(position);
    ctx_.effectsLayer->addChild(particles);
}

void BehaviourCinnamonIceCream::onEndAnimationComboTarget(FoodTile* combo) {
    // Only the roll's arrival matters here; the ice cream is finished by its own movement, in
    // onAnimationComplete.
    if (!combo || combo != roll_.combo) return;
    finishCombo(roll_.combo);
    roll_.combo = nullptr;
}
