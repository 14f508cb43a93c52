/*
 * Runs a move as a chain of steps over the shared tile map, in which animations report back
 * through events and callbacks. The first pass removes, creates and cures under one growing delay,
 * accumulator_, which the first falls and refills wait for. After that each cycle sets bits in
 * received_ for its falls and its refill, and the next cycle starts when both are in. Dice and
 * chocolate drops run beside the cycles with their own counters, and the unlock waits for all of
 * them. Callbacks hold a reference to the behaviour and return early once it is detached.
 */
#include "game/board/BehaviourMain.h"
#include "game/content/ResourcePaths.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "game/board/Algorithms.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/BoardRandom.h"
#include "game/board/ComboTile.h"
#include "game/board/DepthManager.h"
#include "game/board/FactoryTile.h"
#include "game/board/HintTiles.h"
#include "game/board/MoneyEffects.h"
#include "game/board/ObstacleTile.h"
#include "game/board/SwapTiles.h"
#include "game/board/TileFallAnimation.h"
#include "game/board/TileNewAnimation.h"
#include "game/board/TileObstacleAnimation.h"
#include "game/board/TileRegistry.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/TileRottenAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/FObject.h"
#include "game/data/GameManager.h"

namespace {

managers::GameManager* gameManager() {
    return managers::GameManager::getInstance();
}

const std::string kNextCycle = "BehaviourMain.nextCycle";

// Thresholds are tested from the longest down, so a chain of 7 gives a roll, 9 an ice cream, 12 a
// coffee maker, and 5 gives -1.
int comboIdForLength(size_t length) {
    if (length >= 10) return board::kCoffeeMaker;
    if (length >= 8) return board::kIceCream;
    if (length >= 6) return board::kCinnamonRoll;
    return -1;
}

// The static cast relies on isClassObstacle; a null tile or a plain one gives null.
ObstacleTile* asObstacle(FoodTile* tile) {
    return tile && tile->isClassObstacle() ? static_cast<ObstacleTile*>(tile) : nullptr;
}

}  // namespace

BehaviourMain::BehaviourMain(const BoardContext& context)
    : ctx_(context), map_(context.map), scheduler_(context.scheduler) {
    using namespace engine;
    fall_ = TileFallAnimation::create();
    remove_ = TileRemoveAnimation::create();
    new_ = TileNewAnimation::create(ctx_.tilesLayer);
    obstacle_ = TileObstacleAnimation::create(ctx_.tilesLayer);
    comboLevel_ = LevelXMLReader::getInstance()->level;
    products_ = allProducts();
    // Dice roll from the full list, while the refill draws from this one and deals chocolate by
    // its own percentage in refillChoice.
    dealt_ = dealtProducts(products_);
    // The listeners capture a bare pointer, so detach must clear them before the object goes; the
    // destructor does this first.
    listeners_.add(board::eventNames().onEndAllAnimationFall,
                   [this](EventCustom* event) { onEndAllAnimationFall(event); });
    listeners_.add(board::eventNames().onEndAnimationCreateTiles,
                   [this](EventCustom* event) { onEndAnimationCreateTiles(event); });
    // This sets the frame interval of the shared director, so it applies to the whole application
    // and not just to the board.
    Director::getInstance()->setAnimationInterval(1.0 / 60.0);
}

BehaviourMain::~BehaviourMain() {
    using namespace engine;
    // Detaching comes first so that no event or scheduled cycle can reach the object while its
    // members are being released.
    detach();
    for (FObject* child : children_)
        child->release();
    children_.clear();
    for (Node* node : removals_) {
        node->removeFromParent();
        node->release();
    }
    removals_.clear();
}

void BehaviourMain::detach() {
    listeners_.clear();
    if (scheduler_) scheduler_->unscheduleAllForTarget(this);
    // Delayed callbacks may still arrive, as they hold their own references; run, the cycle, the
    // dice and drop callbacks and the unlock test this flag and return.
    detached_ = true;
    waiting_ = false;
}

bool BehaviourMain::isPlayedOut() const {
    return removals_.empty() && children_.empty() && remove_->getPendingComboFlights() == 0;
}

