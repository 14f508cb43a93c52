/*
 * Owns one level's board and drives it from building to the end. Building fills the map, then
 * input stays locked during the opening sweep. A finished chain arrives as a notification and is
 * given to a behaviour chosen by its combo mask, which works on the shared map through context().
 * update steps the running behaviour, the retired ones and the spread of rot. Tiles placed here
 * are owned through tiles_ and must leave the map before returnTile. The level's end replaces ice
 * creams, fires the combos, may start the kitchen fever and reports the result.
 */
#include "game/board/FoodBoard.h"
#include "game/content/ResourcePaths.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "game/board/Algorithms.h"
#include "game/board/BehaviourCinnamonCoffee.h"
#include "game/board/BehaviourCinnamonIceCream.h"
#include "game/board/BehaviourCombo.h"
#include "game/board/BehaviourKitchenFever.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BehaviourRainbowCoffee.h"
#include "game/board/Blender.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/BoardRandom.h"
#include "game/board/Cell.h"
#include "game/board/ComboTile.h"
#include "game/board/FactoryTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "game/board/KitchenFever.h"
#include "game/board/MoneyEffects.h"
#include "game/board/ObstacleTile.h"
#include "game/board/SwapTiles.h"
#include "game/board/TileNewAnimation.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/TileRottenAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"

namespace {

managers::GameManager* gameManager() {
    return managers::GameManager::getInstance();
}

constexpr int kFoodPoolCapacity = 80;
constexpr int kObstaclePoolCapacity = 10;
constexpr int kPresetLevel = 8;
// The special mix.
constexpr size_t kBoosterMixTiles = 3;
constexpr float kBoosterMixLock = 1.6f;
constexpr float kComboFlashDelay = 0.2f;
constexpr const char* kBoosterFx = "_TR/_anims/boosters_vfx";
constexpr const char* kBoosterFxMovement = "specialMix";
constexpr float kBoosterFxTime = 2.5f;
// The level's end.
constexpr float kFireAfterTransform = 0.8f;
constexpr float kCheckFeverDelay = 0.5f;
constexpr int kFirstFeverLevel = 4;

engine::Node* makeLayer(float x) {
    engine::Node* layer = engine::Node::create();
    layer->setPosition(x, 0.0f);
    return layer;
}

}  // namespace

