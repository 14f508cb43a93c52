#include "game/board/SwapTiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "game/board/Algorithms.h"
#include "game/board/FoodTile.h"
#include "game/board/MatchableCells.h"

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
    return board::isOnBoard(row, column) ? map_->tileAt(board::keyOf(row, column)) : nullptr;
}

bool SwapTiles::canPerformMove() {
    pairs_.clear();
    const MatchableCells cells(*map_);
    // A group of three with a tile that a group may start from is a move, whatever else the walk
    // below would meet before it; the walk is for a board without one.
    const bool groupOfThree = cells.anyGroupOfThree([this](int foodId, std::uint64_t group) {
        if (foodId == board::kChocolate) return false;
        for (std::uint64_t rest = group; rest != 0; rest &= rest - 1) {
            const int kind = map_->tileAt(std::countr_zero(rest))->getObstacle();
            if (kind == board::kPlain || kind == board::kPackedFood || kind == board::kDice) return true;
        }
        return false;
    });
    if (groupOfThree) return true;
    std::uint64_t visited = 0;
    bool unfiredCombo = false;
    for (int key = 0; key < board::kCells; ++key) {
        // A cell of a group already found: no combo, and its group is counted.
        if ((visited & (std::uint64_t{1} << key)) != 0) continue;
        FoodTile* tile = map_->tileAt(key);
        if (!tile || tile->getID() == board::kChocolate) continue;
        if (tile->isCombo()) {
            // An ice cream hemmed in by what it cannot go with is no move.
            if (Algorithms::canFireCombo(*map_, key)) unfiredCombo = true;
            continue;
        }
        const int kind = tile->getObstacle();
        if (kind != board::kPlain && kind != board::kPackedFood && kind != board::kDice) continue;
        const std::uint64_t group = cells.groupOf(key, tile->getID());
        const int size = MatchableCells::countUpTo(group, 3);
        if (size >= 3) {
            pairs_.clear();
            return true;
        }
        if (size == 2) {
            // Filled in place: a pair holds a whole map.
            MapProperties& pair = pairs_.emplace_back();
            for (std::uint64_t rest = group; rest != 0; rest &= rest - 1) {
                const int cell = std::countr_zero(rest);
                pair.group.emplace(cell, map_->tileAt(cell));
            }
        }
        visited |= group;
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
    // Ties keep the order the pairs were found in, so a seed always recolours alike. The pairs are
    // ordered by reference (a pair holds a whole map), and pairs never share a cell, so at most
    // half the board's cells make pairs.
    std::array<const MapProperties*, board::kCells / 2> order{};
    const std::size_t count = std::min(pairs_.size(), order.size());
    for (std::size_t i = 0; i < count; ++i)
        order[i] = &pairs_[i];
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
              [](const MapProperties* a, const MapProperties* b) {
                  return a->distance != b->distance ? a->distance > b->distance : a < b;
              });
    for (std::size_t i = 0; i < count; ++i) {
        const MapProperties& pair = *order[i];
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