engine::RefPtr<ComboTile> BehaviourMain::takeCombo(FoodTile* chainTile) {
    if (UtilsBoard::isBasketTile(chainTile)) {
        auto* part = static_cast<ObstacleTile*>(chainTile);
        // The local reference is taken before the basket lets go, so the combo survives the
        // handover.
        engine::RefPtr<ComboTile> combo(part->getBasketCombo());
        part->setBasketCombo(nullptr);
        return combo;
    }
    engine::RefPtr<ComboTile> combo(dynamic_cast<ComboTile*>(chainTile));
    // The board's reference goes to the taker.
    if (combo && ctx_.tiles && ctx_.tiles->disown(chainTile)) chainTile->release();
    return combo;
}

std::vector<int> BehaviourMain::allProducts() {
    std::vector<int> products;
    products.reserve(LevelXMLReader::getInstance()->products.size());
    for (const std::string& product : LevelXMLReader::getInstance()->products)
        products.push_back(LevelXMLReader::toInt(product.c_str()));
    return products;
}

// The list is taken by value, so the caller's copy keeps its chocolate. A list without chocolate
// comes back unchanged.
std::vector<int> BehaviourMain::dealtProducts(std::vector<int> products) {
    auto chocolate = std::find(products.begin(), products.end(), board::kChocolate);
    if (chocolate != products.end()) products.erase(chocolate);
    return products;
}

void BehaviourMain::update(float dt) {
    std::vector<engine::Node*> removals;
    // The list is swapped out before the walk, so a node queued while another is being removed
    // waits for the next update instead of changing the vector being iterated.
    removals.swap(removals_);
    for (engine::Node* node : removals) {
        node->removeFromParent();
        node->release();
    }
    FObject::updateChildren(children_, dt);
}

void BehaviourMain::onEvent(engine::EventCustom* event) {}

void BehaviourMain::executeChain(engine::Node* sender, const Chain& chain) {
    run(chain);
}

void BehaviourMain::run(const Chain& chain) {
    // Notifications and callbacks below may drop the last outside reference; this one keeps the
    // object alive until the function returns.
    engine::RefPtr<BehaviourMain> keep(this);
    if (detached_) return;
    started_ = true;
    chain_ = chain;
    auto* notifications = engine::NotificationCenter::getInstance();
    if (chain_.empty()) {
        // A power-up completed a basket: the tiles above fall in, under the same lock as a move.
        notifications->postNotification(gameManager()->names.disableBoard);
        // This path adds no step delay, reports no move and leaves lastKey_ at its previous value,
        // -1 on a fresh behaviour.
        onCheckAllProcess();
        return;
    }
    const ChainTile& last = chain_.back();
    // The last tile's state is saved before the removal, which unwraps packed food and cures rot;
    // the combo step needs to know what the tile was when the chain ended on it.
    lastKey_ = last.key();
    lastPacked_ = last.tile->getObstacle() == board::kPackedFood;
    lastRotten_ = last.tile->isRotten();
    boardcontent::playEffect(resourcePath(res::TILES_MATCH));
    notifications->postNotification(gameManager()->names.disableBoard);
    accumulator_ += kStepDelay;
    // The removal has to run before the combo step, since it empties the last key where the combo
    // is placed. The adjacent trays and the dice follow, and all of these may raise accumulator_
    // before the first cycle reads it.
    processRemoveTiles();
    processCreateCombos();
    processAnalizeAdyacents();
    processChangeDices();
    if (ctx_.hints) ctx_.hints->stop();
    onCheckAllProcess();
    processSendEventMoveDone();
}

ColumnGroups BehaviourMain::getMapBidimentional(const std::vector<int>& keys) {
    return Algorithms::getMapBidimentional(keys);
}

