#include "game/board/Algorithms.h"

#include <algorithm>

#include "game/board/FoodTile.h"
#include "game/board/UtilsBoard.h"

int Algorithms::getAllRotten(const BoardMap* map, std::vector<int>& keys) {
    int count = 0;
    for (const auto& [key, tile] : *map) {
        if (!tile->isRotten()) continue;
        keys.push_back(key);
        ++count;
    }
    return count;
}

int Algorithms::getAdyacentSimilarCells(const BoardMap* map, int key, int foodId, BoardMap& group,
                                        const std::set<int>& visited, std::vector<int>* keys) {
    if (visited.count(key)) return 0;
    return fill(map, key, foodId, group, keys);
}

int Algorithms::getAdyacentSimilarCells(const BoardMap* map, int key, int foodId, BoardMap& group,
                                        const std::bitset<board::kCells>& visited, std::vector<int>* keys) {
    if (board::isValidKey(key) && visited.test(static_cast<std::size_t>(key))) return 0;
    return fill(map, key, foodId, group, keys);
}

int Algorithms::fill(const BoardMap* map, int key, int foodId, BoardMap& group, std::vector<int>* keys) {
    if (!board::isValidKey(key) || group.count(key)) return 0;
    auto it = map->find(key);
    if (it == map->end()) return 0;
    FoodTile* tile = it->second;
    if (tile->getID() != foodId || !tile->shouldMatch() || tile->isCombo() || tile->isSpent()) return 0;
    group[key] = tile;
    if (keys) keys->push_back(key);
    int added = 1;
    const int column = board::columnOf(key);
    if (column != board::kColumns - 1) {
        for (int next : {key + 1, key - 7, key + 9})
            added += fill(map, next, foodId, group, keys);
    }
    if (column != 0) {
        for (int next : {key - 1, key - 9, key + 7})
            added += fill(map, next, foodId, group, keys);
    }
    for (int next : {key - 8, key + 8})
        added += fill(map, next, foodId, group, keys);
    return added;
}

void Algorithms::getAdyacents(const std::vector<int>& keys, std::vector<int>& out) {
    std::vector<int> found;
    found.reserve(keys.size() * 4);
    for (int key : keys) {
        if (!board::isValidKey(key)) continue;
        const int column = board::columnOf(key);
        if (board::isValidKey(key - 8)) found.push_back(key - 8);
        if (column > 0) found.push_back(key - 1);
        if (column < board::kColumns - 1) found.push_back(key + 1);
        if (board::isValidKey(key + 8)) found.push_back(key + 8);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    out.reserve(out.size() + found.size());
    for (int key : found) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) out.push_back(key);
    }
}

std::map<int, std::map<int, int>> Algorithms::getMapBidimentional(const std::vector<int>& keys) {
    std::map<int, std::map<int, int>> grouped;
    for (int key : keys)
        grouped[board::columnOf(key)][board::rowOf(key)] = key;
    return grouped;
}

std::vector<int> Algorithms::getNeighboursInFillOrder(int key) {
    const int column = board::columnOf(key);
    const bool right = column != board::kColumns - 1;
    const bool left = column != 0;
    std::vector<int> out;
    out.reserve(8);
    for (int step : {1, -7, 9})
        if (right) out.push_back(key + step);
    for (int step : {-1, -9, 7})
        if (left) out.push_back(key + step);
    out.push_back(key - 8);
    out.push_back(key + 8);
    return out;
}

bool Algorithms::canFireCombo(const BoardMap& map, int key, std::vector<int>* chain) {
    auto it = map.find(key);
    if (it == map.end()) return false;
    FoodTile* tile = it->second;
    if (!tile->isCombo() || tile->isSpent() || !tile->isSelectionable() || !tile->canSelectedFirst())
        return false;
    if (UtilsBoard::getHelperComboTile(tile)->isOneMatchable()) {
        if (chain) *chain = {key};
        return true;
    }
    // An ice cream goes only with a food or a box.
    for (int neighbour : getNeighboursInFillOrder(key)) {
        auto other = map.find(neighbour);
        if (!board::isValidKey(neighbour) || other == map.end()) continue;
        FoodTile* partner = other->second;
        if (!partner->isSelectionable() || partner->isCombo() || partner->getID() == board::kChocolate)
            continue;
        if (chain) *chain = {key, neighbour};
        return true;
    }
    return false;
}
