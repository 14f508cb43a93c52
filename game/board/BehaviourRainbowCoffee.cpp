/*
 * Carries out a move whose chain holds both an ice cream and a coffee maker. processRemoveTiles
 * takes the two combos off the board, clears the plain chain elements, then swaps each matching
 * tile for a coffee maker within the same call, so the map is final at once while the visuals
 * follow on delayed actions. Those actions end in finishAnimation for the new tiles and
 * onPlayAnimationCombo for the ice cream. coffee_ and iceCream_ point at combos kept in the child
 * list, and each pointer is nulled once its combo is finished, which makes late callbacks
 * harmless.
 */
#include "game/board/BehaviourRainbowCoffee.h"

#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/ObstacleTile.h"
#include "game/board/RainbowRayAnimation.h"
#include "game/board/TileRegistry.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/content/ResourcePaths.h"

BehaviourRainbowCoffee::BehaviourRainbowCoffee(const BoardContext& context)
    : BehaviourTwoCombos(context), rays_(RainbowRayAnimation::create()) {}

BehaviourRainbowCoffee::~BehaviourRainbowCoffee() {
    // The listener added through onPlayAnimationCombo captures a bare this, so it is dropped
    // before this class's members are destroyed.
    comboListeners_.clear();
}

void BehaviourRainbowCoffee::processRemoveTiles() {
    using namespace engine;
    iceCream_ = findCombo(board::kIceCream);
    coffee_ = findCombo(board::kCoffeeMaker);
    // Both combos must be present, either as chain tiles or inside basket parts; otherwise the
    // base class handles the chain.
    if (!iceCream_ || !coffee_) {
        BehaviourCombo::processRemoveTiles();
        return;
    }
    const std::vector<const ChainTile*> plain = plainElements();
    // The last plain element decides the food. The value -1 marks a chain of combos alone and
    // skips the board search below.
    foodId_ = plain.empty() ? -1 : plain.back()->tile->getID();
    combo record;
    appearName_ = assignComboDataById(record, board::kCoffeeMaker) ? record.name : kDefaultAppearName;
    takeOffBoard(iceCream_, kBasketDelay);
    takeOffBoard(coffee_, kBasketDelay);
    ComboTile* iceCream = iceCream_.combo;
    // Meeting point of the flights and origin of the rays. The combo is already off the map, but
    // the child list keeps it alive.
    const Vec2 centre = iceCream->getSprite()->getPosition();

    for (const ChainTile* element : plain) {
        FoodTile* tile = element->tile.get();
        // Packed food does not fly, count or pay here; the next loop still passes it to
        // removeTileWithIndex.
        if (tile->getObstacle() == board::kPackedFood) continue;
        remove_->startRemoveTileAnimationTarget(tile, centre.x, centre.y, 0.0f, map_, ctx_.actionManager);
        counter_.addCounter(foodId_, 1);
        payForTile(tile, kRayDelay);
    }
    for (const ChainTile* element : plain) {
        FoodTile* tile = element->tile.get();
        const int key = element->key();
        if (UtilsBoard::isBasketTile(tile)) {
            hitBasketPart(tile, key, kPlainBasketDelay);
        } else if (removeTileWithIndex(key, fromCombo)) {
            map_->erase(key);
        }
    }

    if (coffee_.combo) {
        remove_->startRemoveComboAnimationTarget(coffee_.combo, centre.x, centre.y, 0.0f, map_,
                                                 ctx_.actionManager);
    }
    // The action holds its own reference, so the behaviour lives until the 0.2 s delay has run
    // out.
    RefPtr<BehaviourRainbowCoffee> self(this);
    ctx_.actionManager->addAction(
        Sequence::create(DelayTime::create(kDisappearDelay),
                         CallFunc::create([self, iceCream]() { self->onPlayAnimationCombo(iceCream); }),
                         nullptr),
        iceCream_.element->tile->getSprite(), false);

    // No food left of the chain's kind (or none in the chain): nothing is reached.
    std::vector<int> targets;
    // Keys are collected first because the loop that uses them erases and refills cells. Basket
    // parts hit as chain elements are already spent by now, so isSpent keeps them from being
    // counted and paid for a second time.
    if (foodId_ >= 0) {
        for (const auto& [key, tile] : *map_) {
            const int kind = tile->getObstacle();
            if (tile->getID() != foodId_ || kind == board::kEnigmaTray || kind == board::kEmptyCell ||
                kind == board::kVoidCell || tile->isSpent()) {
                continue;
            }
            // A basket part's combo stays where it is.
            if (tile->isCombo()) continue;
            targets.push_back(key);
        }
    }
    for (int key : targets) {
        // Looked up again, since the basket hits of earlier targets run between collecting a key
        // and using it.
        FoodTile* tile = tileAt(key);
        if (!tile) continue;
        // Keeps the old tile alive after its key is erased; the payment, the count and
        // placeCoffeeMaker still use it.
        engine::RefPtr<FoodTile> replaced(tile);
        const Vec2 position = tile->getSprite()->getPosition();
        rays_->addAndPlayAnimation(kRayDelay, ctx_.actionManager, ctx_.effectsLayer, centre.x, centre.y,
                                   position.x, position.y);
        // Started while the key is still in the map, because it is given the key and not the tile.
        remove_->startRemoveTileAnimation(key, kChangeDelay, map_, ctx_.actionManager);
        if (UtilsBoard::isBasketTile(tile)) {
            hitBasketPart(tile, key, kChangeDelay);
        } else {
            map_->erase(key);
        }
        payForTile(tile, kChangeDelay);
        counter_.addCounter(tile->getID(), 1);
        placeCoffeeMaker(key, tile);
    }

    boardcontent::playEffect(ResourcePaths[res::COMBO_ICECREAM]);
    // The 1.2 s added here is longer than the 0.7 s after which the new coffee makers show up.
    accumulator_ += kWait;
    onSendToCustomer();
}