void BehaviourMain::processRemoveTiles() {
    std::vector<int> keys;
    keys.reserve(chain_.size());
    // Foods are counted before anything is removed, while rot and wrapping are still as the chain
    // found them. A packed or rotten tile is only unwrapped or cured by this hit, so its food does
    // not count yet.
    for (const ChainTile& element : chain_) {
        keys.push_back(element.key());
        FoodTile* tile = element.tile.get();
        // Basket parts are counted when they are hit, below.
        if (tile->getObstacle() == board::kPackedFood || tile->isRotten() || UtilsBoard::isBasketTile(tile))
            continue;
        counter_.addCounter(tile->getID(), 1);
    }
    // Column by column from the left, each from the bottom up.
    const auto byColumn = [](int a, int b) {
        return std::pair(board::columnOf(a), board::rowOf(a)) <
               std::pair(board::columnOf(b), board::rowOf(b));
    };
    std::sort(keys.begin(), keys.end(), byColumn);
    // Sorting has put equal keys side by side, so a key that occurs twice in the chain is removed
    // and paid once.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (int key : keys) {
        FoodTile* tile = tileAt(key);
        // A false result means the tile stays or its kind has already been dealt with, so neither
        // money nor the plain removal follows here.
        if (!tile || !removeTileWithIndex(key, "")) continue;
        const engine::Vec2 position = tile->getSprite()->getPosition();
        showMoneyFx(true, 0.0f, position.x - board::kHalfCellWidth, position.y - board::kHalfCellHeight);
        // The animation is given the key and the map rather than the tile, so the key is erased
        // after it has started.
        remove_->startRemoveTileAnimation(key, 0.0f, map_, ctx_.actionManager);
        map_->erase(key);
    }
}

bool BehaviourMain::removeTileWithIndex(int key, const std::string& origin) {
    return removeTileWithIndex(key, 0.0f, origin);
}

// The kind of obstacle decides what a hit does. Trays, packed food, boxes and basket parts are
// handled here and return false; for other tiles the result is true unless rot absorbs the hit. An
// origin of fromCombo goes through rot, an empty origin stands for the chain itself.
bool BehaviourMain::removeTileWithIndex(int key, float delay, const std::string& origin) {
    using namespace engine;
    FoodTile* tile = tileAt(key);
    if (!tile) return false;
    ObstacleTile* obstacle = asObstacle(tile);
    const int kind = tile->getObstacle();
    switch (kind) {
        case board::kEnigmaTray:
            obstacle->consumeObstacle();
            obstacle_->trayAnimation(tile, ctx_.actionManager, delay);
            return false;
        case board::kPackedFood:
            obstacle->consumeObstacle();
            obstacle_->packedAnimation(tile, ctx_.actionManager);
            return false;
        case board::kFoodBox: {
            // The cell is opened at once, even when the box opens later, so the coming falls
            // already see it as free.
            map_->erase(key);
            // The opening may run after the delay, when the board has moved on, so the callback
            // holds both the behaviour and the box.
            RefPtr<BehaviourMain> self(this);
            RefPtr<ObstacleTile> box(obstacle);
            auto open = [self, box]() {
                box->consumeObstacle();
                self->obstacle_->boxAnimation(box.get(), self->ctx_.actionManager);
            };
            // Without a delay the box opens within this call instead of at a later step of the
            // action manager.
            if (delay <= 0.0f) {
                open();
            } else {
                ctx_.actionManager->addAction(
                    Sequence::create(DelayTime::create(delay), CallFunc::create(open), nullptr),
                    ctx_.tilesLayer, false);
            }
            return false;
        }
        case board::kEmptyCell:
        case board::kVoidCell:
            return false;
        case board::kBasketHorizontal:
        case board::kBasketVertical:
        case board::kBasketSquare:
            // A part already hit has given its food; a beam crossing it takes nothing more.
            if (tile->isSpent()) return false;
            // A rotten part only loses its rot on this hit and gives its food on a later one,
            // unless a combo hits it.
            if (!tile->isRotten() || origin == fromCombo) {
                remove_->startRemoveTileAnimation(tile, delay, map_, ctx_.actionManager);
                // A part holding a combo is not marked spent, counted or paid here; its removal
                // animation and the basket check still run.
                if (!tile->isCombo()) {
                    tile->setSpent(true);
                    tile->setIsSelectionable(false);
                    counter_.addCounter(tile->getID(), 1);
                    const Vec2 position = tile->getSprite()->getPosition();
                    showMoneyFx(true, delay, position.x - board::kHalfCellWidth,
                                position.y - board::kHalfCellHeight);
                }
                checkBasketTiles(tile, key, delay, origin);
            } else {
                tile->setRotten(false);
                ctx_.rotten->startRemoveAnimation(tile, 0.0f, ctx_.actionManager);
            }
            return false;
        default:
            // A sound tile returns true. A rotten one with an empty origin is cured, stays on the
            // board and returns false; with fromCombo it returns true and is removed rotten.
            if (!tile->isRotten() || origin == fromCombo) return true;
            tile->setRotten(false);
            ctx_.rotten->startRemoveAnimation(tile, 0.0f, ctx_.actionManager);
            return false;
    }
}