FoodBoard* FoodBoard::createWithUI(engine::Node* boardNode, engine::Node* sceneLayer,
                                   engine::Node* clipsContainer) {
    auto* board = new FoodBoard();
    if (!board->initWithUI(boardNode, sceneLayer, clipsContainer)) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

FoodBoard::FoodBoard() = default;

FoodBoard::~FoodBoard() {
    // Observers and listeners hold the board as a plain pointer, so they go first; a notification
    // sent during the teardown then finds no half-destroyed board.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    listeners_.clear();
    // Nothing of the board runs any more: pending callbacks drop what they hold while the board's
    // parts are still there.
    if (getActionManager()) getActionManager()->removeAllActions();
    if (getScheduler()) getScheduler()->unscheduleAll();
    // Behaviours work through pointers to map_, depth_ and tiles_, which are members of this
    // board. Detaching comes before letting go, because someone else may still hold a reference to
    // the behaviour.
    if (behaviour_) behaviour_->detach();
    behaviour_.reset();
    for (const auto& old : retired_)
        old->detach();
    retired_.clear();
    for (const auto& blender : blenders_) {
        if (blender->getNode()) blender->getNode()->removeFromParent();
    }
    for (engine::Node* layer :
         {cellsLayer_.get(), emptyCellsLayer_.get(), tilesLayer_.get(), effectsLayer_.get()}) {
        // The parent node holds its own references to the layers, so without this they would stay
        // in the scene after the board is gone.
        if (layer) layer->removeFromParent();
    }
}

// The order of the steps matters. Layers exist before anything is added to them, and empty and
// void cells are on the map before tiles are dealt. The swap check follows the preset combos, so
// it judges the board as it will be played. The observers are registered before the opening sweep,
// since the board waits for activateBoard after it.
bool FoodBoard::initWithUI(engine::Node* boardNode, engine::Node* sceneLayer, engine::Node* clipsContainer) {
    using namespace engine;
    const LevelXMLReader& level = *LevelXMLReader::getInstance();
    // 1. The board's own clock; every draw of this board follows from this seed.
    init(boardNode);
    boardNode_ = boardNode;
    clipsContainer_ = clipsContainer;
    BoardRandom::seedFromClock();

    // 2. Layers.
    cellsLayer_ = makeLayer(50.0f);
    emptyCellsLayer_ = makeLayer(50.0f);
    tilesLayer_ = makeLayer(52.0f);
    effectsLayer_ = makeLayer(55.0f);
    moneyEffects_ = MoneyEffects::create(effectsLayer_.get());

    // 3, 4. Cells, empty and void cells.
    std::vector<int> emptyCells;
    buildCells(level, emptyCells);

    // 5.
    if (boardNode_) {
        for (Node* layer :
             {cellsLayer_.get(), emptyCellsLayer_.get(), tilesLayer_.get(), effectsLayer_.get()})
            boardNode_->addChild(layer);
    }

    // 6. Pools for the obstacle kinds the level deals.
    std::vector<int> kinds;
    for (const auto& entry : level.obstaclePercents)
        kinds.push_back(entry.first);
    factory_ = FactoryTile::create(kFoodPoolCapacity, kinds, kObstaclePoolCapacity);

    // 7. Chain input, the guarantee, hints and the animators.
    handling_ = HandlingChain::create(&map_, tilesLayer_.get(), clipsContainer_);
    handling_->setDepthManager(&depth_);
    handling_->setTileRegistry(&tiles_);
    getScheduler()->scheduleUpdate(handling_.get(), 0, false);
    swap_ = SwapTiles::create(&map_);
    hints_ = HintTiles::create(&map_, cellsLayer_.get(), getActionManager());
    hints_->setDepthManager(&depth_);
    hints_->stop();
    getScheduler()->scheduleUpdate(hints_.get(), 0, false);
    newAnimation_ = TileNewAnimation::create(tilesLayer_.get());
    rottenAnimation_ = TileRottenAnimation::create(tilesLayer_.get());
    if (level.rottenApply) {
        TileRottenAnimation::preload();
        rottenAnimation_->prepare(board::kCells);
    }
    removeAnimation_ = TileRemoveAnimation::create();

    // 8, 9. Tiles.
    buildTiles(level);

    // 10.
    if (level.level == kPresetLevel) presetLevelEight();

    // 11. Blenders under the columns of a milkshake level.
    if (level.gameMode == 1) {
        for (int column = 0; column < board::kColumns; ++column) {
            Blender* blender = Blender::create();
            blender->getNode()->setPosition(static_cast<float>(column) * board::kCellWidth, -35.0f);
            tilesLayer_->addChild(blender->getNode());
            blenders_.push_back(blender);
        }
    }

    // 12.
    swap_->checkToSwap(0);

    // 13.
    kitchenFever_ = KitchenFever::createWithUI(nullptr);
    kitchenFever_->setTilesLayer(tilesLayer_.get());
    kitchenFever_->setClipsContainer(clipsContainer_);
    kitchenFever_->setEffectsLayer(effectsLayer_.get());
    kitchenFever_->setRemoveAnimation(removeAnimation_.get());
    kitchenFever_->setHandlingChain(handling_.get());
    kitchenFever_->setMap(&map_);
    kitchenFever_->setTileRegistry(&tiles_);

    // 14, 15.
    registerObservers(sceneLayer);
    startAnimationMap();
    return true;
}

void FoodBoard::buildCells(const LevelXMLReader& level, std::vector<int>& emptyCells) {
    using namespace engine;
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            const int key = board::keyOf(row, column);
            Cell* cell = Cell::create();
            cellsLayer_->addChild(cell, 0, key);
            cell->setPosition(board::cellCenter(row, column));
            // Level records count rows from the top, board rows from the bottom: with eight rows,
            // board row 0 reads record row 7.
            const btile* record = level.getTile(column, board::kRows - 1 - row);
            if (!record || (record->obstacle != board::kEmptyCell && record->obstacle != board::kVoidCell))
                continue;
            ObstacleTile* tile = ObstacleTile::createWithID(record->obstacle, 1, 0);
            tile->retain();
            // The retain makes one reference and the registry takes it over. A later successful
            // disown hands that reference back, and whoever called it must release it or pass it
            // on.
            tiles_.own(tile);
            tile->getSprite()->setPosition(board::cellCenter(row, column));
            emptyCellsLayer_->addChild(tile->getSprite());
            map_[key] = tile;
            if (record->obstacle == board::kEmptyCell) emptyCells.push_back(key);
        }
    }
    // The shape of an empty cell depends on its neighbours, so this needs a second pass, after all
    // the empty cells are on the map.
    auto isEmpty = [this](int key) {
        auto it = map_.find(key);
        return it != map_.end() && it->second->getObstacle() == board::kEmptyCell;
    };
    for (int key : emptyCells) {
        const int column = board::columnOf(key);
        int n = 1;
        // The picture number is 1 plus 1 for an empty neighbour on the left, 2 above, 4 on the
        // right and 8 below: empty on the left and below gives 10, all four give 16. Left and
        // right need the column test because keys run on from row to row: key 8 is in column 0,
        // and key 7 is the far end of the row below.
        if (column > 0 && isEmpty(key - 1)) n += 1;
        if (isEmpty(key + 8)) n += 2;
        if (column < board::kColumns - 1 && isEmpty(key + 1)) n += 4;
        if (isEmpty(key - 8)) n += 8;
        static_cast<ObstacleTile*>(map_[key])->changeEmptyTile(n);
    }
}

void FoodBoard::buildTiles(const LevelXMLReader& level) {
    using namespace engine;
    std::vector<int> products;
    for (const std::string& product : level.products)
        products.push_back(std::atoi(product.c_str()));
    // The chocolate entry is taken out of the list the random draws use; a cell gets chocolate
    // when its record names it.
    auto chocolate = std::find(products.begin(), products.end(), board::kChocolate);
    if (chocolate != products.end()) products.erase(chocolate);
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            const btile* record = level.getTile(column, board::kRows - 1 - row);
            if (!record) continue;
            const int kind = record->obstacle;
            const int food = record->ingredient;
            // A food of -100 leaves a hole with no tile. Other negative values ask for a random
            // food, and zero or more is the food itself.
            if (kind == board::kEmptyCell || kind == board::kVoidCell || food == -100) continue;
            FoodTile* tile =
                kind < 1 ? factory_->getTilePool() : factory_->getObstaclePool(kind, 1, record->part);
            if (food < 0) {
                // The draw is made even for a food box, which keeps its own id, so a box uses up a
                // number like any other random cell and the later cells of a seeded board depend
                // on it. With no products the id is 0 and nothing is drawn.
                const int drawn =
                    products.empty()
                        ? 0
                        : products[static_cast<size_t>(BoardRandom::draw(static_cast<int>(products.size())))];
                if (tile->getObstacle() != board::kFoodBox) tile->setID(drawn);
            } else {
                tile->setID(food);
            }
            if (tile->getID() == board::kChocolate) {
                ++gameManager()->chocolateCreated;
                tile->setIsSelectionable(false);
            }
            const int key = board::keyOf(row, column);
            Sprite* sprite = tile->getSprite();
            sprite->setPosition(board::cellCenter(row, column));
            // Tiles start at no size; startAnimationMap hands their sprites to the appear
            // animation.
            sprite->setScale(0.0f);
            // Part 1 carries the two sprites of the whole basket; the other parts add none. The
            // tiles lie between them: the back is at depth 10, plain tiles cycle from 100 to 400,
            // chained ones up to 800, and the front is at 1300.
            if (kind >= board::kBasketHorizontal && kind <= board::kBasketSquare && record->part == 1) {
                for (Sprite* part : {tile->getSpriteBasket(), tile->getSpriteBasketFront()}) {
                    part->setPosition(board::cellCenter(row, column));
                    part->setOpacity(255);
                }
                tilesLayer_->addChild(tile->getSpriteBasket(), depth_.getDepthBasketBack());
                tilesLayer_->addChild(tile->getSpriteBasketFront(), depth_.getDepthBasketFront());
            }
            tilesLayer_->addChild(sprite, depth_.getNextDepthNormal());
            tiles_.own(tile);
            map_[key] = tile;
        }
    }
}

