/*
 * Waits out the player's idle time, then searches the board for a group to point at and animates
 * its tiles and cells. Time moves it from counting to shown, while the outside calls to stop,
 * restart or revalidate drop the hint or start the count again. A single search serves both the
 * shown hint and callers who want the group, and a lighter yes-or-no check runs on the same masks.
 * Whatever is animated is held by reference until one shared cleanup ends it.
 */
#include "game/board/HintTiles.h"

#include <bitset>
#include <cstddef>
#include <cstdint>

#include "engine/scene/Sprite.h"
#include "game/board/Algorithms.h"
#include "game/board/Cell.h"
#include "game/board/DepthManager.h"
#include "game/board/FoodTile.h"
#include "game/board/MatchableCells.h"
#include "game/board/TileHintAnimation.h"
#include "game/board/UtilsBoard.h"

HintTiles* HintTiles::create(BoardMap* map, engine::Node* cellsLayer, engine::ActionManager* actionManager) {
    auto* hints = new HintTiles(map, cellsLayer, actionManager);
    hints->autorelease();
    return hints;
}

HintTiles::HintTiles(BoardMap* map, engine::Node* cellsLayer, engine::ActionManager* actionManager)
    : map_(map),
      cellsLayer_(cellsLayer),
      actionManager_(actionManager),
      animation_(TileHintAnimation::create(actionManager)) {}

HintTiles::~HintTiles() {
    removeAnimations();
}

// The state changes before the search, so a board without a group is searched once per idle
// period, not on each frame; counting resumes with restart().
void HintTiles::update(float dt) {
    if (state_ != kCounting) return;
    timer_ += dt;
    if (timer_ > kIdleDelay) {
        state_ = kShown;
        showHint();
    }
}

void HintTiles::stop() {
    removeAnimations();
    state_ = kStopped;
}

void HintTiles::restart() {
    timer_ = 0.0f;
    removeAnimations();
    state_ = kCounting;
}

void HintTiles::revalidate() {
    for (const auto& tile : hintedTiles_) {
        if (tile->isRotten()) {
            // restart() empties the list this loop walks, so the method has to return at once.
            restart();
            return;
        }
    }
}

int HintTiles::getFirstPosibleMatch(BoardMap& group, std::vector<int>& keys) const {
    return firstMatch(group, &keys);
}

bool HintTiles::hasPosibleMatch() const {
    // Any group of three answers, as the first one would: only the hint itself needs the first.
    const MatchableCells cells(*map_);
    // Chocolate is refused here because firstMatch() skips it too; the two must agree on what
    // counts as a group.
    return cells.anyGroupOfThree([](int foodId, std::uint64_t) { return foodId != board::kChocolate; });
}

int HintTiles::firstMatch(BoardMap& group, std::vector<int>* keys) const {
    // The groups are found on the masks; only the one answered is filled cell by cell, for its keys
    // in the fill's order.
    const MatchableCells cells(*map_);
    std::uint64_t visited = 0;
    group.clear();
    if (keys) keys->clear();
    for (int key = 0; key < board::kCells; ++key) {
        if ((visited & (std::uint64_t{1} << key)) != 0) continue;
        FoodTile* tile = map_->tileAt(key);
        if (!tile || tile->isCombo() || tile->getID() == board::kChocolate) continue;
        const std::uint64_t found = cells.groupOf(key, tile->getID());
        // The count stops at 3, so equality means three or more. A smaller group goes into
        // `visited`, which spares its other cells a second search.
        if (MatchableCells::countUpTo(found, 3) == 3)
            return Algorithms::getAdyacentSimilarCells(map_, key, tile->getID(), group,
                                                       std::bitset<board::kCells>(), keys);
        visited |= found;
    }
    return 0;
}

void HintTiles::showHint() {
    BoardMap group;
    // The keys stay empty from the last removal until a hint is shown.
    if (firstMatch(group, &groupKeys_) == 0) return;
    // Column by column from the left, each from the bottom up.
    float delay = 0.0f;
    // For a column of two tiles followed by a column of one, the delays are 0, 0.08 and then 0.16
    // + 0.09 = 0.25 s.
    for (const auto& [column, rows] : Algorithms::getMapBidimentional(groupKeys_)) {
        for (const auto& [row, key] : rows) {
            FoodTile* tile = group.at(key);
            hintedTiles_.emplace_back(tile);
            animation_->startHintTileAnimation(tile->getTileContainer(), delay, actionManager_);
            if (auto* cell = cellsLayer_ ? dynamic_cast<Cell*>(cellsLayer_->getChildByTag(key)) : nullptr) {
                hintedCells_.emplace_back(cell);
                animation_->startHintCellAnimation(cell->getSpriteYellow(), delay, actionManager_);
            }
            if (depth_ && !UtilsBoard::isBasketTile(tile))
                tile->getSprite()->setLocalZOrder(depth_->getNextDepthHint());
            delay += kTileStep;
        }
        delay += kColumnStep;
    }
}

// The held references keep tiles and cells alive up to here, even if the board has dropped them
// meanwhile, so their animations can still be ended before the lists are emptied.
void HintTiles::removeAnimations() {
    for (const auto& tile : hintedTiles_)
        animation_->removeAllAnimation(tile->getTileContainer());
    for (const auto& cell : hintedCells_)
        animation_->removeAllAnimationCell(cell->getSpriteYellow());
    animation_->clearAll();
    hintedTiles_.clear();
    hintedCells_.clear();
    groupKeys_.clear();
}