void BehaviourMain::checkBasketTiles(FoodTile* tile, int key, float delay, const std::string& origin) {
    using namespace engine;
    // Only a hit by the chain itself can earn a length combo, so other origins count as creating
    // none. The chain is already stored, so its length can be asked for before the combo exists.
    const int created = origin.empty() ? checkIfCreateCombo() : -1;
    const std::vector<int> keys = UtilsBoard::getBasketKeys(tile, key);
    bool complete = true;
    for (int part : keys) {
        // The part just hit is taken as done without a look at its flag, because a part holding a
        // combo is not marked spent. A missing partner leaves the basket incomplete.
        if (part == key) continue;
        FoodTile* partner = tileAt(part);
        if (!partner || !partner->isSpent()) complete = false;
    }
    RefPtr<BehaviourMain> self(this);
    if (!complete) {
        // The bounce is played on the part at the first key of the basket, whichever part was hit.
        auto* first = asObstacle(tileAt(keys.front()));
        if (!first) return;
        auto* obstacle = static_cast<ObstacleTile*>(tile);
        // A square basket does not bounce when this chain is about to create a combo.
        if (obstacle->getStartKind() == board::kBasketSquare && created != -1) return;
        RefPtr<ObstacleTile> anchor(first);
        ctx_.actionManager->addAction(
            Sequence::create(DelayTime::create(std::max(delay, 0.0f)), CallFunc::create([anchor]() {
                                 // The flag is read when the delay has passed, since another hit
                                 // may have spent the part meanwhile.
                                 if (!anchor->isSpent()) anchor->boinkBasket();
                             }),
                             nullptr),
            ctx_.tilesLayer, false);
        return;
    }
    // The parts leave the map now; their sprites go with the basket's removal, which also drops
    // the map's reference on each part.
    std::vector<RefPtr<ObstacleTile>> parts;
    for (int part : keys) {
        // Each part is held before its key is erased, so the delayed removal below still has the
        // objects it needs.
        if (auto* obstacle = asObstacle(tileAt(part))) parts.emplace_back(obstacle);
        map_->erase(part);
    }
    if (parts.empty()) return;
    RefPtr<ObstacleTile> first = parts.front();
    auto* show = CallFunc::create([self, first]() {
        self->obstacle_->basketAnimation(first.get(), self->ctx_.actionManager);
        first->getSpriteBasketFront()->removeFromParent();
    });
    // The registry pointer is copied so that the release step can work without the behaviour.
    TileRegistry* registry = ctx_.tiles;
    auto* release = CallFunc::create([parts, registry]() {
        for (const auto& part : parts) {
            part->getSpriteBasket()->removeFromParent();
            part->getSprite()->removeFromParent();
            registry->release(part.get());
        }
    });
    // With a delay of 0 the basket animation starts at 0.5 seconds, and the sprites and parts are
    // let go at 1.5, one second later.
    ctx_.actionManager->addAction(Sequence::create(DelayTime::create(std::max(delay, 0.0f) + 0.5f), show,
                                                   DelayTime::create(1.0f), release, nullptr),
                                  ctx_.tilesLayer, false);
    // Each completed basket pushes the falls back by half a second, so they do not start before
    // its animation.
    accumulator_ += 0.5f;
}

bool BehaviourMain::assignComboDataById(combo& record, int id) const {
    for (const combo& entry : GameXMLReader::getInstance()->getCombos()) {
        // The first entry with this id that the level has reached wins: at level 5 an entry of
        // level 7 is passed over.
        if (entry.level <= comboLevel_ && entry.id == id) {
            record = entry;
            return true;
        }
    }
    // On failure the record is reset, so a caller never sees data of an earlier lookup.
    record = combo();
    record.id = -1;
    return false;
}

int BehaviourMain::checkIfCreateCombo() const {
    if (lastRotten_) return -1;
    combo record;
    return assignComboDataById(record, comboIdForLength(chain_.size())) ? record.id : -1;
}