void FoodBoard::presetLevelEight() {
    using namespace engine;
    const std::pair<int, const char*> presets[] = {{34, "cinamonRoll"}, {35, "coffe"}};
    const int ids[] = {board::kCinnamonRoll, board::kCoffeeMaker};
    for (int i = 0; i < 2; ++i) {
        const int key = presets[i].first;
        auto it = map_.find(key);
        if (it == map_.end()) continue;
        FoodTile* old = it->second;
        // The entry is erased before the tile is handed back, because returnTile refuses a tile
        // that is still on the map. A preset key without a tile is passed over, so no combo is put
        // into a hole.
        map_.erase(it);
        returnTile(old);
        ComboTile* combo = ComboTile::createWithID(ids[i]);
        combo->retain();
        tiles_.own(combo);
        combo->setComboMask(board::comboMaskOf(ids[i]));
        combo->setAppearAnimation(presets[i].second);
        Sprite* sprite = combo->getSprite();
        sprite->setScale(1.0f);
        sprite->setRotation(0.0f);
        sprite->setOpacity(255);
        sprite->setPosition(board::cellCenter(key));
        tilesLayer_->addChild(sprite, static_cast<int>(tilesLayer_->getChildrenCount()) - 1);
        map_[key] = combo;
    }
}

void FoodBoard::registerObservers(engine::Node* sceneLayer) {
    using namespace engine;
    auto* centre = NotificationCenter::getInstance();
    const auto& names = gameManager()->names;
    centre->addObserver(this, &FoodBoard::activateBoard, names.activateBoard);
    centre->addObserver(this, &FoodBoard::deactivateBoard, names.disableBoard);
    centre->addObserver(this, &FoodBoard::onMatchTiles, board::eventNames().onMatchTiles);
    centre->addObserver(this, &FoodBoard::onTouchFirstTile, board::eventNames().onTouchTile);
    centre->addObserver(this, &FoodBoard::onMatchWrong, board::eventNames().onMatchWrong);
    centre->addObserver(this, &FoodBoard::onExecuteBehaviourKitchen,
                        board::eventNames().onBehaviourKitchenFever);
    centre->addObserver(this, &FoodBoard::onEndKitchenFever, board::eventNames().onEndKitchenFever);
    centre->addObserver(this, &FoodBoard::onEndAnimationTileRemove, board::eventNames().onEndAnimationRemove);
    centre->addObserver(this, &FoodBoard::onEndAllAnimationFinish,
                        board::eventNames().onEndAllAnimationFinish);
    for (const std::string* name : {&names.coffeeComboRun, &names.cinnamonComboRun}) {
        auto onEvent = [this](EventCustom* event) { this->onEvent(event); };
        // With a scene layer the two listeners are tied to that node; without one they are
        // registered on their own. Both kinds are kept in listeners_, which the destructor clears
        // because the lambda holds a plain pointer.
        if (sceneLayer) {
            listeners_.addWithNode(sceneLayer, *name, onEvent);
        } else {
            listeners_.add(*name, onEvent);
        }
    }
}

void FoodBoard::startAnimationMap() {
    handling_->lock();
    deactivated_ = true;
    bool started = false;
    // The sweep runs diagonally from the top left corner. Eight rows and eight columns give 15
    // diagonals, numbered by column plus distance from the top row: row 6, column 2 is on diagonal
    // 3 and starts after 0.3 seconds. Empty and void cells take no part.
    for (int diagonal = 0; diagonal < 15; ++diagonal) {
        for (int row = board::kRows - 1; row >= 0; --row) {
            const int column = diagonal - (board::kRows - 1 - row);
            if (column < 0 || column >= board::kColumns) continue;
            auto it = map_.find(board::keyOf(row, column));
            if (it == map_.end()) continue;
            const int kind = it->second->getObstacle();
            if (kind == board::kEmptyCell || kind == board::kVoidCell) continue;
            newAnimation_->startAppearTileAnimation(it->second->getSprite(),
                                                    0.1f * static_cast<float>(diagonal), getActionManager());
            started = true;
        }
    }
    if (!started) {
        // Nothing to sweep in: the board still reports that it is ready, on the next frame.
        const std::string& name = gameManager()->names.activateBoard;
        // Run as an action rather than posted here, because initWithUI has not returned yet and
        // its caller does not have the board. The name is copied into the lambda.
        getActionManager()->addAction(engine::CallFunc::create([name]() {
                                          engine::NotificationCenter::getInstance()->postNotification(name);
                                      }),
                                      tilesLayer_.get(), false);
    }
}

