#include "game/board/SwapTiles.h"

#include <algorithm>
#include <set>

#include "game/board/Algorithms.h"
#include "game/board/FoodTile.h"

SwapTiles* SwapTiles::create(BoardMap* map) {
    auto* swap = new SwapTiles(map);
    swap->autorelease();
    return swap;
}

bool SwapTiles::canPerformMove() {
    pairs_.clear();
    std::set<int> visited;
    bool unfiredCombo = false;
    for (int key = 0; key < board::kCells; ++key) {
        auto it = map_->find(key);
        if (it == map_->end()) continue;
        FoodTile* tile = it->second;
        if (tile->getID() == board::kChocolate) continue;
        if (tile->isCombo()) {
            if (!tile->isSpent()) unfiredCombo = true;
            continue;
        }
        const int kind = tile->getObstacle();
        if (kind != board::kPlain && kind != board::kPackedFood && kind != board::kDice) continue;
        BoardMap group;
        Algorithms::getAdyacentSimilarCells(map_, key, tile->getID(), group, visited);
        if (group.size() >= 3) {
            pairs_.clear();
            return true;
        }
        if (group.size() == 2) pairs_.push_back(MapProperties{group, 0.0f, -1});
        for (const auto& entry : group)
            visited.insert(entry.first);
    }
    if (unfiredCombo) {
        pairs_.clear();
        return true;
    }
    return false;
}

void SwapTiles::checkToSwap(int lastKey) {
    if (canPerformMove()) return;
    const int lastRow = board::rowOf(lastKey);
    const int lastColumn = board::columnOf(lastKey);
    for (auto& pair : pairs_) {
        pair.foodId = pair.group.begin()->second->getID();
        const int key = pair.group.begin()->first;
        const float dr = static_cast<float>(board::rowOf(key) - lastRow);
        const float dc = static_cast<float>(board::columnOf(key) - lastColumn);
        pair.distance = dr * dr + dc * dc;
    }
    // Ties keep the order the pairs were found in.
    std::stable_sort(pairs_.begin(), pairs_.end(),
                     [](const MapProperties& a, const MapProperties& b) { return a.distance > b.distance; });
    static constexpr int kOffsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (const auto& pair : pairs_) {
        for (const auto& [key, tile] : pair.group) {
            for (const auto& offset : kOffsets) {
                const int row = board::rowOf(key) + offset[0];
                const int column = board::columnOf(key) + offset[1];
                if (!board::isOnBoard(row, column)) continue;
                const int neighbour = board::keyOf(row, column);
                if (pair.group.count(neighbour)) continue;
                auto it = map_->find(neighbour);
                if (it == map_->end()) continue;
                if (!it->second->shouldMatch() || it->second->isCombo()) continue;
                it->second->setID(pair.foodId);
                pairs_.clear();
                return;
            }
        }
    }
}