void BehaviourMain::placeTile(FoodTile* tile, int key) {
    engine::Sprite* sprite = tile->getSprite();
    // The sprite may come from the pool, so scale, rotation and opacity are set afresh in case an
    // earlier use changed them.
    sprite->setScale(1.0f);
    sprite->setRotation(0.0f);
    sprite->setOpacity(255);
    sprite->setPosition(board::cellCenter(key));
    ctx_.tilesLayer->addChild(sprite, ctx_.depth->getNextDepthNormal());
}

// Places the combo at the key where the chain ended. A last tile that was packed or rotten earns
// none, since the hit was spent on opening or curing it.
void BehaviourMain::processCreateCombos() {
    combo record;
    if (lastPacked_ || lastRotten_ || !assignComboDataById(record, comboIdForLength(chain_.size()))) return;
    FoodTile* occupant = tileAt(lastKey_);
    // The removal normally leaves this key empty. A basket part that is still waiting for its
    // partners may hold the combo; any other tile left here blocks it.
    if (occupant && !UtilsBoard::isBasketTile(occupant)) {
        engine::log("BehaviourMain: key %d is taken; no combo", lastKey_);
        return;
    }
    ComboTile* created = ComboTile::createWithID(record.id);
    // This reference is handed to the registry by `own` when the combo gets its own cell. In a
    // basket it is dropped once setBasketCombo has been called.
    created->retain();
    created->setComboMask(board::comboMaskOf(record.id));
    created->setAppearAnimation(record.name);
    placeTile(created, lastKey_);
    boardcontent::playEffect(resourcePath(res::COMBO_APPEARS));
    if (occupant) {
        auto* basket = static_cast<ObstacleTile*>(occupant);
        basket->setBasketCombo(created);
        basket->setIsSelectionable(true);
        // The part becomes selectable and unspent again so that the combo can be used. Until then
        // the basket counts as incomplete for hits on its other parts.
        basket->setSpent(false);
        created->release();
    } else {
        ctx_.tiles->own(created);
        (*map_)[lastKey_] = created;
    }
}

void BehaviourMain::processAnalizeAdyacents() {
    std::uint64_t chainKeys = 0;
    for (const ChainTile& element : chain_) {
        // Bit k stands for key k, so keys 3 and 5 give 8 + 32 = 40. Invalid keys are skipped
        // because shifting by them could leave the 64-bit range.
        if (board::isValidKey(element.key())) chainKeys |= std::uint64_t{1} << element.key();
    }
    bool trayOpened = false;
    // The loop visits the set bits from the lowest up, as `rest & (rest - 1)` clears the lowest
    // one: 40 gives key 3, then 40 & 39 = 32 gives key 5.
    for (std::uint64_t rest = Algorithms::getAdyacentMask(chainKeys); rest != 0; rest &= rest - 1) {
        FoodTile* tile = tileAt(std::countr_zero(rest));
        if (!tile) continue;
        if (tile->getObstacle() == board::kEnigmaTray) {
            static_cast<ObstacleTile*>(tile)->consumeObstacle();
            obstacle_->trayAnimation(tile, ctx_.actionManager);
            trayOpened = true;
        } else if (tile->isRotten() && !(UtilsBoard::isBasketTile(tile) && tile->isSpent())) {
            tile->setRotten(false);
            ctx_.rotten->startRemoveAnimation(tile, 0.0f, ctx_.actionManager);
        }
    }
    // The delay is raised to 0.8 rather than added to, so several trays cost no more than one:
    // 0.26 becomes 0.8, while 1.3 stays.
    if (trayOpened) accumulator_ = std::max(accumulator_, 0.8f);
}

void BehaviourMain::processChangeDices() {
    const std::vector<int>& products = products_;
    bool rolled = false;
    // The dice are collected first, so the walk over the map is over before any roll starts.
    std::vector<ObstacleTile*> dice;
    for (const auto& [key, tile] : *map_) {
        if (tile->getObstacle() == board::kDice) dice.push_back(static_cast<ObstacleTile*>(tile));
    }
    for (ObstacleTile* tile : dice) {
        if (products.empty()) break;
        // The two draws are separate statements, which fixes their order; both may give the same
        // product.
        const int first = products[static_cast<size_t>(BoardRandom::draw(static_cast<int>(products.size())))];
        const int second =
            products[static_cast<size_t>(BoardRandom::draw(static_cast<int>(products.size())))];
        // Each roll's animator lives as long as its actions.
        TileObstacleAnimation* animator = TileObstacleAnimation::create(ctx_.tilesLayer);
        // Each roll is counted before it starts, and the board stays locked until the count is
        // back at 0.
        ++pendingDice_;
        engine::RefPtr<BehaviourMain> self(this);
        animator->diceAnimation(tile, ctx_.actionManager, first, second,
                                [self]() { self->onFinishDiceAnimation(); });
        rolled = true;
    }
    if (rolled) boardcontent::playEffect(resourcePath(res::OBSTACLE_CHAMELEON));
}