void FoodBoard::update(float dt) {
    // A step below can post a notification whose receiver lets go of the board; this reference
    // keeps it alive until the update is over.
    engine::RefPtr<FoodBoard> keep(this);
    FObject::update(dt);
    moneyEffects_->update(dt);
    kitchenFever_->update(dt);
    if (behaviour_) behaviour_->update(dt);
    updateRetired(dt);
    onUpdateCreateFottenTile(dt);
    // Tested after the behaviour's step, so a move that comes to rest in this frame lets the end
    // start in the same frame. The flag is cleared first, so the sequence starts once.
    if (clearPending_ && (!behaviour_ || !behaviour_->isResolving())) {
        clearPending_ = false;
        onTransformIceCream();
    }
}

void FoodBoard::updateRetired(float dt) {
    // Walked by index, since a behaviour's update may lead to another one being retired, and the
    // growing vector would invalidate iterators. After an erase the index stays, because the next
    // entry has moved into its place.
    for (size_t i = 0; i < retired_.size();) {
        engine::RefPtr<BehaviourMain> old = retired_[i];
        old->update(dt);
        if (old->isPlayedOut()) {
            retired_.erase(retired_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// The first activation follows the opening sweep: it announces levelReadyGo and leaves the lock in
// place. A later one unlocks the board, restarts the hints and checks for moves. During the
// level's end the same notification instead means that the firing of all combos is over.
void FoodBoard::activateBoard(engine::Ref* sender) {
    auto* manager = gameManager();
    if (isClearingForEnd()) {
        // The level's end keeps the board locked; a firing of every combo leads to its next step.
        if (endStep_ == EndStep::CHECK_KITCHEN_FEVER) onCheckKitchenFever();
        return;
    }
    // After a win the board stays locked, and inputEnabled is left as it was.
    if (manager->gameWin()) return;
    if (firstActivation_) {
        firstActivation_ = false;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            manager->names.levelReadyGo);
    } else {
        if (deactivated_) {
            handling_->unlock();
            deactivated_ = false;
        }
        if (hints_->isEnabled()) hints_->restart();
        checkHasMoreMove();
    }
    manager->inputEnabled = true;
}

void FoodBoard::deactivateBoard(engine::Ref* sender) {
    handling_->lock();
    deactivated_ = true;
}

void FoodBoard::onUnlockBoard(engine::Ref* sender) {
    handling_->unlock();
}

void FoodBoard::checkHasMoreMove() {
    // A combo that can fire counts as a move by itself, so the search for a matching chain is
    // needed just when no combo can. The log line below may also appear in the middle of a move,
    // but the event is sent for a board at rest.
    for (const auto& [key, tile] : map_) {
        if (tile->isCombo() && Algorithms::canFireCombo(map_, key)) return;
    }
    if (hints_->hasPosibleMatch()) return;
    engine::log("::::: No more moves ::::");
    // Mid-move the map has holes; only a board at rest is judged.
    if ((behaviour_ && behaviour_->isResolving()) || isClearingForEnd()) return;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        board::eventNames().noMoreMoves);
}

// Bundles pointers to the board's parts for a behaviour. Some point straight at members, so a
// context is valid no longer than the board, and a behaviour must be detached before the board
// goes.
BoardContext FoodBoard::context() {
    BoardContext context;
    context.map = &map_;
    context.tilesLayer = tilesLayer_.get();
    context.cellsLayer = cellsLayer_.get();
    context.effectsLayer = effectsLayer_.get();
    context.scheduler = getScheduler();
    context.actionManager = getActionManager();
    context.factory = factory_.get();
    context.noMoveGuarantee = swap_.get();
    context.hints = hints_.get();
    context.moneyEffects = moneyEffects_.get();
    context.depth = &depth_;
    context.rotten = rottenAnimation_.get();
    context.tiles = &tiles_;
    return context;
}

namespace {

BehaviourMain* newBehaviour(int mask, const BoardContext& context) {
    // The mask joins one bit for each combo kind in the chain, so two combos of the same kind look
    // like one and get BehaviourCombo. A mask of no combo, or of all three kinds at once, falls
    // through to BehaviourMain.
    switch (mask) {
        case board::kMaskCoffeeMaker:
        case board::kMaskIceCream:
        case board::kMaskCinnamonRoll:
            return new BehaviourCombo(context);
        case board::kMaskIceCream | board::kMaskCoffeeMaker:
            return new BehaviourRainbowCoffee(context);
        case board::kMaskCinnamonRoll | board::kMaskCoffeeMaker:
            return new BehaviourCinnamonCoffee(context);
        case board::kMaskCinnamonRoll | board::kMaskIceCream:
            return new BehaviourCinnamonIceCream(context);
        default:
            return new BehaviourMain(context);
    }
}

}  // namespace

engine::RefPtr<BehaviourMain> FoodBoard::getBehaviour(int mask) {
    BehaviourMain* made = newBehaviour(mask, context());
    engine::RefPtr<BehaviourMain> behaviour(made);
    made->release();  // the reference `new` gave; the pointer holds its own
    return behaviour;
}

void FoodBoard::onMatchTiles(engine::Ref* sender) {
    engine::RefPtr<FoodBoard> keep(this);
    // Two behaviours must not change the map at once, so a chain that arrives during a resolving
    // move is dropped, not queued.
    if (behaviour_ && behaviour_->isResolving()) {
        engine::log("FoodBoard: a chain arrived while the last move is still resolving; ignored");
        return;
    }
    lastChain_ = handling_->getChain();
    // The old behaviour is detached before the new one is made, and this reference holds it while
    // behaviour_ is overwritten. If it still has something to show it moves to retired_, where
    // updateRetired steps it to its end.
    engine::RefPtr<BehaviourMain> previous(behaviour_);
    if (previous) {
        previous->detach();
        // What it still shows (a combo's last animation, a blast's tiles) plays out first.
        if (!previous->isPlayedOut()) retired_.push_back(previous);
    }
    behaviour_ = getBehaviour(handling_->getComboMask());
    // Running the chain can send notifications that replace behaviour_. The local reference keeps
    // the running behaviour alive until run returns.
    engine::RefPtr<BehaviourMain> current(behaviour_);
    current->run(lastChain_);
}

void FoodBoard::onTouchFirstTile(engine::Ref* sender) {
    // A touch silences the hints while a chain is traced. They start again in onMatchWrong if the
    // chain fails, or in activateBoard once a move is over.
    hints_->stop();
}

void FoodBoard::onMatchWrong(engine::Ref* sender) {
    if (hints_->isEnabled()) hints_->restart();
}

void FoodBoard::onExecuteBehaviourKitchen(engine::Ref* sender) {
    engine::RefPtr<FoodBoard> keep(this);
    if (behaviour_ && behaviour_->isResolving()) {
        engine::log("FoodBoard: every combo was to fire while a move is still resolving; put off");
        // The level's end waits for this firing: it comes once the move is over.
        if (isClearingForEnd()) {
            // The repeated post lands in this same method, so it goes on being put off until the
            // move has come to rest. The lambda captures nothing, so it does not depend on the
            // board.
            after(0.0f, []() {
                engine::NotificationCenter::getInstance()->postNotification(
                    board::eventNames().onBehaviourKitchenFever);
            });
        }
        return;
    }
    // The combos are gathered into a chain of their own before running, because the behaviour
    // changes the map. Spent ones are left out. With no combo the chain is empty, and the
    // behaviour is still run.
    Chain combos;
    for (const auto& [key, tile] : map_) {
        if (tile->isCombo() && !tile->isSpent())
            combos.push_back({board::rowOf(key), board::columnOf(key), tile});
    }
    engine::RefPtr<BehaviourMain> previous(behaviour_);
    if (previous) {
        previous->detach();
        if (!previous->isPlayedOut()) retired_.push_back(previous);
    }
    auto* made = new BehaviourKitchenFever(context());
    behaviour_ = made;
    made->release();  // the pointer holds its own reference
    engine::RefPtr<BehaviourMain> current(behaviour_);
    current->run(combos);
}

void FoodBoard::onEndKitchenFever(engine::Ref* sender) {
    // Outside the level's end the notification is ignored. During it, a won game goes on to drop
    // the tiles and report levelComplete, while any other result is passed on as gameManagerEnd.
    if (!clearing_) return;
    auto* manager = gameManager();
    if (manager->isGameWin()) {
        onFinishTilesAnimation();
    } else {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            manager->names.gameManagerEnd);
    }
}

void FoodBoard::onEndAllAnimationFinish(engine::Ref* sender) {}

void FoodBoard::onEvent(engine::EventCustom* event) {
    if (behaviour_) behaviour_->onEvent(event);
}

void FoodBoard::stopTileActions(FoodTile* tile) {
    engine::ActionManager* manager = getActionManager();
    // Actions are bound to single nodes, so each node of the tile has to be cleared. An action
    // left running would go on changing the tile after the pool has handed it to another cell.
    for (engine::Node* node :
         {static_cast<engine::Node*>(tile->getSprite()), static_cast<engine::Node*>(tile->getTileAndCircle()),
          tile->getTileContainer(), tile->getTile()}) {
        if (node) manager->removeAllActionsFromTarget(node);
    }
}

// Takes back a tile that has left the board. The caller must erase it from the map first: a tile
// still found there is kept, as freeing it would leave the map with a dangling pointer. What
// follows depends on the kind: combos are disposed and released, food and recyclable obstacles go
// to the pools, other obstacles are released.
void FoodBoard::returnTile(FoodTile* tile) {
    if (const int key = map_.keyOf(tile); key >= 0) {
        engine::log("FoodBoard: a tile still on the board at %d was handed back; kept", key);
        return;
    }
    if (tile->getSprite()) tile->getSprite()->removeFromParent();
    auto* obstacle = tile->isClassObstacle() ? static_cast<ObstacleTile*>(tile) : nullptr;
    // A basket's first part is let go by the basket's removal.
    if (obstacle && !obstacle->isRecyclable() && obstacle->getStartKind() >= board::kBasketHorizontal &&
        obstacle->getStartKind() <= board::kBasketSquare && obstacle->getBasketID() == 1) {
        return;
    }
    // From here on this method holds the registry's reference. A tile the registry does not know
    // is refused, which also stops a second return of the same tile from releasing it again.
    if (!tiles_.disown(tile)) {
        engine::log("FoodBoard: a tile the board does not hold was handed back; ignored");
        return;
    }
    // A basket holding a combo also answers true to isCombo but is no ComboTile, so obstacles must
    // be kept out of the cast below.
    if (tile->isCombo() && !obstacle) {
        // Combos are not pooled.
        static_cast<ComboTile*>(tile)->dispose();
        tile->release();
        return;
    }
    stopTileActions(tile);
    if (!obstacle) {
        // The pool takes over the reference that disown gave back, so there is no release on this
        // branch.
        factory_->addTilePool(tile);
    } else if (obstacle->isRecyclable()) {
        factory_->addObstaclePool(obstacle);
    } else {
        obstacle->release();
    }
}

void FoodBoard::onEndAnimationTileRemove(engine::Ref* object) {
    auto* tile = dynamic_cast<FoodTile*>(object);
    // Senders that are not tiles, and tiles whose content is already disposed of, are ignored. The
    // reference taken next keeps the tile valid while returnTile gives up the board's own.
    if (!tile || !tile->getSprite() || !tile->getTile()) return;
    engine::RefPtr<FoodTile> keep(tile);
    if (tile->isClassObstacle()) {
        auto* obstacle = static_cast<ObstacleTile*>(tile);
        // A spent basket part, or an obstacle holding a combo, loses its sprite and nothing else:
        // it keeps its place on the map and its owner.
        if ((UtilsBoard::isBasketTile(obstacle) && obstacle->isSpent()) || obstacle->isCombo()) {
            // It stays where it is; its basket's removal lets it go.
            tile->getSprite()->removeFromParent();
            return;
        }
    }
    returnTile(tile);
}

bool FoodBoard::canapplyBoosterMix() const {
    return handling_->getLockCounter() <= 0;
}

const combo* FoodBoard::comboForRoll(const std::vector<combo>& list, int roll) {
    if (list.empty()) return nullptr;
    // Walks the running total of the weights. With weights 50, 30 and 20, rolls 0 to 49 take the
    // first record, 50 to 79 the second and 80 to 99 the third. The result points into the list,
    // so the list must outlive it.
    int sum = 0;
    for (const combo& record : list) {
        sum += record.boosterMixPercent;
        if (roll < sum) return &record;
    }
    // Weights that total less than the roll: the last record.
    return &list.back();
}

// Makes a combo, shows it over the cell and registers it as owned, but leaves the map alone. The
// caller has to store it under the key or pass it to a basket, and start its appear animation.
ComboTile* FoodBoard::makeCombo(const combo& record, int key) {
    ComboTile* made = ComboTile::createWithID(record.id);
    made->retain();
    tiles_.own(made);
    made->setComboMask(board::comboMaskOf(record.id));
    engine::Sprite* sprite = made->getSprite();
    sprite->setScale(1.0f);
    sprite->setRotation(0.0f);
    sprite->setOpacity(255);
    sprite->setPosition(board::cellCenter(key));
    tilesLayer_->addChild(sprite, static_cast<int>(tilesLayer_->getChildrenCount()) - 1);
    return made;
}

void FoodBoard::applyBoosterMix() {
    using namespace engine;
    RefPtr<FoodBoard> keep(this);
    boardcontent::playEffect(ResourcePaths[res::BOOSTER_MIX]);
    handling_->lock();
    // The unlock is arranged before the checks below, so the board opens again after 1.6 seconds
    // even when the level has no combos and nothing is turned.
    after(kBoosterMixLock, [this]() { onUnlockBoard(nullptr); });
    std::vector<int> plain;
    for (const auto& [key, tile] : map_) {
        if (tile->getObstacle() == board::kPlain && !tile->isCombo() && tile->getID() != board::kChocolate)
            plain.push_back(key);
    }
    const std::vector<combo> list =
        GameXMLReader::getInstance()->getComboList(LevelXMLReader::getInstance()->level);
    if (list.empty()) {
        log("FoodBoard: level %d makes no combos; the special mix turns nothing",
            LevelXMLReader::getInstance()->level);
        return;
    }
    // With fewer than three plain tiles, fewer are turned. Chocolate, obstacles and existing
    // combos were kept out of the list above.
    for (int key : BoardRandom::pickDistinct(plain, kBoosterMixTiles)) {
        // Held before the entry is erased, so the old tile can still be animated. It has to be off
        // the map by the time it is handed back, or returnTile would refuse it.
        RefPtr<FoodTile> old(map_[key]);
        map_.erase(key);
        const combo* record = comboForRoll(list, BoardRandom::draw(100));
        if (old->isRotten()) {
            old->hiddenRottenFx();
            getActionManager()->removeAllActionsFromTarget(old->getSprite());
        }
        removeAnimation_->startRemoveBoosterMix(old.get(), 0.0f, getActionManager());
        ComboTile* made = makeCombo(*record, key);
        map_[key] = made;
        // The combo may leave the board within the 0.2 seconds before its animation starts, so the
        // lambda holds a reference. The name is copied, as the record belongs to a list that is
        // gone by then.
        RefPtr<ComboTile> shown(made);
        const std::string name = record->name;
        after(kComboFlashDelay, [this, shown, name]() { onStartComboAnimation(shown.get(), name); });
    }
}

void FoodBoard::onStartComboAnimation(ComboTile* combo, const std::string& name) {
    using namespace engine;
    combo->setAppearAnimation(name);
    Node* flash = boardcontent::createArmature(kBoosterFx);
    boardcontent::setSpeedScale(flash, 0.5f);
    boardcontent::play(flash, kBoosterFxMovement);
    flash->setPosition(combo->getSprite()->getPosition());
    effectsLayer_->addChild(flash);
    // The flash is held by the pending step as well as by the layer, so it is still valid when it
    // is stopped and removed 2.5 seconds later.
    RefPtr<Node> held(flash);
    after(kBoosterFxTime, [this, held]() { onRemoveFxArmature(held.get()); });
}

void FoodBoard::onRemoveFxArmature(engine::Node* armature) {
    boardcontent::stop(armature);
    armature->removeFromParent();
}

int FoodBoard::checkCombos() const {
    int count = 0;
    for (const auto& [key, tile] : map_) {
        if (tile->isCombo() && !tile->isSpent()) ++count;
    }
    return count;
}

void FoodBoard::activeBlender(engine::EventCustom* event) {
    // The event's data is read as a pointer to a column number. A level without blenders has an
    // empty list, so each column fails the range check and nothing plays.
    const int* column = event ? static_cast<const int*>(event->getUserData()) : nullptr;
    if (!column || *column < 0 || *column >= static_cast<int>(blenders_.size())) return;
    blenders_[static_cast<size_t>(*column)]->playOn();
    boardcontent::playEffect(ResourcePaths[res::BLENDER]);
}

void FoodBoard::onStartClearCombos() {
    // A second request is dropped while the first is waiting or running, so the handler is locked
    // once for the whole ending.
    if (clearPending_ || clearing_) return;
    handling_->lock();
    // The move that ended the level may still be resolving, or may have posted its last
    // "activateBoard" before the level ended: the sequence starts from the update once it is at rest.
    clearPending_ = true;
}

// Runs a step once after a delay. A step may hold the board as a plain pointer, because the
// destructor removes all pending actions first.
void FoodBoard::after(float delay, const std::function<void()>& step) {
    // On the board's own clock, which goes with the board: a reference held here would keep a board
    // that was let go alive for good.
    getActionManager()->addAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(step), nullptr),
        tilesLayer_.get(), false);
}

