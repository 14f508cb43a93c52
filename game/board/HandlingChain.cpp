/*
 * Turns touches into a chain of tiles and, on release, posts either a match or a wrong match. A
 * touch is mapped to a cell key; startRefusal judges the first tile, joinRefusal the next ones and
 * releaseRefusal the finished chain. The rules read the combo, food and box counters and
 * currentFoodId_, so these must change together with chain_. Observers of a match read the chain
 * while the notification is being posted, because clearState empties it right after. An armed
 * power-up takes the touch instead and puts a combo on the touched cell.
 */
#include "game/board/HandlingChain.h"
#include "game/content/ResourcePaths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/DepthManager.h"
#include "game/board/ObstacleTile.h"
#include "game/board/TileRegistry.h"
#include "game/board/TileSelectAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/ui/LayoutParts.h"

namespace {

constexpr int kBubbleZ = 50000;
constexpr int kBubbleLabelTag = 6;
constexpr int kPowerUpZ = 400;

// The rising sound of a chain of `length` tiles: one per length up to 12.
const std::string& connectSound(size_t length) {
    // Length 1 gives step 0, length 3 step 2, and 12 or more step 11. The step is added to the
    // first sound's index, so the twelve sounds must stay next to each other in the resource list.
    const size_t step = std::min<size_t>(std::max<size_t>(length, 1), 12) - 1;
    return resourcePath(res::TILES_CONNECT01 + step);
}

}  // namespace

HandlingChain* HandlingChain::create(BoardMap* map, engine::Node* tilesLayer, engine::Node* clipsContainer) {
    auto* handling = new HandlingChain(map, tilesLayer, clipsContainer);
    handling->init();
    handling->autorelease();
    return handling;
}

HandlingChain::HandlingChain(BoardMap* map, engine::Node* tilesLayer, engine::Node* clipsContainer)
    : map_(map), tilesLayer_(tilesLayer), clipsContainer_(clipsContainer) {}

// Actions still waiting are dropped without running, and the bubble is taken out of the clips
// container, which would otherwise go on holding it.
HandlingChain::~HandlingChain() {
    if (actionManager_) actionManager_->removeAllActions();
    if (bubble_) bubble_->removeFromParent();
}

bool HandlingChain::init() {
    using namespace engine;
    auto* actionManager = new ActionManager();
    actionManager_ = actionManager;
    actionManager->release();  // the pointer holds its own reference
    selectAnimation_ = TileSelectAnimation::create();
    // A chain holds at most every cell; cleared chains keep the room.
    chain_.reserve(static_cast<size_t>(board::kCells));

    listener_ = EventListenerTouchOneByOne::create();
    // Half a cell is added so that dividing by the cell size finds the cell, and so that the point
    // matches collisionPoint, which adds the same half to the tile's position.
    auto shifted = [this](Touch* touch) {
        const Vec2 point = tilesLayer_->convertToNodeSpace(touch->getLocation());
        return Vec2(point.x + board::kHalfCellWidth, point.y + board::kHalfCellHeight);
    };
    listener_->onTouchBegan = [this, shifted](Touch* touch, Event*) {
        // The notifications posted from here can lead to the release of this object; the local
        // reference keeps it alive until the handler returns. The other handlers do the same.
        RefPtr<HandlingChain> keep(this);
        const Vec2 point = shifted(touch);
        onBeganSelecting(point.x, point.y);
        // Every touch is claimed, even one that hits no tile, because the finger may still slide
        // onto a tile and start the chain there.
        return true;
    };
    listener_->onTouchMoved = [this, shifted](Touch* touch, Event*) {
        RefPtr<HandlingChain> keep(this);
        const Vec2 point = shifted(touch);
        onMoveSelecting(point.x, point.y);
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        RefPtr<HandlingChain> keep(this);
        // A chain already broken, for example by a second finger, has cleared selecting_, so the
        // late release does nothing.
        if (selecting_) onEndSelecting();
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        RefPtr<HandlingChain> keep(this);
        if (selecting_) wrongMatch();
    };
    listeners_.add(listener_, -1);

    // The bubble exists even without a clips container, so later code uses it unchecked; the label
    // may be missing from the layout and is tested at each use.
    bubble_ = LayoutParts::load("publish/itemCounter_1.json");
    bubble_->setVisible(false);
    bubbleLabel_ = bubble_->getChildByTag(kBubbleLabelTag);
    if (bubbleLabel_) LayoutParts::setText(bubbleLabel_.get(), "0");
    if (clipsContainer_) clipsContainer_->addChild(bubble_.get(), kBubbleZ);
    return true;
}