void BehaviourMain::onFinishDiceAnimation() {
    engine::RefPtr<BehaviourMain> keep(this);
    if (detached_) return;
    --pendingDice_;
    // The last dice to finish tries the unlock; checkActiveBoard refuses it if the cycles or drops
    // are still going.
    if (pendingDice_ == 0) checkActiveBoard();
}

// The order of the steps matters: chocolate leaves first, the tiles above then fall into the gaps,
// and the refill fills whatever is open in the top row after that. A step with nothing to animate
// sets its bit itself, so the cycle never waits for an event that will not come.
void BehaviourMain::onCheckAllProcess() {
    engine::RefPtr<BehaviourMain> keep(this);
    if (detached_) return;
    moved_ = false;
    received_ = 0;
    waiting_ = false;
    processMoveDownIngredients();
    processMoveDownTiles();
    processCreateTiles();
    if (!moved_) {
        onFinishMove();
    } else if (received_ == kExpected) {
        // Nothing to wait for (only chocolate dropped): the next cycle runs on the next frame.
        deferNextCycle();
    } else {
        waiting_ = true;
    }
}

// Going through the scheduler also keeps cycles from nesting inside one another. The task is tied
// to this object, so detach cancels it and the bare pointer in the callback stays valid.
void BehaviourMain::deferNextCycle() {
    if (!ctx_.scheduler) return;
    ctx_.scheduler->schedule(
        [this](float) {
            engine::RefPtr<BehaviourMain> keep(this);
            // The delay built up by the removal is meant for the first cycle; later ones start at
            // once.
            accumulator_ = 0.0f;
            onCheckAllProcess();
        },
        this, 0.0f, 0, 0.0f, false, kNextCycle);
}

void BehaviourMain::receive(int bit) {
    // The bits may come in either order: 1 and then 2 gives 3, which starts the next cycle. If
    // nothing fell, bit 1 was set in advance and the end of the refill is enough.
    received_ |= bit;
    if (!waiting_ || received_ != kExpected) return;
    // The flag is cleared before the new cycle, so a repeated end event cannot start a second one.
    waiting_ = false;
    accumulator_ = 0.0f;
    onCheckAllProcess();
}

void BehaviourMain::onEndAllAnimationFall(engine::EventCustom* event) {
    engine::RefPtr<BehaviourMain> keep(this);
    // An end event that comes while no cycle is waiting is ignored.
    if (waiting_) receive(kFallDone);
}

void BehaviourMain::onEndAnimationCreateTiles(engine::EventCustom* event) {
    engine::RefPtr<BehaviourMain> keep(this);
    if (waiting_) receive(kRefillDone);
}

