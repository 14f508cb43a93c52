#pragma once

#include <bitset>
#include <cstdint>
#include <set>
#include <vector>

#include "game/board/BoardDefs.h"
#include "game/board/ColumnGroups.h"

// Board searches shared by hints, the possible-move guarantee and the move pipeline.
class Algorithms {
public:
    static bool isValidTileId(int key) { return board::isValidKey(key); }
    static int getColumn(int key) { return board::columnOf(key); }
    // The keys of rotten tiles in key order; answers their number.
    static int getAllRotten(const BoardMap* map, std::vector<int>& keys);
    // Flood fill over the eight neighbours of the tiles of `foodId` that match, are no combo and are
    // not spent, from `key`; answers the number of cells added to `group` (and to `keys` when given).
    static int getAdyacentSimilarCells(const BoardMap* map, int key, int foodId, BoardMap& group,
                                       const std::set<int>& visited, std::vector<int>* keys = nullptr);
    // The same with the visited cells marked by key.
    static int getAdyacentSimilarCells(const BoardMap* map, int key, int foodId, BoardMap& group,
                                       const std::bitset<board::kCells>& visited,
                                       std::vector<int>* keys = nullptr);
    // The orthogonal neighbours of `keys` on the board, ascending, without duplicates and without
    // `keys` themselves.
    static void getAdyacents(const std::vector<int>& keys, std::vector<int>& out);
    // The same over key masks (bit k for key k): the orthogonal neighbours of `keys` outside `keys`.
    static std::uint64_t getAdyacentMask(std::uint64_t keys);
    // The eight neighbours in the flood fill's order: right, down-right, up-right, left, down-left,
    // up-left, down, up (the side ones only away from the edge columns; keys off the board included).
    static std::vector<int> getNeighboursInFillOrder(int key);
    // Whether the combo at `key` can be fired now: an unspent cinnamon roll or coffee maker alone, an
    // ice cream with a food or box beside it. `chain` gets the chain that fires it (the ice cream's
    // first such neighbour in the fill's order).
    static bool canFireCombo(const BoardMap& map, int key, std::vector<int>* chain = nullptr);
    // The keys by column, then row, both ascending.
    static ColumnGroups getMapBidimentional(const std::vector<int>& keys);

private:
    static int fill(const BoardMap* map, int key, int foodId, BoardMap& group, std::vector<int>* keys);
};
