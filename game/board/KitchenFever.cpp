/*
 * Runs the end-of-level bonus as a loop of timed steps on a private clock. The caption leads to a
 * cycle that swaps plain tiles for combos in the map at once, while stars play the visible change
 * later; the combos are then fired, and the notification that the board is active again starts the
 * next cycle or ends the loop. The fever's own count of moves drops when a cycle is planned, the
 * game manager's as each star reports. Input locks pile up along the way, as nothing here unlocks.
 */
#include "game/board/KitchenFever.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/BoardRandom.h"
#include "game/board/ComboTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/KitchenStar.h"
#include "game/board/TileRegistry.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/content/ResourcePaths.h"
#include "game/data/GameManager.h"

namespace {

managers::GameManager* gameManager() {
    return managers::GameManager::getInstance();
}

void post(const std::string& name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

}  // namespace

KitchenFever* KitchenFever::createWithUI(engine::Node* node) {
    auto* fever = new KitchenFever();
    fever->initWithUI(node);
    fever->autorelease();
    return fever;
}

// Observers and pending steps hold a plain pointer to this object, so both must go before it does.
KitchenFever::~KitchenFever() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (getActionManager()) getActionManager()->removeAllActions();
}

bool KitchenFever::initWithUI(engine::Node* node) {
    return init(node);
}

void KitchenFever::update(float dt) {
    // A step run by the clock may post the end, and a listener may then release the fever; this
    // reference keeps it alive until the update returns.
    engine::RefPtr<KitchenFever> keep(this);
    FObject::update(dt);
}

void KitchenFever::after(float delay, void (KitchenFever::*step)()) {
    // The tiles layer is the target the action is tied to. Without it no step is scheduled and the
    // sequence stops here.
    if (!tilesLayer_) return;
    // On the fever's own clock, which goes with it.
    getActionManager()->addAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::CallFunc::create([this, step]() { (this->*step)(); }), nullptr),
        tilesLayer_, false);
}

void KitchenFever::start() {
    movesLeft_ = gameManager()->actualMoves();
    started_ = true;
    onShowMessage();
}

void KitchenFever::onShowMessage() {
    const std::string& activate = gameManager()->names.activateBoard;
    engine::NotificationCenter::getInstance()->removeObserver(this, activate);
    if (handling_) handling_->lock();
    // Listeners get the address of this local string, so they must read or copy it during the
    // dispatch.
    std::string caption = ResourcePaths[res::VO_FEVER];
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        gameManager()->names.showVOTexts, &caption);
    boardcontent::playEffect(ResourcePaths[res::VO_FEVER]);
    after(kCaptionTime, &KitchenFever::onBeginCreateCombos);
}

std::vector<int> KitchenFever::eligibleKeys(const BoardMap& map) {
    std::vector<int> keys;
    for (const auto& [key, tile] : map) {
        if (tile->getObstacle() == board::kPlain && !tile->isCombo()) keys.push_back(key);
    }
    return keys;
}

const combo* KitchenFever::comboForRoll(const std::vector<combo>& candidates, int roll) {
    if (candidates.empty()) return nullptr;
    // Candidates past the second are not used. The result points into the caller's list and is
    // valid as long as that list is.
    if (candidates.size() == 1 || roll <= 49) return &candidates[0];
    return &candidates[1];
}

void KitchenFever::end() {
    if (handling_) handling_->lock();
    post(board::eventNames().onEndKitchenFever);
}