void BehaviourMain::processMoveDownIngredients() {
    bool dropped = false;
    // Row by row from the bottom; only the key walked is taken out of the map.
    for (std::uint64_t rest = map_->keyMask(); rest != 0; rest &= rest - 1) {
        const int key = std::countr_zero(rest);
        const int row = board::rowOf(key);
        const int column = board::columnOf(key);
        FoodTile* tile = tileAt(key);
        // A dice showing chocolate stays: it rolls on every move, and a dice that left the board
        // in the middle of its roll would never report the roll's end.
        if (!tile || tile->getID() != board::kChocolate || tile->isCombo() ||
            tile->getObstacle() == board::kDice) {
            continue;
        }
        // Looks down the column past holes and empty cells to the first real tile; the chocolate
        // drops only if that is a void cell. In row 0 there is nothing below, so chocolate there
        // stays.
        int below = row - 1;
        FoodTile* found = nullptr;
        for (; below >= 0; --below) {
            FoodTile* candidate = tileAt(board::keyOf(below, column));
            if (!candidate || candidate->getObstacle() == board::kEmptyCell) continue;
            found = candidate;
            break;
        }
        if (!found || found->getObstacle() != board::kVoidCell) continue;
        tile->getSprite()->setLocalZOrder(ctx_.depth->getNextDepthNormal());
        TileFallAnimation* animator = TileFallAnimation::create();
        engine::RefPtr<BehaviourMain> self(this);
        engine::RefPtr<FoodTile> chocolate(tile);
        // With accumulator_ at 0.26 the drop gets a delay of 0.16, and the 0.1 added after the
        // loop gives the falls and the refill 0.36.
        animator->moveTileIngredient(
            tile, row, 1, accumulator_ - 0.1f, map_, ctx_.actionManager,
            [self, chocolate, column]() { self->onFinishBlenderAnimation(chocolate.get(), column); });
        ++pendingDrops_;
        // The count is what refillChoice compares with the level's limit, so a chocolate that
        // leaves makes room for another. The test keeps it from going below 0.
        if (gameManager()->chocolateCreated > 0) --gameManager()->chocolateCreated;
        // Erasing the key now lets the tiles above fall in this same cycle, while the sprite is
        // still on its way.
        map_->erase(key);
        dropped = true;
    }
    if (dropped) {
        accumulator_ += 0.1f;
        moved_ = true;
    }
}

void BehaviourMain::onFinishBlenderAnimation(FoodTile* tile, int column) {
    engine::RefPtr<BehaviourMain> keep(this);
    if (detached_) return;
    --pendingDrops_;
    gameManager()->activeBlender(column);
    // The chocolate is credited when it arrives, before the unlock below, so the end-of-game check
    // there already sees it.
    gameManager()->consumeIngredient(board::kChocolate, 1);
    engine::NotificationCenter::getInstance()->postNotification(board::eventNames().onEndAnimationRemove,
                                                                tile);
    if (pendingDrops_ == 0) checkActiveBoard();
}

void BehaviourMain::processMoveDownTiles() {
    // Bit k: key k is a hole under a tile that stays, which tiles beside it may slide into. A hole is
    // one when the first tile above it in its column stays (every present key holds a tile).
    const std::uint64_t present = map_->keyMask();
    std::uint64_t holes = 0;
    for (std::uint64_t rest = ~present; rest != 0; rest &= rest - 1) {
        const int hole = std::countr_zero(rest);
        int above = hole + board::kColumns;
        while (above < board::kCells && (present >> above & 1) == 0)
            above += board::kColumns;
        // With no tile above, the cell is not marked, since the refill can reach it from the top.
        // Bits past the last cell drop out here too.
        if (above >= board::kCells) continue;
        FoodTile* tile = map_->tileAt(above);
        if (!tile->canFall() && tile->getObstacle() != board::kVoidCell) holes |= std::uint64_t{1} << hole;
    }
    bool fell = false;
    // Row by row from the bottom, each tile seeing the holes the ones before it left: the next key
    // that has something to fall into, on the map as it is now.
    for (int from = board::kColumns; from < board::kCells;) {
        const std::uint64_t ahead =
            TileFallAnimation::fallCandidates(map_->keyMask(), holes) & (~std::uint64_t{0} << from);
        if (ahead == 0) break;
        const int key = std::countr_zero(ahead);
        from = key + 1;
        FoodTile* tile = tileAt(key);
        if (!tile || !tile->canFall()) continue;
        if (fall_->moveTileDown(board::columnOf(key), board::rowOf(key), accumulator_, map_, holes,
                                ctx_.actionManager)) {
            fell = true;
        }
    }
    if (fell) {
        moved_ = true;
    } else {
        // Nothing fell, so no end event will come for this step and its bit is set here.
        received_ |= kFallDone;
    }
}

int BehaviourMain::refillChoice(const LevelXMLReader& level, int roll, int chocolateDealt) {
    const int kind = level.rollObstacle(roll);
    // Only pooled obstacles that fall are dealt: a tray in the top row would never come down and
    // the column under it would stay empty. The rolls of the others go to food.
    if (kind >= board::kFoodBox && kind <= board::kDice)
        return ObstacleTile::kindCanFall(kind) ? kind : board::kPlain;
    if (kind != board::kPlain) return board::kPlain;
    // A level whose own chocolate percent is 0 deals none, also on the roll 0 of a level without
    // obstacles.
    const int obstacleTotal = level.obstacleOrder.empty() ? 0 : level.obstacleOrder.back().second;
    // With an obstacle total of 10 and a chocolate percent of 15, a roll of 12 gives chocolate and
    // a roll of 20 food. Once the limit is reached, 12 gives food as well.
    if (level.chocolatePercent > obstacleTotal && roll <= level.chocolatePercent &&
        chocolateDealt < level.chocolateLimit) {
        return kRefillChocolate;
    }
    return board::kPlain;
}

