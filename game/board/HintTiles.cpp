#include "game/board/HintTiles.h"

#include <bitset>
#include <cstddef>

#include "engine/scene/Sprite.h"
#include "game/board/Algorithms.h"
#include "game/board/Cell.h"
#include "game/board/DepthManager.h"
#include "game/board/FoodTile.h"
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
            restart();
            return;
        }
    }
}

int HintTiles::getFirstPosibleMatch(BoardMap& group, std::vector<int>& keys) const {
    std::bitset<board::kCells> visited;
    for (int key = 0; key < board::kCells; ++key) {
        group.clear();
        keys.clear();
        auto it = map_->find(key);
        if (it == map_->end() || it->second->isCombo() || it->second->getID() == board::kChocolate) continue;
        Algorithms::getAdyacentSimilarCells(map_, key, it->second->getID(), group, visited, &keys);
        if (group.size() >= 3) return static_cast<int>(group.size());
        for (int found : keys)
            visited.set(static_cast<std::size_t>(found));
    }
    group.clear();
    keys.clear();
    return 0;
}

void HintTiles::showHint() {
    BoardMap group;
    std::vector<int> keys;
    if (getFirstPosibleMatch(group, keys) == 0) return;
    groupKeys_ = keys;
    // Column by column from the left, each from the bottom up.
    float delay = 0.0f;
    for (const auto& [column, rows] : Algorithms::getMapBidimentional(keys)) {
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
