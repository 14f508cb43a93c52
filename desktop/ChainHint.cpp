/*
 * Turns the first matching group the board's search finds into a chain that can be drawn. Each
 * cell of the group is tried as the start until one yields a path of three or more neighbouring
 * cells.
 */
#include "desktop/ChainHint.h"

#include "game/board/AutomaticBoard.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"

namespace moxiban::desktop {

std::vector<int> hintChain(FoodBoard& board) {
    const BoardMap& map = *board.getMap();
    BoardMap group;
    std::vector<int> keys;
    if (board.getHints()->getFirstPosibleMatch(group, keys) < 3) return {};
    for (int key : keys) {
        std::vector<int> path;
        if (AutomaticBoard::getSecureFirstIndex(map, key, map.at(key)->getID(), path) == -1) continue;
        // The group's fill order is not always a walk: keep what a finger can draw of it.
        size_t walk = 1;
        // Each cell is checked against the one before it. If the fourth of five is not a neighbour
        // of the third, walk stops at 3 and the first three cells are returned.
        while (walk < path.size() && HandlingChain::isValidAdjacent(
                                         board::rowOf(path[walk]), board::columnOf(path[walk]),
                                         board::rowOf(path[walk - 1]), board::columnOf(path[walk - 1]))) {
            ++walk;
        }
        path.resize(walk);
        if (path.size() >= 3) return path;
    }
    return {};
}

}  // namespace moxiban::desktop