// Selection animations and the removal of a finished basket run on this private action manager, so
// they stand still unless this is called.
void HandlingChain::update(float dt) {
    actionManager_->update(dt);
}

void HandlingChain::setEnabled(bool enabled) {
    listener_->setEnabled(enabled);
}

bool HandlingChain::isEnabled() const {
    return listener_->isEnabled();
}

// Locks nest. Two locks bring the counter to 2; the first unlock leaves 1 and touches stay off,
// the second brings 0 and turns them on. From a negative counter a lock only counts up and leaves
// the listener as it is.
void HandlingChain::lock() {
    const bool wasNegative = lockCounter_ < 0;
    ++lockCounter_;
    if (!wasNegative) setEnabled(false);
}

void HandlingChain::unlock() {
    // A surplus unlock ends at 0 as well, so it cannot cancel a lock that comes later.
    if (lockCounter_ <= 1) {
        lockCounter_ = 0;
        setEnabled(true);
    } else {
        --lockCounter_;
    }
}

// An empty list allows every cell. With `ordered` the keys must be touched in list order, starting
// again from the first.
void HandlingChain::setIndexesCanMatch(const std::vector<int>& keys, bool ordered) {
    allowedKeys_ = keys;
    ordered_ = ordered;
    orderedPosition_ = 0;
}

void HandlingChain::onDesactiveApp() {
    if (selecting_) wrongMatch();
}

