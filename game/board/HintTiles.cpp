#include "game/board/HintTiles.h"

#include <set>

#include "game/board/Algorithms.h"
#include "game/board/FoodTile.h"

HintTiles* HintTiles::create(BoardMap* map, engine::Node* cellsLayer, engine::ActionManager* actionManager) {
    auto* hints = new HintTiles(map, cellsLayer, actionManager);
    hints->autorelease();
    return hints;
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
    for (int key : groupKeys_) {
        auto it = map_->find(key);
        if (it != map_->end() && it->second->isRotten()) {
            restart();
            return;
        }
    }
}

int HintTiles::getFirstPosibleMatch(BoardMap& group, std::vector<int>& keys) const {
    std::set<int> visited;
    for (int key = 0; key < board::kCells; ++key) {
        group.clear();
        keys.clear();
        auto it = map_->find(key);
        if (it == map_->end() || it->second->isCombo() || it->second->getID() == board::kChocolate) continue;
        Algorithms::getAdyacentSimilarCells(map_, key, it->second->getID(), group, visited, &keys);
        if (group.size() >= 3) return static_cast<int>(group.size());
        for (int found : keys)
            visited.insert(found);
    }
    group.clear();
    keys.clear();
    return 0;
}

void HintTiles::showHint() {
    BoardMap group;
    getFirstPosibleMatch(group, groupKeys_);
}

void HintTiles::removeAnimations() {
    groupKeys_.clear();
}