void BehaviourRainbowCoffee::placeCoffeeMaker(int key, FoodTile* replaced) {
    using namespace engine;
    ComboTile* created = ComboTile::createWithID(board::kCoffeeMaker);
    if (!created) return;
    created->retain();
    created->setComboMask(board::comboMaskOf(board::kCoffeeMaker));
    Sprite* sprite = created->getSprite();
    sprite->setScale(1.0f);
    sprite->setRotation(0.0f);
    sprite->setOpacity(255);
    // Key 10 is row 1, column 2, so the sprite goes to (154, 76).
    sprite->setPosition(board::cellCenter(key));
    // The basket hit may have changed this cell. The coffee maker goes into the basket only if the
    // same part is still there; otherwise it takes the cell itself.
    FoodTile* still = tileAt(key);
    if (still && still == replaced && UtilsBoard::isBasketTile(still)) {
        auto* part = static_cast<ObstacleTile*>(still);
        // Undoes the marks set by hitBasketPart, so the part can be chained again with its new
        // combo.
        part->setSpent(false);
        part->setIsSelectionable(true);
        part->setBasketCombo(created);
        created->release();  // the basket holds it
    } else {
        // The map stores bare pointers, so the registry has to own the tile; the reference taken
        // above is not released in this branch.
        ctx_.tiles->own(created);
        (*map_)[key] = created;
    }
    RefPtr<BehaviourRainbowCoffee> self(this);
    // Keeps the coffee maker alive for the 0.7 s wait even if it leaves the board before then.
    RefPtr<ComboTile> shown(created);
    ctx_.actionManager->addAction(
        Sequence::create(DelayTime::create(kChangeDelay),
                         CallFunc::create([self, shown]() { self->finishAnimation(shown.get()); }), nullptr),
        ctx_.tilesLayer, false);
}

void BehaviourRainbowCoffee::finishAnimation(ComboTile* combo) {
    combo->setAppearAnimation(appearName_);
    if (combo->getSprite()->getParent()) return;
    // The count is read before the sprite is added: with 30 children already in the layer, the
    // second argument is 29.
    ctx_.tilesLayer->addChild(combo->getSprite(), static_cast<int>(ctx_.tilesLayer->getChildrenCount()) - 1);
}

void BehaviourRainbowCoffee::onPlayAnimationCombo(ComboTile* iceCream) {
    // Does nothing once the ice cream is finished, as iceCream_.combo is null by then.
    if (iceCream != iceCream_.combo) return;
    disappearIceCream(iceCream_, [this](engine::EventCustom* event) { processRainbowCoffeeCombo(event); });
}

void BehaviourRainbowCoffee::processRainbowCoffeeCombo(engine::EventCustom* event) {
    // The listeners sit on the ice cream's dispatcher, so they go before the combo is marked
    // finished and may be released.
    comboListeners_.clear();
    finishCombo(iceCream_.combo);
    iceCream_.combo = nullptr;
}

void BehaviourRainbowCoffee::onEndAnimationComboTarget(FoodTile* combo) {
    // The notification reaches this handler for other combos' flights too, so only this move's
    // coffee maker is accepted, and only once.
    if (!combo || combo != coffee_.combo) return;
    finishCombo(coffee_.combo);
    coffee_.combo = nullptr;
}
