#include "game/board/SwapTiles.h"

#include <algorithm>
#include <bitset>

#include "game/board/Algorithms.h"
#include "game/board/FoodTile.h"

namespace {

// (row, column) offsets: below, left, right, above; then the corners in the same order.
constexpr int kSides[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
constexpr int kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// A tile that can take another food and join a group with it: a spent basket part, a combo or plain
// chocolate never can.
bool canTakeFood(FoodTile* tile) {
    return tile && tile->shouldMatch() && !tile->isCombo() && !tile->isSpent();
}

}  // namespace

SwapTiles* SwapTiles::create(BoardMap* map) {
    auto* swap = new SwapTiles(map);
    swap->autorelease();
    return swap;
}

FoodTile* SwapTiles::tileAt(int row, int column) const {
    if (!board::isOnBoard(row, column)) return nullptr;
    auto it = map_->find(board::keyOf(row, column));
    return it == map_->end() ? nullptr : it->second;
}

bool SwapTiles::canPerformMove() {
    pairs_.clear();
    std::bitset<board::kCells> visited;
    bool unfiredCombo = false;
    BoardMap group;
    for (int key = 0; key < board::kCells; ++key) {
        auto it = map_->find(key);
        if (it == map_->end()) continue;
        FoodTile* tile = it->second;
        if (tile->getID() == board::kChocolate) continue;
        if (tile->isCombo()) {
            // An ice cream hemmed in by what it cannot go with is no move.
            if (Algorithms::canFireCombo(*map_, key)) unfiredCombo = true;
            continue;
        }
        const int kind = tile->getObstacle();
        if (kind != board::kPlain && kind != board::kPackedFood && kind != board::kDice) continue;
        group.clear();
        Algorithms::getAdyacentSimilarCells(map_, key, tile->getID(), group, visited);
        if (group.size() >= 3) {
            pairs_.clear();
            return true;
        }
        if (group.size() == 2) pairs_.push_back(MapProperties{group, 0.0f, -1});
        for (const auto& entry : group)
            visited.set(static_cast<std::size_t>(entry.first));
    }
    if (unfiredCombo) {
        pairs_.clear();
        return true;
    }
    return false;
}

void SwapTiles::checkToSwap(int lastKey) {
    if (canPerformMove()) return;
    if (!recolourNextToPair(lastKey)) recolourAroundFirstMatchable();
    pairs_.clear();
}

bool SwapTiles::recolourNextToPair(int lastKey) {
    const int lastRow = board::rowOf(lastKey);
    const int lastColumn = board::columnOf(lastKey);
    for (auto& pair : pairs_) {
        pair.foodId = pair.group.begin()->second->getID();
        const int key = pair.group.begin()->first;
        const float dr = static_cast<float>(board::rowOf(key) - lastRow);
        const float dc = static_cast<float>(board::columnOf(key) - lastColumn);
        pair.distance = dr * dr + dc * dc;
    }
    // Ties keep the order the pairs were found in, so a seed always recolours alike.
    std::stable_sort(pairs_.begin(), pairs_.end(),
                     [](const MapProperties& a, const MapProperties& b) { return a.distance > b.distance; });
    for (const auto& pair : pairs_) {
        for (const auto& [key, tile] : pair.group) {
            for (const auto& offset : kSides) {
                const int row = board::rowOf(key) + offset[0];
                const int column = board::columnOf(key) + offset[1];
                if (!board::isOnBoard(row, column) || pair.group.count(board::keyOf(row, column))) continue;
                FoodTile* neighbour = tileAt(row, column);
                if (!canTakeFood(neighbour)) continue;
                neighbour->setID(pair.foodId);
                return true;
            }
        }
    }
    return false;
}

bool SwapTiles::recolourAroundFirstMatchable() {
    for (const auto& [key, tile] : *map_) {
        if (!canTakeFood(tile) || tile->getID() == board::kChocolate) continue;
        std::vector<FoodTile*> neighbours;
        for (const auto* offsets : {kSides, kCorners}) {
            for (int i = 0; i < 4 && neighbours.size() < 2; ++i) {
                FoodTile* neighbour =
                    tileAt(board::rowOf(key) + offsets[i][0], board::columnOf(key) + offsets[i][1]);
                if (canTakeFood(neighbour)) neighbours.push_back(neighbour);
            }
        }
        if (neighbours.size() < 2) continue;
        for (FoodTile* neighbour : neighbours)
            neighbour->setID(tile->getID());
        return true;
    }
    return false;
}
