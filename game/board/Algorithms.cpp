/*
 * Searches the board for groups of like food, neighbouring cells and combos that can fire. Cells
 * are keyed by row times 8 plus column, so a set of them fits in a 64-bit mask. The group search
 * goes from the public overloads through fill to the recursive Fill::visit, while the combo check
 * walks the same neighbour order without a fill. Nothing here keeps state between calls.
 */
#include "game/board/Algorithms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "game/board/FoodTile.h"
#include "game/board/UtilsBoard.h"

namespace {

// Holds for keys 0 to 63 only; a shift outside that range is undefined, so callers must test
// isValidKey first.
std::uint64_t bitOf(int key) {
    return std::uint64_t{1} << key;
}

// Up to eight neighbours in the flood fill's order (see `getNeighboursInFillOrder`); answers how many.
int neighboursInFillOrder(int key, std::array<int, 8>& out) {
    const int column = board::columnOf(key);
    int count = 0;
    // The edge checks stop a step from wrapping into another row: from key 15 in the last column,
    // +1 would land on 16 in the first. Key 10 gives 11, 3, 19, 9, 1, 17, 2, 18.
    if (column != board::kColumns - 1) {
        for (int step : {1, -7, 9})
            out[static_cast<std::size_t>(count++)] = key + step;
    }
    if (column != 0) {
        for (int step : {-1, -9, 7})
            out[static_cast<std::size_t>(count++)] = key + step;
    }
    out[static_cast<std::size_t>(count++)] = key - 8;
    out[static_cast<std::size_t>(count++)] = key + 8;
    return count;
}

// One flood fill. Each cell is judged once: a cell that was judged (joined the group or was refused)
// is not looked at again, since the map does not change while the fill runs.
struct Fill {
    const BoardMap* map;
    int foodId;
    BoardMap* group;
    std::vector<int>* keys;
    std::uint64_t judged;
    int added = 0;

    void visit(int key) {
        if (!board::isValidKey(key) || (judged & bitOf(key)) != 0) return;
        // Marked before the tile is tested and before the recursion, so neighbours that visit each
        // other back return at once and the fill ends.
        judged |= bitOf(key);
        FoodTile* tile = map->tileAt(key);
        if (!tile || tile->getID() != foodId || !tile->shouldMatch() || tile->isCombo() || tile->isSpent())
            return;
        group->emplace(key, tile);
        if (keys) keys->push_back(key);
        ++added;
        const int column = board::columnOf(key);
        // This order must match neighboursInFillOrder, and it also decides the order in which keys
        // is filled. Change both together.
        if (column != board::kColumns - 1) {
            visit(key + 1);
            visit(key - 7);
            visit(key + 9);
        }
        if (column != 0) {
            visit(key - 1);
            visit(key - 9);
            visit(key + 7);
        }
        visit(key - 8);
        visit(key + 8);
    }
};

}  // namespace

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
    // Only the start key is tested against visited; the cells reached from it are held back by
    // what is already in group.
    if (visited.count(key)) return 0;
    return fill(map, key, foodId, group, keys);
}

int Algorithms::getAdyacentSimilarCells(const BoardMap* map, int key, int foodId, BoardMap& group,
                                        const std::bitset<board::kCells>& visited, std::vector<int>* keys) {
    if (board::isValidKey(key) && visited.test(static_cast<std::size_t>(key))) return 0;
    return fill(map, key, foodId, group, keys);
}

int Algorithms::fill(const BoardMap* map, int key, int foodId, BoardMap& group, std::vector<int>* keys) {
    // The cells already in the group count as judged: the fill never adds a key twice.
    Fill run{map, foodId, &group, keys, group.keyMask()};
    run.visit(key);
    return run.added;
}

void Algorithms::getAdyacents(const std::vector<int>& keys, std::vector<int>& out) {
    std::uint64_t own = 0;
    for (int key : keys) {
        if (board::isValidKey(key)) own |= bitOf(key);
    }
    // countr_zero reads the lowest set bit and rest &= rest - 1 clears it, so the keys come out
    // ascending.
    for (std::uint64_t rest = getAdyacentMask(own); rest != 0; rest &= rest - 1)
        out.push_back(std::countr_zero(rest));
}

std::uint64_t Algorithms::getAdyacentMask(std::uint64_t keys) {
    constexpr std::uint64_t kFirstColumn = 0x0101010101010101;
    constexpr std::uint64_t kLastColumn = kFirstColumn << (board::kColumns - 1);
    // The column masks drop cells whose sideways shift would wrap: key 8 shifted down by one would
    // become 7, the far end of another row. Key 0 alone gives keys 1 and 8.
    const std::uint64_t found = (keys >> board::kColumns) | (keys << board::kColumns) |
                                ((keys & ~kFirstColumn) >> 1) | ((keys & ~kLastColumn) << 1);
    return found & ~keys;
}

ColumnGroups Algorithms::getMapBidimentional(const std::vector<int>& keys) {
    return ColumnGroups(keys);
}

std::vector<int> Algorithms::getNeighboursInFillOrder(int key) {
    std::array<int, 8> neighbours{};
    const int count = neighboursInFillOrder(key, neighbours);
    return {neighbours.begin(), neighbours.begin() + count};
}

bool Algorithms::canFireCombo(const BoardMap& map, int key, std::vector<int>* chain) {
    FoodTile* tile = map.tileAt(key);
    if (!tile) return false;
    if (!tile->isCombo() || tile->isSpent() || !tile->isSelectionable() || !tile->canSelectedFirst())
        return false;
    if (UtilsBoard::getHelperComboTile(tile)->isOneMatchable()) {
        // chain is replaced, not appended to, and is left untouched when the answer is false.
        if (chain) *chain = {key};
        return true;
    }
    // An ice cream goes only with a food or a box.
    std::array<int, 8> neighbours{};
    const int count = neighboursInFillOrder(key, neighbours);
    for (int i = 0; i < count; ++i) {
        const int neighbour = neighbours[static_cast<std::size_t>(i)];
        FoodTile* partner = map.tileAt(neighbour);
        if (!partner) continue;
        if (!partner->isSelectionable() || partner->isCombo() || partner->getID() == board::kChocolate)
            continue;
        if (chain) *chain = {key, neighbour};
        return true;
    }
    return false;
}