void FoodBoard::onTransformIceCream() {
    using namespace engine;
    clearing_ = true;
    const std::vector<combo> others = GameXMLReader::getInstance()->getComboListFilter(board::kIceCream);
    int combos = 0;
    std::vector<int> iceCreams;
    for (const auto& [key, tile] : map_) {
        if (tile->isCombo()) ++combos;
        // For a basket this is the combo inside it, if there is one, so ice creams in baskets are
        // found too. The keys are collected first and handled in a second loop, since replacing a
        // tile changes the map being walked.
        FoodTile* held = UtilsBoard::getHelperComboTile(tile);
        if (held->isCombo() && held->getID() == board::kIceCream && !tile->isSpent()) {
            iceCreams.push_back(key);
        } else if (tile->isRotten()) {
            tile->setRotten(false);
            rottenAnimation_->startRemoveAnimation(tile, 0.0f, getActionManager());
        }
    }
    // Without another combo to put in their place the ice creams are left alone, and the sequence
    // goes on with the combos as they are.
    if (others.empty() && !iceCreams.empty()) {
        log("FoodBoard: no combo but the ice cream in the settings; the ice creams stay");
        iceCreams.clear();
    }
    for (int key : iceCreams) {
        FoodTile* tile = map_[key];
        auto* basket = UtilsBoard::isBasketTile(tile) ? static_cast<ObstacleTile*>(tile) : nullptr;
        // The board's reference (or the basket's) goes to the board's children until it has gone.
        ComboTile* iceCream = basket ? basket->getBasketCombo() : static_cast<ComboTile*>(tile);
        // The new reference is taken before the old owner lets go. The other way round, emptying
        // the basket or releasing the board's reference could destroy the tile before its last
        // animation.
        iceCream->retain();
        if (basket) {
            basket->setBasketCombo(nullptr);
        } else {
            map_.erase(key);
            if (tiles_.disown(iceCream)) iceCream->release();
        }
        children_.push_back(iceCream);
        // On the ice cream's own dispatcher, so it lives while the listener can be called.
        auto* listener = EventListenerCustom::create(
            board::eventNames().onAnimationComplete,
            [iceCream](EventCustom*) { onAnimationIceCreamComboComplete(iceCream); });
        // The listener is in place before the animation starts, so its end cannot be missed.
        iceCream->getDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        iceCream->setDisappearAnimation(iceCreamName);

        const combo& replacement = others.front();
        ComboTile* made = makeCombo(replacement, key);
        if (basket) {
            // A combo in a basket belongs to the basket, not to the registry. The board's
            // reference is taken back, the combo is handed to the basket, and only then is that
            // reference released.
            if (tiles_.disown(made)) {
                basket->setBasketCombo(made);
                made->release();
            }
        } else {
            map_[key] = made;
        }
        onStartComboAnimation(made, replacement.name);
    }
    // After a replacement the firing waits 0.8 seconds, which gives the new combos time to appear.
    // With combos but no replacement it starts at once. Without any combo there is nothing to
    // fire, and the kitchen fever check follows after half a second.
    if (combos > 0) {
        if (iceCreams.empty()) {
            onFirstExecuteAllCombos();
        } else {
            after(kFireAfterTransform, [this]() { onFirstExecuteAllCombos(); });
        }
    } else {
        after(kCheckFeverDelay, [this]() { onCheckKitchenFever(); });
    }
}