void KitchenFever::onBeginCreateCombos() {
    using namespace engine;
    engine::RefPtr<KitchenFever> keep(this);
    // Until the combos are fired, a board activation must not start another cycle on top of this
    // one.
    NotificationCenter::getInstance()->removeObserver(this, gameManager()->names.activateBoard);
    if (handling_) handling_->lock();
    const std::vector<combo> candidates = GameXMLReader::getInstance()->getComboListFilter(board::kIceCream);
    // The cycle's size is capped by the moves left: 7 moves give a cycle of 5 and then one of 2,
    // if enough plain tiles remain.
    const std::vector<int> picked =
        candidates.empty() || !map_
            ? std::vector<int>()
            : BoardRandom::pickDistinct(eligibleKeys(*map_),
                                        static_cast<size_t>(std::min(combosPerCycle_, movesLeft_)));
    if (picked.empty()) {
        // Nothing to turn (or nothing to turn it into): the moves left are spent at once.
        log("KitchenFever: %s; the %d moves left are spent at once",
            candidates.empty() ? "no combo to make" : "no plain tile to turn", movesLeft_);
        // The stars would have taken these moves off the game manager one by one; with no stars
        // they are taken in one step.
        if (movesLeft_ > 0) gameManager()->addMovesKitChen(-movesLeft_);
        movesLeft_ = 0;
        end();
        return;
    }
    // The whole cycle is paid for here, so onExecuteNextCycle() can decide by this count however
    // far the stars have come.
    movesLeft_ -= static_cast<int>(picked.size());
    float t = 0.0f;
    for (int key : picked) {
        // The old tile leaves the map now, but its picture stays until the star's callback removes
        // it, so the reference must outlast the erase.
        RefPtr<FoodTile> old((*map_)[key]);
        map_->erase(key);
        const combo* record = comboForRoll(candidates, BoardRandom::draw(100));
        ComboTile* made = ComboTile::createWithID(record->id);
        // This extra reference is the one the registry takes over; without a registry the
        // autorelease gives it back.
        made->retain();
        if (tiles_) {
            tiles_->own(made);
        } else {
            made->autorelease();
        }
        made->setComboMask(board::comboMaskOf(record->id));
        Sprite* sprite = made->getSprite();
        sprite->setScale(1.0f);
        sprite->setRotation(0.0f);
        sprite->setOpacity(255);
        sprite->setPosition(board::cellCenter(key));
        tilesLayer_->addChild(sprite, static_cast<int>(tilesLayer_->getChildrenCount()) - 1);
        (*map_)[key] = made;

        auto* star = new KitchenStar();
        star->inittialize(clipsContainer_);
        // Half a cell is taken off the cell's offset: column 2 gives 2 * 77 - 38.5 = 115.5 from
        // the layer's x, and row 3 gives 3 * 76 - 38 = 190 from its y.
        const float x = tilesLayer_->getPositionX() + board::columnOf(key) * board::kCellWidth - 38.5f;
        const float y = tilesLayer_->getPositionY() + board::rowOf(key) * board::kCellHeight - 38.0f;
        RefPtr<ComboTile> appearing(made);
        // Copied because `record` points into the local candidate list, which is gone when the
        // star calls back.
        const std::string name = record->name;
        star->startAnimation(
            t + kFirstStar, x, y, [this]() { onReduceMovesKitchen(); },
            [this, old]() { onRemoveOldTile(old.get()); },
            [this, appearing, name]() { onAppearCombo(appearing.get(), name); });
        // The reference `new` gave is the fever's.
        children_.push_back(star);
        t += kStarInterval;
    }
    // Five stars start at 0.1, 0.6, 1.1, 1.6 and 2.1 s and the firing follows at 3.0 s, which
    // leaves the last star 0.9 s.
    after(kStarInterval * static_cast<float>(picked.size()) + kStarInterval, &KitchenFever::onExecuteCombos);
}

void KitchenFever::onExecuteCombos() {
    auto* centre = engine::NotificationCenter::getInstance();
    // Listening first: the firing may be over before the post returns.
    centre->addObserver(this, &KitchenFever::onExecuteNextCycle, gameManager()->names.activateBoard);
    centre->postNotification(board::eventNames().onBehaviourKitchenFever);
}

void KitchenFever::onExecuteNextCycle(engine::Ref* sender) {
    engine::RefPtr<KitchenFever> keep(this);
    // One activation ends one cycle; the observer is added again when the next combos are fired.
    engine::NotificationCenter::getInstance()->removeObserver(this, gameManager()->names.activateBoard);
    if (movesLeft_ > 0) {
        onBeginCreateCombos();
    } else {
        end();
    }
}

void KitchenFever::onReduceMovesKitchen() {
    gameManager()->addMovesKitChen(-1);
}

void KitchenFever::onRemoveOldTile(FoodTile* tile) {
    if (removeAnimation_) removeAnimation_->startRemoveBoosterMix(tile, 0.0f, getActionManager());
}

void KitchenFever::onAppearCombo(ComboTile* combo, const std::string& name) {
    combo->setAppearAnimation(name);
    boardcontent::playEffect(ResourcePaths[res::COMBO_APPEARS]);
}