// Fills the open cells of the top row only; lower holes are filled by the falls of later cycles.
// New tiles enter the map after the fall step, so they move down in the next cycle at the
// earliest.
void BehaviourMain::processCreateTiles() {
    const std::vector<int>& products = dealt_;
    const LevelXMLReader& level = *LevelXMLReader::getInstance();
    bool created = false;
    for (int column = 0; column < board::kColumns; ++column) {
        const int key = board::keyOf(board::kRows - 1, column);
        if (tileAt(key)) continue;
        // Stopping here leaves the refill bit set below, so the move can still end with open
        // cells.
        if (products.empty()) {
            engine::log("BehaviourMain: the level deals no food; the top row stays open");
            break;
        }
        // Food and roll are both drawn for every open cell, even if chocolate then replaces the
        // food, so the number of these draws does not depend on the outcome.
        const int food = products[static_cast<size_t>(BoardRandom::draw(static_cast<int>(products.size())))];
        const int roll = BoardRandom::draw(100);
        const int kind = refillChoice(level, roll, gameManager()->chocolateCreated);
        FoodTile* tile = nullptr;
        if (kind > board::kPlain) {
            tile = ctx_.factory->getObstaclePool(kind, food, 0);
        } else if (kind == kRefillChocolate) {
            ++gameManager()->chocolateCreated;
            tile = ctx_.factory->getTilePool();
            tile->setID(board::kChocolate);
            tile->setIsSelectionable(false);
        } else {
            tile = ctx_.factory->getTilePool();
            tile->setID(food);
        }
        placeTile(tile, key);
        ctx_.tiles->own(tile);
        (*map_)[key] = tile;
        // The new tiles get the same delay as the falls, so both start together.
        new_->startNewTileAnimation(tile->getSprite(), tile->getAssetsToAnimate(), accumulator_,
                                    ctx_.actionManager);
        created = true;
    }
    if (created) {
        moved_ = true;
    } else {
        received_ |= kRefillDone;
    }
}

void BehaviourMain::processSendEventMoveDone() {
    gameManager()->moveDone(counter_.getCounters());
}

void BehaviourMain::onFinishMove() {
    // Set once a cycle has moved nothing. Dice may still be rolling and chocolate dropping, in
    // which case their last callback makes the unlock.
    finished_ = true;
    checkActiveBoard();
}

void BehaviourMain::checkActiveBoard() {
    engine::RefPtr<BehaviourMain> keep(this);
    // The end of the cycles, the last dice and the last drop all call this, and whichever comes
    // last gets through. The activated_ flag makes the unlock happen once per behaviour.
    if (detached_ || !finished_ || pendingDice_ > 0 || pendingDrops_ > 0 || activated_) return;
    activated_ = true;
    // The guarantee and the end-of-game check run before the notification, while the board is
    // still locked. A behaviour run with an empty chain has no last key and passes 0.
    if (ctx_.noMoveGuarantee) ctx_.noMoveGuarantee->checkToSwap(lastKey_ < 0 ? 0 : lastKey_);
    if (LevelXMLReader::getInstance()->gameMode == 1) gameManager()->checkEndGameMilkshake();
    engine::NotificationCenter::getInstance()->postNotification(gameManager()->names.activateBoard);
}

void BehaviourMain::payForTile(FoodTile* tile, float delay) {
    // The tile's rot is read at the time of the call, not after the delay.
    if (tile->isRotten()) return;
    const engine::Vec2 position = tile->getSprite()->getPosition();
    showMoneyFx(true, delay, position.x - board::kHalfCellWidth, position.y - board::kHalfCellHeight);
}

void BehaviourMain::showMoneyFx(bool addMoney, float delay, float x, float y) {
    // Without money effects in the context nothing is shown.
    if (ctx_.moneyEffects) ctx_.moneyEffects->showMoneyFx(addMoney, delay, x, y);
}