void FoodBoard::onAnimationIceCreamComboComplete(ComboTile* iceCream) {
    // This is called from a listener that the next line removes, so the tile, and with it the
    // dispatcher, must be held until the method is done.
    engine::RefPtr<ComboTile> keep(iceCream);
    iceCream->getDispatcher()->removeAllEventListeners();
    if (iceCream->getSprite()) iceCream->getSprite()->removeFromParent();
    iceCream->dispose();
    iceCream->setFinished(true);
}

void FoodBoard::onFirstExecuteAllCombos() {
    // Listening first: the firing may be over before the post returns.
    endStep_ = EndStep::CHECK_KITCHEN_FEVER;
    engine::NotificationCenter::getInstance()->postNotification(board::eventNames().onBehaviourKitchenFever);
}

void FoodBoard::onCheckKitchenFever() {
    // Reset first, so that a later activateBoard does not run this check a second time.
    endStep_ = EndStep::NONE;
    auto* manager = gameManager();
    // With 5 of 6 orders served the game ends here. With all 6 served, the fever starts if moves
    // are left and the level is 4 or higher; otherwise its end is reported right away without it.
    if (manager->actualOrders() < manager->allCustomers()) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            manager->names.gameManagerEnd);
        return;
    }
    if (manager->actualMoves() <= 0 || LevelXMLReader::getInstance()->level < kFirstFeverLevel) {
        onEndKitchenFever(nullptr);
        return;
    }
    kitchenFever_->start();
}