void HandlingChain::post(const std::string& name, engine::Ref* object) {
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

bool HandlingChain::isValidCoord(float x, float y, int& row, int& column) const {
    // Negative values are refused before the division, which rounds toward zero: an x of -10 would
    // otherwise land in column 0.
    if (x < 0.0f || y < 0.0f) return false;
    column = static_cast<int>(x) / static_cast<int>(board::kCellWidth);
    row = static_cast<int>(y) / static_cast<int>(board::kCellHeight);
    return board::isOnBoard(row, column);
}

// Diagonal cells count as neighbours, and so does the cell itself; onMoveSelecting handles cells
// already in the chain before it asks for a join.
bool HandlingChain::isValidAdjacent(int row, int column, int otherRow, int otherColumn) {
    return std::abs(row - otherRow) <= 1 && std::abs(column - otherColumn) <= 1;
}

bool HandlingChain::keyAllowed(int key) const {
    if (allowedKeys_.empty()) return true;
    // With keys 12, 13, 14 and position 1 only 13 passes; once the position is past the end,
    // nothing does.
    if (ordered_) return orderedPosition_ < allowedKeys_.size() && allowedKeys_[orderedPosition_] == key;
    return std::find(allowedKeys_.begin(), allowedKeys_.end(), key) != allowedKeys_.end();
}

FoodTile* HandlingChain::tileAt(int key) const {
    auto it = map_->find(key);
    return it == map_->end() ? nullptr : it->second;
}

// Anything that is neither a combo nor a food box counts as food, other obstacles included.
// `delta` is 1 when a tile joins and -1 when it is cut off.
void HandlingChain::count(FoodTile* tile, int delta) {
    if (tile->isCombo()) {
        comboCount_ += delta;
    } else if (tile->getObstacle() == board::kFoodBox) {
        boxCount_ += delta;
    } else {
        foodCount_ += delta;
    }
}

void HandlingChain::onBeganSelecting(float x, float y) {
    // A second touch during a gesture breaks the chain instead of extending it.
    if (selecting_) {
        wrongMatch();
        return;
    }
    // Set before the cell is checked, so a gesture that begins off the tiles can still pick up its
    // first tile in onMoveSelecting.
    selecting_ = true;
    int row = 0;
    int column = 0;
    if (!isValidCoord(x, y, row, column)) return;
    const int key = board::keyOf(row, column);
    if (powerUp_ != -1) {
        placePowerUp(key);
        return;
    }
    if (startRefusal(key) != Refusal::NONE) return;
    FoodTile* tile = tileAt(key);
    if (!tile->collisionPoint(x, y)) return;
    startChain(tile, row, column);
}

HandlingChain::Refusal HandlingChain::startRefusal(int key) const {
    FoodTile* tile = tileAt(key);
    // The hole is tested first because the later checks use the tile; callers in turn rely on NONE
    // to mean that a tile exists.
    if (!tile) return Refusal::HOLE;
    if (!keyAllowed(key)) return Refusal::NOT_ALLOWED;
    // A spent basket part stays in the map until its partners are spent too, so it has to be
    // refused here.
    if ((UtilsBoard::isBasketTile(tile) && tile->isSpent()) || !tile->isSelectionable())
        return Refusal::UNSELECTABLE;
    if (!tile->canSelectedFirst()) return Refusal::CANNOT_START;
    return Refusal::NONE;
}

HandlingChain::Refusal HandlingChain::joinRefusal(int key, size_t* anchor) const {
    FoodTile* tile = tileAt(key);
    if (!tile) return Refusal::HOLE;
    if (!keyAllowed(key)) return Refusal::NOT_ALLOWED;
    if (!tile->isSelectionable()) return Refusal::UNSELECTABLE;
    // Combos and food boxes do not join on an equal id; they have to pass isAllowMatch.
    const bool byId =
        tile->getID() == currentFoodId_ && !tile->isCombo() && tile->getObstacle() != board::kFoodBox;
    if (!byId && !isAllowMatch(tile)) {
        const bool food = !tile->isCombo() && tile->getObstacle() != board::kFoodBox;
        return food && foodCount_ > 0 ? Refusal::OTHER_FOOD : Refusal::MIXING;
    }
    // The chain re-anchors on its last element next to the cell.
    const int row = board::rowOf(key);
    const int column = board::columnOf(key);
    auto found = std::find_if(chain_.rbegin(), chain_.rend(),
                              [&](const ChainTile& e) { return isValidAdjacent(e.row, e.col, row, column); });
    if (found == chain_.rend()) return Refusal::NOT_NEIGHBOUR;
    // Turns the reverse iterator into a forward index. In a chain of four whose third tile is the
    // nearest match from the end, rend() - found is 3, so the anchor is 2 and the caller keeps
    // three tiles.
    if (anchor) *anchor = static_cast<size_t>(chain_.rend() - found) - 1;
    return Refusal::NONE;
}

void HandlingChain::startChain(FoodTile* tile, int row, int column) {
    currentFoodId_ = tile->getID();
    tile->selected();
    chain_.push_back(ChainTile{row, column, tile});
    count(tile, 1);
    selectAnimation_->startAnimationSelected(tile, actionManager_.get());
    post(board::eventNames().onTouchTile);
    boardcontent::playEffect(connectSound(1));
    lastColumn_ = column;
    lastRow_ = row;
    // The bubble is placed once, by the first tile; tiles that join later only change its number.
    showBubble(tile);
    updateBubble();
    if (ordered_ && !allowedKeys_.empty()) ++orderedPosition_;
    orderDepthChain();
}

void HandlingChain::onMoveSelecting(float x, float y) {
    int row = 0;
    int column = 0;
    if (powerUp_ != -1 || !isValidCoord(x, y, row, column) || !selecting_) return;
    // A move that fails the checks below leaves the last cell unchanged, so a finger that enters a
    // cell outside the tile's circle is tried again as it nears the middle.
    if (row == lastRow_ && column == lastColumn_) return;
    const int key = board::keyOf(row, column);
    if (!keyAllowed(key)) return;
    FoodTile* tile = tileAt(key);
    if (!tile || !tile->collisionPoint(x, y) || !tile->isSelectionable()) return;

    auto inChain =
        std::find_if(chain_.begin(), chain_.end(), [&](const ChainTile& e) { return e.key() == key; });
    if (inChain != chain_.end()) {
        const size_t index = static_cast<size_t>(inChain - chain_.begin());
        // Going back over the chain shortens it: in a chain of five, touching the second tile
        // keeps two and releases three. That tile's connector pointed to a released one, so it is
        // hidden.
        cutBack(index + 1);
        chain_[index].tile->hiddenConnection();
    } else if (chain_.empty() && tile->canSelectedFirst()) {
        startChain(tile, row, column);
    } else {
        size_t index = 0;
        if (joinRefusal(key, &index) == Refusal::NONE) {
            // The tail behind the anchor goes before the new tile is added, so each tile in the
            // chain touches the one before it.
            cutBack(index + 1);
            chain_[index].tile->hiddenConnection();
            tile->selected();
            selectAnimation_->startAnimationSelected(tile, actionManager_.get());
            chain_.push_back(ChainTile{row, column, tile});
            count(tile, 1);
            // A chain begun on a combo holds the combo's id here. The first plain food replaces
            // it, and tiles of that food can then join by id.
            if (!tile->isCombo() && boxCount_ == 0) currentFoodId_ = tile->getID();
            orderDepthChain();
            showLineConnection();
            boardcontent::playEffect(connectSound(chain_.size()));
        }
        if (ordered_ && !allowedKeys_.empty()) ++orderedPosition_;
    }
    lastColumn_ = column;
    lastRow_ = row;
    updateBubble();
}

// Undoes the look of a selected tile but not the counters: cutBack lowers them itself, and
// wrongMatch leaves them to clearState.
void HandlingChain::releaseElement(const ChainTile& element) {
    FoodTile* tile = element.tile.get();
    tile->unselected();
    tile->hiddenConnection();
    selectAnimation_->removeActionsFromTile(tile, actionManager_.get());
    restoreDepth(tile);
}

void HandlingChain::cutBack(size_t keep) {
    while (chain_.size() > keep) {
        // The copy keeps its reference on the tile after pop_back, so the tile can still be
        // released and counted.
        ChainTile element = chain_.back();
        chain_.pop_back();
        releaseElement(element);
        count(element.tile.get(), -1);
        // With no food left the chain is no longer bound to one kind. After an ice cream and one
        // food are cut back to the ice cream, a different food may follow.
        if (!element.tile->isCombo() && foodCount_ == 0) currentFoodId_ = -1;
    }
}

// The first combo is enough for isAllowMatch, which compares ids only while the chain holds
// exactly one.
FoodTile* HandlingChain::chainCombo() const {
    for (const ChainTile& element : chain_) {
        if (element.tile->isCombo()) return UtilsBoard::getHelperComboTile(element.tile.get());
    }
    return nullptr;
}

bool HandlingChain::chainHasIceCream() const {
    return std::any_of(chain_.begin(), chain_.end(), [](const ChainTile& e) {
        return UtilsBoard::getHelperComboTile(e.tile.get())->getID() == board::kIceCream;
    });
}

// Judges a tile that did not join by food id, from what the chain already holds: c combos, f
// foods, b food boxes.
bool HandlingChain::isAllowMatch(FoodTile* tile) const {
    const int c = comboCount_;
    const int f = foodCount_;
    const int b = boxCount_;
    FoodTile* combo = chainCombo();
    const int chainComboId = combo ? combo->getID() : -1;
    if (tile->isCombo()) {
        const int tileComboId = UtilsBoard::getHelperComboTile(tile)->getID();
        // Without food, the first combo is welcome. A second must differ from the first and finds
        // no box in the chain, so two ice creams do not pair; a third is refused.
        if (f == 0) {
            if (c == 0) return true;
            if (c > 1 || b > 0) return false;
            return chainComboId != tileComboId;
        }
        // Once there is food, the first combo to join must be an ice cream, and after it one combo
        // of another kind may follow.
        if (c == 0) return tileComboId == board::kIceCream;
        if (c > 1 || b > 0) return false;
        return chainComboId == board::kIceCream && tileComboId != board::kIceCream;
    }
    // Boxes need a single ice cream and no food. The number of boxes is not tested, so several can
    // follow each other.
    if (tile->getObstacle() == board::kFoodBox) return c == 1 && f == 0 && chainComboId == board::kIceCream;
    // A plain food that gets here differs from the chain's current one, so it may only be the
    // first food: in an empty chain or after an ice cream.
    if (f > 0 || b > 0) return false;
    if (c == 0) return true;
    return chainHasIceCream();
}

void HandlingChain::showBubble(FoodTile* tile) {
    engine::Node* sprite = UtilsBoard::getHelperComboTile(tile)->getSprite();
    engine::Node* boardNode = tilesLayer_->getParent();
    const float boardY = boardNode ? boardNode->getPositionY() : 0.0f;
    bubble_->setPosition(tilesLayer_->getPositionX() + sprite->getPositionX() - 30.8f,
                         boardY + tilesLayer_->getPositionY() + sprite->getPositionY() + 15.0f);
    bubble_->setVisible(true);
}

void HandlingChain::updateBubble() {
    int shown = static_cast<int>(chain_.size());
    for (const ChainTile& element : chain_) {
        // Packed and rotten food is left out of the number although it still counts as food for
        // the release: three foods, one of them rotten, show 2 and yet make a match. A tile that
        // is both is taken off once.
        if (element.tile->getObstacle() == board::kPackedFood || element.tile->isRotten()) --shown;
    }
    if (bubbleLabel_) LayoutParts::setText(bubbleLabel_.get(), std::to_string(shown));
}

void HandlingChain::orderDepthChain() {
    if (!depth_) return;
    // The whole chain takes new depths in chain order on each change, so its tiles keep their
    // order among themselves.
    for (const ChainTile& element : chain_) {
        UtilsBoard::getHelperComboTile(element.tile.get())
            ->getSprite()
            ->setLocalZOrder(depth_->getNextDepthHandling());
    }
}

void HandlingChain::restoreDepth(FoodTile* tile) {
    if (!depth_) return;
    UtilsBoard::getHelperComboTile(tile)->getSprite()->setLocalZOrder(depth_->getNextDepthNormal());
}

void HandlingChain::showLineConnection() {
    if (chain_.size() < 2) return;
    FoodTile* previous = chain_[chain_.size() - 2].tile.get();
    FoodTile* next = chain_.back().tile.get();
    const float dx = next->getSprite()->getPositionX() - previous->getSprite()->getPositionX();
    const float dy = next->getSprite()->getPositionY() - previous->getSprite()->getPositionY();
    const float theta = std::atan2(dy, dx);
    const float pi = static_cast<float>(M_PI);
    // The connector lies to the left at 0 and turns clockwise. A next tile to the right has theta
    // 0 and gives 180, one straight above gives 90, and one down to the left has theta -135 and
    // gives -45.
    const float angle = dx >= 0.0f ? -(theta - pi) * 57.29578f : -(theta + pi) * 57.29578f;
    previous->showConnection(angle);
}

void HandlingChain::onEndSelecting() {
    if (swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    bubble_->setVisible(false);
    if (releaseRefusal() == Refusal::NONE) {
        dispatchMatch();
    } else {
        wrongMatch();
    }
}

HandlingChain::Refusal HandlingChain::releaseRefusal() const {
    // In an ordered chain the order was enforced tile by tile, so the length alone decides and the
    // usual rules are skipped.
    if (ordered_ && !allowedKeys_.empty())
        return chain_.size() == allowedKeys_.size() ? Refusal::NONE : Refusal::INCOMPLETE;
    const size_t n = chain_.size();
    const int c = comboCount_;
    const int f = foodCount_;
    const int b = boxCount_;
    const bool r = std::any_of(chain_.begin(), chain_.end(),
                               [](const ChainTile& e) { return e.tile->isRequireMinimunTilesToMatch(); });
    // A cinnamon roll or a coffee maker fires alone; a lone ice cream does not.
    if (c == 1 && n == 1) return chain_.front().tile->isOneMatchable() ? Refusal::NONE : Refusal::NEEDS_FOOD;
    // One combo among other tiles passes only if some tile in the chain asks for a minimum and
    // there is food or a box with it.
    if (c == 1) return r && f + b > 0 ? Refusal::NONE : Refusal::NOT_A_MOVE;
    // This also holds for two combos: if one asks for a minimum, the pair alone is refused, and a
    // single food makes it valid. Two combos that ask for none fire without food.
    if (r) return f > 0 || b > 0 ? Refusal::NONE : Refusal::NEEDS_FOOD;
    if (c == 2) return Refusal::NONE;
    // Food alone needs three tiles; two are TOO_SHORT.
    if (c == 0) return f >= 3 ? Refusal::NONE : Refusal::TOO_SHORT;
    return Refusal::NOT_A_MOVE;
}

void HandlingChain::dispatchMatch() {
    engine::RefPtr<HandlingChain> keep(this);
    comboMask_ = 0;
    for (const ChainTile& element : chain_) {
        FoodTile* tile = element.tile.get();
        selectAnimation_->removeActionsFromTile(tile, actionManager_.get());
        tile->unselected();
        tile->hiddenConnection();
        // The masks are merged, so combos with masks 1 and 4 report 5.
        if (tile->isCombo()) comboMask_ |= tile->getComboMask();
    }
    // Posting calls the observers at once, so they still find the chain and its counters here. The
    // mask is not cleared afterwards and can be read later too.
    post(board::eventNames().onMatchTiles);
    clearState();
}

void HandlingChain::wrongMatch() {
    engine::RefPtr<HandlingChain> keep(this);
    // The chain is taken apart before the notification, so observers of a wrong match find it
    // empty.
    while (!chain_.empty()) {
        ChainTile element = chain_.back();
        chain_.pop_back();
        releaseElement(element);
    }
    bubble_->setVisible(false);
    post(board::eventNames().onMatchWrong);
    clearState();
}

// The list of allowed keys stays, so the next gesture follows the same list again from its first
// key.
void HandlingChain::clearState() {
    chain_.clear();
    selecting_ = false;
    // The gesture is over: a power-up tap whose release never came (the board locked under the
    // finger) must not swallow the release of the next one.
    swallowRelease_ = false;
    lastColumn_ = -1;
    lastRow_ = -1;
    comboCount_ = 0;
    foodCount_ = 0;
    boxCount_ = 0;
    currentFoodId_ = -1;
    orderedPosition_ = 0;
}

void HandlingChain::placePowerUp(int key) {
    using namespace engine;
    FoodTile* tile = tileAt(key);
    if (!tile) return;
    const int kind = tile->getObstacle();
    // A refused cell returns before anything is spent, and the power-up stays armed for another
    // tap.
    if (tile->isCombo() || tile->isSpent() || tile->getID() == board::kChocolate ||
        kind == board::kVoidCell || kind == board::kEmptyCell || kind == board::kEnigmaTray) {
        return;
    }
    const int powerUp = powerUp_;
    std::string appearName;
    // The name of the appear animation comes from the level's own combo list; it stays empty if
    // the level does not list this combo.
    for (const combo& record :
         GameXMLReader::getInstance()->getComboList(LevelXMLReader::getInstance()->level)) {
        if (record.id == powerUp) {
            appearName = record.name;
            break;
        }
    }
    ComboTile* placed = ComboTile::createWithID(powerUp);
    // This reference holds the combo until own() passes it on or, in the basket case, until the
    // part has received the combo.
    placed->retain();
    placed->setComboMask(board::comboMaskOf(powerUp));
    placed->setAppearAnimation(appearName);
    Sprite* sprite = placed->getSprite();
    sprite->setScale(1.0f);
    sprite->setRotation(0.0f);
    sprite->setOpacity(255);
    sprite->setPosition(board::cellCenter(key));
    tilesLayer_->addChild(sprite, kPowerUpZ);
    boardcontent::playEffect(resourcePath(res::COMBO_APPEARS));
    // The removal notice below can make its observers let go of the old tile; this reference keeps
    // it usable to the end of the method.
    RefPtr<FoodTile> replaced(tile);
    if (!UtilsBoard::isBasketTile(tile)) {
        // The key is freed before the notice and filled after it, so observers do not meet the old
        // tile in the map.
        map_->erase(key);
        post(board::eventNames().onEndAnimationRemove, tile);
        own(placed);
        (*map_)[key] = placed;
    } else {
        // The part is marked spent for the time of the check, as if a move had used it.
        tile->setSpent(true);
        tile->setIsSelectionable(false);
        post(board::eventNames().onEndAnimationRemove, tile);
        // When the other parts are already spent, the basket is finished and the combo takes the
        // cell. The match is posted with an empty chain and mask 0, so it reports no combo as
        // fired.
        if (checkBasketTiles(tile, key)) {
            own(placed);
            (*map_)[key] = placed;
            comboMask_ = 0;
            post(board::eventNames().onMatchTiles);
        } else {
            // The basket still has parts to fill, so this one returns to play, unspent and
            // selectable, with the combo inside it.
            auto* part = static_cast<ObstacleTile*>(tile);
            part->setBasketCombo(placed);
            part->setIsSelectionable(true);
            part->setSpent(false);
            placed->release();
        }
    }
    // The stock goes down by one only here, once the combo has its place.
    managers::GameManager::getInstance()->endActivePowerUp();
    managers::DataManager::getInstance()->getMe()->addPowerUpAmount(powerUp, -1, true, true);
    powerUp_ = -1;
    swallowRelease_ = true;
}

void HandlingChain::own(FoodTile* tile) {
    if (tiles_) {
        tiles_->own(tile);
    } else {
        tile->release();
    }
}

bool HandlingChain::checkBasketTiles(FoodTile* tile, int key) {
    using namespace engine;
    const std::vector<int> keys = UtilsBoard::getBasketKeys(tile, key);
    // All partners are checked before anything is removed, so a basket with one unspent part is
    // left whole. The part at `key` is not checked; the caller vouches for it.
    for (int part : keys) {
        if (part == key) continue;
        FoodTile* partner = tileAt(part);
        if (!partner || !partner->isSpent()) return false;
    }
    std::vector<RefPtr<FoodTile>> parts;
    // The keys leave the map at once, while the references in `parts` keep the tiles alive for the
    // delayed removal of their sprites.
    for (int part : keys) {
        if (FoodTile* found = tileAt(part)) parts.emplace_back(found);
        map_->erase(part);
    }
    tile->setSpent(false);
    if (parts.empty()) return true;
    RefPtr<FoodTile> first = parts.front();
    auto* front = CallFunc::create([first]() { first->getSpriteBasketFront()->removeFromParent(); });
    // The basket's visuals go, and with them the map's reference on each part.
    TileRegistry* registry = tiles_;
    auto* back = CallFunc::create([parts, registry]() {
        for (const auto& part : parts) {
            part->getSpriteBasket()->removeFromParent();
            part->getSprite()->removeFromParent();
            if (registry) {
                registry->release(part.get());
            } else {
                part->release();
            }
        }
    });
    // The front sprite goes after 0.2 s and the rest after 0.4 s, counted by this object's
    // update(). Only the first part's front is removed.
    actionManager_->addAction(
        Sequence::create(DelayTime::create(0.2f), front, DelayTime::create(0.2f), back, nullptr), tilesLayer_,
        false);
    return true;
}