void FoodBoard::onFinishTilesAnimation() {
    endStep_ = EndStep::NONE;
    hints_->stop();
    removeAnimation_->reset();
    std::vector<int> falling;
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            const int key = board::keyOf(row, column);
            auto it = map_.find(key);
            if (it == map_.end()) continue;
            const int kind = it->second->getObstacle();
            if (kind == board::kEmptyCell || kind == board::kVoidCell) continue;
            // The bottom row goes first and each row above starts 0.04 seconds later, so row 7
            // starts after 0.28 seconds.
            removeAnimation_->startRemoveTileFinishAnimation(it->second, 0.04f * static_cast<float>(row),
                                                             getActionManager());
            falling.push_back(key);
        }
    }
    // Erased after the scan, but before the animations end, so that returnTile accepts the tiles.
    // Empty and void cells stay on the map.
    for (int key : falling)
        map_.erase(key);
    for (const auto& blender : blenders_) {
        removeAnimation_->startRemoveBlenderFinishAnimation(blender->getNode(), 0.0f, getActionManager());
    }
    // Eight rows give 0.32 + 1 = 1.32 seconds, about one second after the top row has started to
    // go.
    after(0.04f * board::kRows + 1.0f, []() {
        auto* manager = gameManager();
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            manager->names.levelComplete);
    });
}

bool FoodBoard::canTurnRotten(FoodTile* tile) {
    // A null tile, as found at a hole, counts as unfit, so callers can pass on a map lookup
    // unchecked. Among obstacles, just basket parts can rot.
    if (!tile || tile->isSelected() || tile->isSpent() || tile->isRotten() || tile->isCombo() ||
        tile->getID() == board::kChocolate) {
        return false;
    }
    const int kind = tile->getObstacle();
    return kind == board::kPlain || UtilsBoard::isBasketTile(tile);
}

// Rot spreads to a neighbour of a rotten tile when there is one. Only if no such cell is found
// does it start at a random tile that can rot.
FoodTile* FoodBoard::pickRottenTile() {
    // Kept in place: a rot on a settled board allocates nothing.
    std::array<int, board::kCells> keys{};
    int count = 0;
    std::uint64_t rotten = 0;
    for (const auto& [key, tile] : map_) {
        if (tile->isRotten()) rotten |= std::uint64_t{1} << key;
    }
    // Each set bit is a key. countr_zero reads the lowest one and rest &= rest - 1 clears it:
    // binary 10100 gives key 2, leaves 10000, then gives key 4. A key comes up once, so the array
    // cannot overflow.
    for (std::uint64_t rest = Algorithms::getAdyacentMask(rotten); rest != 0; rest &= rest - 1)
        keys[static_cast<std::size_t>(count++)] = std::countr_zero(rest);
    if (count > 0) {
        // Drawn without putting back until one qualifies; none may.
        while (count > 0) {
            const auto index = static_cast<std::size_t>(BoardRandom::draw(count));
            FoodTile* tile = map_.tileAt(keys[index]);
            if (canTurnRotten(tile)) return tile;
            // The unfit key is removed by moving the later ones down, so each draw has one key
            // fewer and the loop ends.
            std::copy(keys.begin() + static_cast<std::ptrdiff_t>(index) + 1, keys.begin() + count,
                      keys.begin() + static_cast<std::ptrdiff_t>(index));
            --count;
        }
        // If rotten tiles have neighbours but none of them can turn, nothing rots this time; no
        // new spot is started elsewhere.
        return nullptr;
    }
    for (const auto& [key, tile] : map_) {
        if (canTurnRotten(tile)) keys[static_cast<std::size_t>(count++)] = key;
    }
    return count == 0 ? nullptr : map_.tileAt(keys[static_cast<std::size_t>(BoardRandom::draw(count))]);
}

void FoodBoard::onUpdateCreateFottenTile(float dt) {
    const LevelXMLReader& level = *LevelXMLReader::getInstance();
    // The timer stands still while the board is deactivated or a chain is being traced, and goes
    // on from the same value afterwards.
    if (!level.rottenApply || deactivated_ || handling_->isSelecting()) return;
    // Without a positive interval the test below would pass on each update and rot tile after
    // tile. The flag keeps the log to one line.
    if (level.rottenTimeExpantion <= 0.0f) {
        if (!rotOffLogged_) {
            engine::log(
                "FoodBoard: level %d has rotten food but no time between spreads (%g); it does not spread",
                level.level, static_cast<double>(level.rottenTimeExpantion));
            rotOffLogged_ = true;
        }
        return;
    }
    rottenTimer_ += dt;
    if (rottenTimer_ < level.rottenTimeExpantion) return;
    // Set to zero, not lowered by the interval: with an interval of 5, a timer at 5.3 drops the
    // extra 0.3.
    rottenTimer_ = 0.0f;
    FoodTile* tile = pickRottenTile();
    if (!tile) return;
    tile->setRotten(true);
    rottenAnimation_->startAppearTileAnimation(tile, 0.0f, getActionManager());
    // The rot has changed the board, so a hint chosen earlier may no longer hold and the last
    // possible move may be gone. Both are checked again.
    if (hints_->isEnabled()) hints_->revalidate();
    checkHasMoreMove();
}
